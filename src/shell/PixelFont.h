#pragma once

#include <cstdint>
#include <string_view>

class TBitmap;

/// Block letters of 5 × 7 dots drawn straight into a picture, at a whole-number scale and
/// in one solid colour: what the game writes over its arena, where no toolkit draws. It
/// knows capital letters (small ones are drawn as capitals) with the accented ones of German
/// and French (Ä Ö Ü ß É È Ê À Ç Œ …), digits, the usual punctuation with « » ’ „ “ … –,
/// "×" and the filled and empty star (★ ☆); text is UTF-8, and any other character is left
/// blank.
class PixelFont
{
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    /// The width in pixels that Draw covers for `text` at `scale` (1 or more): each
    /// character and the one-dot gap after it, but for the last.
    static int Width(std::string_view text, int scale);
    /// The height of a line at `scale`.
    static int Height(int scale) { return kGlyphHeight * scale; }
    /// Draws `text` with its top left at (x, y) of `picture` in `colour` (0x00RRGGBB); what
    /// falls outside the picture is clipped.
    static void Draw(TBitmap& picture, int x, int y, std::string_view text, int scale,
                     std::uint32_t colour);
    /// Whether the font has a glyph for the code point `c`.
    static bool Knows(char32_t c);
};
