#pragma once

#include <cmath>

/// A pair of doubles: a speed in offset units per update, or an offset while it is turned.
struct TCoord
{
    double x = 0.0;
    double y = 0.0;

    constexpr TCoord() = default;
    constexpr TCoord(double px, double py) : x(px), y(py) {}

    /// Turns the vector in place by 0, ±90, ±180, ±270 or ±360 degrees; +90 is a clockwise
    /// quarter turn on the screen (y grows downward). Any other angle is a programming error.
    void Rotate(int degrees);
    /// Gives the vector the length |m|, keeping the signs of its components and their ratio;
    /// a negative m reverses it. A vector with x = 0 becomes vertical.
    void SetMagnitude(double m)
    {
        double nx;
        double ny;
        if (x != 0)
        {
            double r = std::fabs(y / x);
            nx = std::sqrt(m * m / (r * r + 1));
            ny = nx * r;
        }
        else
        {
            nx = 0;
            ny = std::fabs(m);
        }
        if (x < 0)
            nx = -nx;
        if (y < 0)
            ny = -ny;
        if (m < 0)
        {
            nx = -nx;
            ny = -ny;
        }
        x = nx;
        y = ny;
    }

    constexpr bool operator==(const TCoord&) const = default;
};
