/*
 * Computes elementary functions from basic arithmetic, sqrt, floor, frexp and ldexp, so results do
 * not depend on a platform library's own sin, exp or log. Each function reduces its argument to a
 * small range, sums a fixed number of series terms and undoes the reduction. Hash and ValueNoise
 * add repeatable noise.
 */
#include "DetMath.h"

#include <cmath>

namespace DetMath
{
namespace
{
// Taylor series of sin on |x| <= pi/4 reaches full double precision in 11 terms.
double SinSeries(double x)
{
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 11; ++n)
    {
        term = -term * x2 / double((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double CosSeries(double x)
{
    double x2 = x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 11; ++n)
    {
        term = -term * x2 / double((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// atan on |x| <= 1, after two halvings of the angle the series converges quickly.
double AtanSmall(double x)
{
    // Each pass turns tan(a) into tan(a / 2): 1 becomes 0.414, then 0.199. The factor 4 at the end
    // undoes both.
    for (int i = 0; i < 2; ++i)
        x = x / (1.0 + std::sqrt(1.0 + x * x));
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 18; ++n)
    {
        term = -term * x2;
        sum += term / double(2 * n + 1);
    }
    return sum * 4.0;
}
} // namespace

double Sin(double x)
{
    // Takes the nearest quarter turn, so r stays within pi/4. Masking with 3 also works for
    // negatives: -pi/2 gives q = -1, k = 3 and -cos(0) = -1.
    double q = std::floor(x / (kPi / 2.0) + 0.5);
    double r = x - q * (kPi / 2.0);
    long k = long(q) & 3;
    switch (k)
    {
    case 0:
        return SinSeries(r);
    case 1:
        return CosSeries(r);
    case 2:
        return -SinSeries(r);
    default:
        return -CosSeries(r);
    }
}

double Cos(double x)
{
    return Sin(x + kPi / 2.0);
}

double Exp(double x)
{
    if (x < -700.0)
        return 0.0;
    constexpr double kLn2 = 0.69314718055994530942;
    // Splits x into k * ln 2 + r: x = 1 gives k = 1 and r = 0.307, and e^r = 1.359 doubled is
    // 2.718.
    double k = std::floor(x / kLn2 + 0.5);
    double r = x - k * kLn2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 16; ++n)
    {
        term = term * r / double(n);
        sum += term;
    }
    return std::ldexp(sum, int(k));
}

double Log(double x)
{
    int e = 0;
    double m = std::frexp(x, &e); // 0.5 <= m < 1
    // Uses ln m = 2 atanh(s), with s from -1/3 up to 0. The argument must be positive, which Pow
    // ensures.
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s;
    double term = s;
    double sum = 0.0;
    for (int n = 0; n < 30; ++n)
    {
        sum += term / double(2 * n + 1);
        term *= s2;
    }
    return 2.0 * sum + double(e) * 0.69314718055994530942;
}

double Pow(double base, double exponent)
{
    // Also returns 0 for a zero base with exponent 0.
    if (base <= 0.0)
        return 0.0;
    return Exp(exponent * Log(base));
}

double Atan2(double y, double x)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    double ax = std::fabs(x);
    double ay = std::fabs(y);
    // Dividing the smaller by the larger keeps the ratio within AtanSmall's range.
    double a = ay <= ax ? AtanSmall(ay / ax) : kPi / 2.0 - AtanSmall(ax / ay);
    if (x < 0.0)
        a = kPi - a;
    return y < 0.0 ? -a : a;
}

double SmoothStep(double e0, double e1, double x)
{
    double t = Clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double ValueNoise(double x, double y, std::uint32_t seed)
{
    // Floor, not truncation, keeps cells even across zero: -0.25 lies in cell -1 at fraction 0.75.
    double fx = std::floor(x);
    double fy = std::floor(y);
    auto ix = std::int32_t(fx);
    auto iy = std::int32_t(fy);
    double tx = x - fx;
    double ty = y - fy;
    tx = tx * tx * (3.0 - 2.0 * tx);
    ty = ty * ty * (3.0 - 2.0 * ty);
    auto at = [&](std::int32_t dx, std::int32_t dy)
    { return double(Hash(ix + dx, iy + dy, seed) & 0xFFFFFFu) / double(0xFFFFFF); };
    double a = Mix(at(0, 0), at(1, 0), tx);
    double b = Mix(at(0, 1), at(1, 1), tx);
    return Mix(a, b, ty);
}
} // namespace DetMath
