#pragma once

/// A colour in floating point, nominally 0 .. 1 per channel.
struct Rgb
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
    Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
    Rgb& operator+=(const Rgb& o)
    {
        r += o.r;
        g += o.g;
        b += o.b;
        return *this;
    }
};

/// Linear blend from a (t = 0) to b (t = 1).
inline Rgb Lerp(const Rgb& a, const Rgb& b, double t)
{
    return a + (b - a) * t;
}
