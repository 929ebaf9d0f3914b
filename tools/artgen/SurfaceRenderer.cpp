/*
 * Samples a drawing on a grid finer than the output, lights each solid sample, then averages
 * blocks of samples down to pixels. The whole grid is filled before any lighting, because slopes
 * and shadow rays read the heights of neighbouring samples. The turn is applied while sampling and
 * the light stays fixed to the screen, so a turned tile is still lit from the top left. Alpha
 * leaves here as a coverage fraction, which TileArt::Picture then puts through Binarise.
 */
#include "SurfaceRenderer.h"

#include "DetMath.h"

#include <cmath>
#include <vector>

namespace
{
struct Vec3
{
    double x, y, z;
};

Vec3 Normalised(Vec3 v)
{
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

Raster SurfaceRenderer::Render(const Design& design, int size, int quarterTurns, int samples)
{
    const int m = size * samples;
    const std::size_t count = std::size_t(m) * std::size_t(m);
    std::vector<Surface> s(count);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
        {
            // Turning the picture clockwise means reading the drawing at the
            // point turned back counter-clockwise; whole sample indices keep
            // the grid exact.
            int fi = i;
            int fj = j;
            // With m = 4 and one turn, the top right sample (3, 0) reads the drawing at (0, 0), so
            // its top left corner lands top right.
            for (int k = 0; k < (quarterTurns & 3); ++k)
            {
                int t = fi;
                fi = fj;
                fj = m - 1 - t;
            }
            double u = (fi + 0.5) / m;
            double v = (fj + 0.5) / m;
            s[std::size_t(j) * std::size_t(m) + std::size_t(i)] = design(u, v);
        }

    // Indices past the border are clamped to it, so a slope there uses the sample itself in place
    // of the missing neighbour.
    auto h = [&](int i, int j)
    {
        i = i < 0 ? 0 : (i >= m ? m - 1 : i);
        j = j < 0 ? 0 : (j >= m ? m - 1 : j);
        return s[std::size_t(j) * std::size_t(m) + std::size_t(i)].height;
    };

    const Vec3 light = Normalised({-0.55, -0.7, 0.85});
    // The viewer counts as straight overhead, (0, 0, 1), so one half vector serves every sample.
    const Vec3 half = Normalised({light.x, light.y, light.z + 1.0});
    // Shadow rays walk toward the light across the screen, rising 1 for every
    // 1.2 tile widths travelled.
    const double planar = std::sqrt(light.x * light.x + light.y * light.y);
    const double dirX = light.x / planar;
    const double dirY = light.y / planar;
    const double rise = light.z / planar;
    // Shadows reach at most a twelfth of a tile: with m = 144 the ray ends after 12 samples.
    const int shadowSteps = m / 12;

    std::vector<Rgb> shaded(count);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
        {
            const Surface& p = s[std::size_t(j) * std::size_t(m) + std::size_t(i)];
            if (!p.solid)
                continue;
            double step = 1.0 / m;
            double gx = (h(i + 1, j) - h(i - 1, j)) / (2.0 * step);
            double gy = (h(i, j + 1) - h(i, j - 1)) / (2.0 * step);
            Vec3 n = Normalised({-gx, -gy, 1.0});
            double diffuse = Dot(n, light);
            diffuse = diffuse < 0.0 ? 0.0 : diffuse;
            double shadow = 1.0;
            for (int k = 2; k <= shadowSteps; k += 2)
            {
                int si = i + int(std::floor(dirX * k + 0.5));
                int sj = j + int(std::floor(dirY * k + 0.5));
                if (si < 0 || sj < 0 || si >= m || sj >= m)
                    break;
                double over = h(si, sj) - (p.height + rise * k * step);
                if (over > 0.0)
                {
                    // The shadow deepens with how far the obstacle tops the ray: 0.005 gives 0.7,
                    // and 0.01 or more gives the minimum of 0.4, where the walk can stop.
                    shadow = 1.0 - 0.6 * DetMath::Clamp(over / 0.01, 0.0, 1.0);
                    if (shadow <= 0.4)
                        break;
                }
            }
            double nh = Dot(n, half);
            double highlight = nh > 0.0 ? DetMath::Pow(nh, p.shine) * p.gloss * shadow : 0.0;
            double lit = 0.32 * p.occlusion + 0.78 * diffuse * shadow * (0.5 + 0.5 * p.occlusion);
            Rgb c = p.albedo * lit + Rgb{highlight, highlight, highlight} + p.emit;
            shaded[std::size_t(j) * std::size_t(m) + std::size_t(i)] = c;
        }

    Raster out(size, size);
    const double perPixel = double(samples * samples);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            Rgb sum;
            int n = 0;
            for (int sj = 0; sj < samples; ++sj)
                for (int si = 0; si < samples; ++si)
                {
                    std::size_t k = std::size_t(y * samples + sj) * std::size_t(m) +
                                    std::size_t(x * samples + si);
                    if (s[k].solid)
                    {
                        sum += shaded[k];
                        ++n;
                    }
                }
            double cover = n / perPixel;
            if (n > 0)
            {
                // A partly covered edge pixel is darkened a little: an outline
                // that reads on any background.
                Rgb c = sum * (1.0 / n);
                // Only solid samples are averaged, so empty ones do not dilute the edge colour.
                // With 5 of 9 covered, the factor is 0.45 + 0.55 * 0.56, about 0.76.
                out.Colour(x, y) = c * (0.45 + 0.55 * cover);
            }
            out.Alpha(x, y) = cover;
        }
    return out;
}
