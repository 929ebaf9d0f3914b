/*
 * A value type for pixel positions and offsets, with arithmetic done separately on x and y and
 * usable in constant expressions.
 */
#pragma once

/// A point in pixels (window client or device-context coordinates).
struct TPoint
{
    int x = 0;
    int y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int px, int py) : x(px), y(py) {}

    constexpr TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr TPoint operator-() const { return {-x, -y}; }
    constexpr TPoint& operator+=(const TPoint& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Equal when both coordinates match; the compiler derives != from this too.
    constexpr bool operator==(const TPoint&) const = default;
};
