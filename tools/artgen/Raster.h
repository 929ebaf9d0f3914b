#pragma once

#include "Rgb.h"

#include <cstdint>
#include <vector>

/// A picture as the generator draws it: a colour and an opacity per pixel,
/// row 0 at the top. Opacity 0 is transparent; a picture is masked where it is
/// below one half.
class Raster
{
public:
    /// A transparent black raster of `width` × `height` pixels.
    Raster(int width, int height);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }

    Rgb& Colour(int x, int y) { return itsColours[Index(x, y)]; }
    const Rgb& Colour(int x, int y) const { return itsColours[Index(x, y)]; }
    double& Alpha(int x, int y) { return itsAlpha[Index(x, y)]; }
    double Alpha(int x, int y) const { return itsAlpha[Index(x, y)]; }
    /// Opaque in the mask: alpha of one half or more.
    bool Opaque(int x, int y) const { return itsAlpha[Index(x, y)] >= 0.5; }

    /// The colour quantised to 8 bits per channel, packed 0xRRGGBB.
    std::uint32_t Packed(int x, int y) const;
    /// Sets every pixel whose alpha is below one half to transparent black and
    /// every other one to fully opaque, as a one-bit mask requires.
    void Binarise();
    /// Composite `src` (scaled by area averaging to `size` × `size`) onto this
    /// raster at (x0, y0), source alpha used as coverage.
    void DrawScaled(const Raster& src, int x0, int y0, int size);

private:
    std::size_t Index(int x, int y) const
    {
        return std::size_t(y) * std::size_t(itsWidth) + std::size_t(x);
    }

    int itsWidth;
    int itsHeight;
    std::vector<Rgb> itsColours;
    std::vector<double> itsAlpha;
};
