#pragma once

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
    void SetMagnitude(double m);

    constexpr bool operator==(const TCoord&) const = default;
};
