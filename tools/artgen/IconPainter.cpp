/*
 * Turns shapes, held as functions that give a signed distance in pixels, into anti-aliased colour
 * on a raster. Fill and Stroke both end in Cover, which tests sample points within each pixel and
 * blends by the share that lies inside. The static builders return closures owning copies of their
 * arguments, so shapes can be nested and kept after those arguments are gone.
 */
#include "IconPainter.h"

#include "DetMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSamples = 6;
}

void IconPainter::Cover(const Shape& inside, const Rgb& colour, double shade)
{
    const int w = itsRaster.Width();
    const int h = itsRaster.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int n = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                {
                    double sx = x + (i + 0.5) / kSamples;
                    double sy = y + (j + 0.5) / kSamples;
                    if (inside(sx, sy) < 0.0)
                        ++n;
                }
            if (n == 0)
                continue;
            // With 18 of 36 samples inside, the colour is blended in at 0.5. Alpha then closes
            // half of its gap to 1: 0.5 becomes 0.75.
            double cover = double(n) / (kSamples * kSamples);
            // Spans the whole raster rather than the shape: 0 at the top left, nearly 1 at the
            // bottom right. At the centre a shade of 0.4 leaves 0.8 of the colour.
            double t = (double(x) / w + double(y) / h) * 0.5;
            Rgb c = colour * (1.0 - shade * t);
            itsRaster.Colour(x, y) = Lerp(itsRaster.Colour(x, y), c, cover);
            itsRaster.Alpha(x, y) = itsRaster.Alpha(x, y) + (1.0 - itsRaster.Alpha(x, y)) * cover;
        }
}

void IconPainter::Fill(const Shape& shape, const Rgb& colour, double shade)
{
    Cover(shape, colour, shade);
}

void IconPainter::Stroke(const Shape& shape, const Rgb& colour, double width)
{
    // Relies on the distance itself, not just its sign: width 2 keeps points less than 1 pixel
    // from the edge, on both sides.
    Cover([&](double x, double y) { return std::fabs(shape(x, y)) - width / 2.0; }, colour, 0.0);
}

IconPainter::Shape IconPainter::Circle(double cx, double cy, double r)
{
    return [=](double x, double y)
    { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r; };
}

IconPainter::Shape IconPainter::Box(double x0, double y0, double x1, double y1, double corner)
{
    return [=](double x, double y)
    {
        double cx = (x0 + x1) / 2.0;
        double cy = (y0 + y1) / 2.0;
        // The sides are pulled in by corner, and the final subtraction pushes them out again,
        // rounded. For a box 0 .. 10 with corner 2, the centre has qx = qy = -3 and gets -3 - 2 =
        // -5.
        double qx = std::fabs(x - cx) - ((x1 - x0) / 2.0 - corner);
        double qy = std::fabs(y - cy) - ((y1 - y0) / 2.0 - corner);
        double ox = std::max(qx, 0.0);
        double oy = std::max(qy, 0.0);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - corner;
    };
}

IconPainter::Shape IconPainter::Line(double ax, double ay, double bx, double by, double width)
{
    return [=](double x, double y)
    {
        double dx = bx - ax;
        double dy = by - ay;
        double l = dx * dx + dy * dy;
        // A line of zero length would divide by zero; t = 0 makes it a round dot instead.
        double t = l > 0.0 ? DetMath::Clamp(((x - ax) * dx + (y - ay) * dy) / l, 0.0, 1.0) : 0.0;
        double ex = x - (ax + t * dx);
        double ey = y - (ay + t * dy);
        return std::sqrt(ex * ex + ey * ey) - width / 2.0;
    };
}

IconPainter::Shape IconPainter::Polygon(std::vector<double> xy)
{
    return [xy](double x, double y)
    {
        std::size_t n = xy.size() / 2;
        double best = 1e18;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        {
            double xi = xy[2 * i], yi = xy[2 * i + 1];
            double xj = xy[2 * j], yj = xy[2 * j + 1];
            // Even-odd test: each edge crossed to the right of the point flips the result. A
            // horizontal edge fails the first condition, so yj - yi is not zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
            double dx = xj - xi;
            double dy = yj - yi;
            double l = dx * dx + dy * dy;
            double t =
                l > 0.0 ? DetMath::Clamp(((x - xi) * dx + (y - yi) * dy) / l, 0.0, 1.0) : 0.0;
            double ex = x - (xi + t * dx);
            double ey = y - (yi + t * dy);
            best = std::min(best, ex * ex + ey * ey);
        }
        double d = std::sqrt(best);
        return inside ? -d : d;
    };
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b)
{
    return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

IconPainter::Shape IconPainter::Subtract(Shape a, Shape b)
{
    // Negating b swaps its inside and outside: -3 in a and -1 in b give max(-3, 1) = 1, outside.
    return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

IconPainter::Shape IconPainter::Intersect(Shape a, Shape b)
{
    return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}
