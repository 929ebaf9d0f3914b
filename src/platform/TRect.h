#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

#include <algorithm>

/// A rectangle in pixels; right and bottom are exclusive.
struct TRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr TRect(TPoint topLeft, TSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy)
    {
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr TSize Size() const { return {Width(), Height()}; }
    constexpr TPoint TopLeft() const { return {left, top}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(TPoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    /// True when the two rectangles share at least one pixel.
    constexpr bool Touches(const TRect& o) const
    {
        return o.right > left && right > o.left && o.bottom > top && bottom > o.top;
    }
    /// The smallest rectangle holding both.
    constexpr TRect Union(const TRect& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    /// The common part; empty (right <= left or bottom <= top) when they do not meet.
    constexpr TRect Intersection(const TRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    constexpr TRect Offset(TPoint d) const
    {
        return {left + d.x, top + d.y, right + d.x, bottom + d.y};
    }
    constexpr bool operator==(const TRect&) const = default;
};
