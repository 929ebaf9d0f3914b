#pragma once

#include <cstdint>

/// Elementary functions built only from +, -, *, / and sqrt, so that every
/// picture and sound comes out bit for bit the same whatever C library the
/// generator is linked against.
namespace DetMath
{
constexpr double kPi = 3.14159265358979323846;

/// Sine and cosine of `x` radians.
double Sin(double x);
double Cos(double x);
/// e to the power `x`; underflows to 0 below -700.
double Exp(double x);
/// Natural logarithm of `x` > 0.
double Log(double x);
/// `base` to the power `exponent`, `base` >= 0.
double Pow(double base, double exponent);
/// Angle of (x, y) in radians, -pi .. pi.
double Atan2(double y, double x);

/// Clamp `v` to lo .. hi.
inline double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Hermite step from 0 at `e0` to 1 at `e1`.
double SmoothStep(double e0, double e1, double x);
/// Linear blend of a and b.
inline double Mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

/// A well-mixed 32-bit hash of three integers (lattice noise, seeds).
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
/// Smooth value noise in 0 .. 1 with one lattice cell per unit.
double ValueNoise(double x, double y, std::uint32_t seed);
} // namespace DetMath
