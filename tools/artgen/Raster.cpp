/*
 * Holds colour and alpha in two parallel arrays and converts or combines them pixel by pixel.
 * Coordinates are not checked on access, so DrawScaled does its own clipping.
 */
#include "Raster.h"

#include "DetMath.h"

Raster::Raster(int width, int height)
    : itsWidth(width), itsHeight(height), itsColours(std::size_t(width) * std::size_t(height)),
      itsAlpha(std::size_t(width) * std::size_t(height), 0.0)
{
}

std::uint32_t Raster::Packed(int x, int y) const
{
    const Rgb& c = Colour(x, y);
    // Clamps first, so that no channel spills into its neighbour, then rounds: 0.5 becomes 128.
    auto q = [](double v) { return std::uint32_t(DetMath::Clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

void Raster::Binarise()
{
    for (std::size_t i = 0; i < itsAlpha.size(); ++i)
    {
        if (itsAlpha[i] >= 0.5)
            itsAlpha[i] = 1.0;
        else
        {
            itsAlpha[i] = 0.0;
            // Clearing the colour as well leaves no trace of it under a masked pixel.
            itsColours[i] = Rgb{};
        }
    }
}

void Raster::DrawScaled(const Raster& src, int x0, int y0, int size)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Average the source pixels that fall into this target pixel.
            int sx0 = x * src.Width() / size;
            // Each box ends where the next begins, so no source pixel is counted twice: 10 pixels
            // scaled to 4 split as 0-2, 2-5, 5-7 and 7-10.
            int sx1 = (x + 1) * src.Width() / size;
            int sy0 = y * src.Height() / size;
            int sy1 = (y + 1) * src.Height() / size;
            Rgb sum;
            double alpha = 0.0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx)
                {
                    double a = src.Alpha(sx, sy);
                    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
                    sum += src.Colour(sx, sy) * a;
                    alpha += a;
                    ++n;
                }
            int tx = x0 + x;
            int ty = y0 + y;
            // An empty source box is skipped, which also avoids dividing by zero below.
            if (n == 0 || tx < 0 || ty < 0 || tx >= itsWidth || ty >= itsHeight)
                continue;
            double cover = alpha / n;
            Rgb mean = alpha > 0.0 ? sum * (1.0 / alpha) : Rgb{};
            Colour(tx, ty) = Lerp(Colour(tx, ty), mean, cover);
            Alpha(tx, ty) = Alpha(tx, ty) + (1.0 - Alpha(tx, ty)) * cover;
        }
}
