#pragma once

#include "platform/TRect.h"
#include "platform/Translate.h"

#include <cstdint>
#include <string_view>

class TBitmap;

/// Short labels drawn straight into a surface's pixels in block letters 5 × 7 (scaled
/// whole), blended over what is there: the callouts over the arena and the timeline's
/// figures. Letters are drawn as capitals, accented ones as their base letter (ß as SS, œ
/// as OE, « » as < >); digits, space and + - × : / . ( ) < > are drawn too, anything else is
/// left blank.
class PixelText
{
public:
    /// The rectangle `text` covers at (left, top) in letters `scale` pixels a dot (1 or
    /// more), with a margin of one dot around it.
    static TRect Measure(std::string_view text, int scale, int left = 0, int top = 0);
    /// Draws `text` with its rectangle's top left corner at (left, top): a panel of
    /// `panel` and letters of `ink`, blended over the surface by `opacity` (0 to 1); the
    /// panel itself is half as opaque. Pixels outside `picture` are left out.
    static void Draw(TBitmap& picture, std::string_view text, int scale, int left, int top,
                     std::uint32_t ink, std::uint32_t panel, double opacity);
    /// Blends `rgb` over the pixel (x, y) by `opacity` (0 to 1); outside `picture` nothing.
    static void Blend(TBitmap& picture, int x, int y, std::uint32_t rgb, double opacity);
    /// Fills `rect` blended, as Blend does for each pixel.
    static void Fill(TBitmap& picture, const TRect& rect, std::uint32_t rgb, double opacity);
};
