#pragma once

/// Turns (x, y) in place by 0, ±90, ±180, ±270 or ±360 degrees; +90 is a clockwise quarter
/// turn on the screen (y grows downward). Returns false, leaving the pair alone, for any
/// other angle.
template <typename T> bool QuarterTurn(T& x, T& y, int degrees)
{
    T ox = x;
    T oy = y;
    switch (degrees)
    {
    case 0:
    case 360:
    case -360:
        return true;
    case 90:
    case -270:
        x = -oy;
        y = ox;
        return true;
    case 180:
    case -180:
        x = -ox;
        y = -oy;
        return true;
    case 270:
    case -90:
        x = oy;
        y = -ox;
        return true;
    default:
        return false;
    }
}
