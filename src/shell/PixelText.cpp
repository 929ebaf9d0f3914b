/*
 * Turns UTF-8 text into block letters and blends them into a bitmap's pixels. Text is first
 * decoded and folded into a list of characters, and both measuring and drawing work from that
 * list, so the panel and the letters agree on the width. Drawing lays down the panel, then looks
 * up each character in the glyph table and fills one square per dot. Pixel writes are clipped to
 * the picture, and nothing is kept between calls.
 */
#include "shell/PixelText.h"

#include "platform/TBitmap.h"
#include "platform/Translate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Dots across a letter. Measure and Draw both step kWidth + 1 dots per character, which leaves the
// one-dot gap, so the two must change together.
constexpr int kWidth = 5;
constexpr int kHeight = 7;

struct Glyph
{
    char32_t c;
    // Top row first; '#' is a dot and anything else is left untouched. Each string needs kWidth
    // characters, because Draw reads that many without looking for the end.
    const char* rows[kHeight];
};

// Find turns small letters into capitals before it searches, so an entry for a small a to z would
// never be reached. Space has no entry and comes out blank that way.
const Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {U'\u00d7', {"     ", "#   #", " # # ", "  #  ", " # # ", "#   #", "     "}},
    {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
};

const Glyph* Find(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        c = c - 'a' + 'A';
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

/// The letters without glyphs of their own in German and French texts, as the ones drawn in
/// their place: an accented letter as its base letter, ß as SS, œ as OE, « » as < >.
void PushFolded(std::vector<char32_t>& out, char32_t c)
{
    // One string serves capitals and small letters, since they lie 32 apart: for é, 0xE9 − 0xC0 =
    // 41 and 41 % 32 = 9, the same E that É finds. A space marks a slot with no single base
    // letter; × falls on one and passes through unchanged to its own glyph.
    static constexpr std::string_view kBase = "AAAAAAACEEEEIIIIDNOOOOO OUUUUY  "; // U+00C0…
    if (c == 0xDF)
        out.insert(out.end(), {'S', 'S'});
    else if (c == 0x152 || c == 0x153)
        out.insert(out.end(), {'O', 'E'});
    else if (c == 0xAB || c == 0xBB)
        out.push_back(c == 0xAB ? '<' : '>');
    else if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7 && kBase[(c - 0xC0) % 32] != ' ')
        out.push_back(char32_t(kBase[(c - 0xC0) % 32]));
    else
        out.push_back(c);
}

/// The characters of UTF-8 `text`, folded as PushFolded does; a byte that begins no whole
/// character is one of its own.
std::vector<char32_t> Characters(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char c = text[i];
        // The top bits of the first byte tell how many bytes follow. Plain ASCII gives 0 and is
        // appended as it is by the last branch.
        const std::size_t extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        // The last following byte must lie inside the text, so a character cut off at the end is
        // not read past it.
        bool whole = extra > 0 && i + extra < text.size();
        for (std::size_t k = 1; whole && k <= extra; ++k)
            whole = (text[i + k] & 0xC0) == 0x80;
        if (whole)
        {
            // Keeps the value bits of the first byte; each following byte then adds six. × is C3
            // 97: 0xC3 & 0x1F = 3, and 3 << 6 | 0x17 = 0xD7.
            char32_t code = c & (0x3F >> extra);
            for (std::size_t k = 1; k <= extra; ++k)
                code = (code << 6) | (text[i + k] & 0x3F);
            // The no-break spaces French puts before its colons are spaces.
            PushFolded(out, code == 0xA0 || code == 0x202F ? U' ' : code);
            i += extra + 1;
        }
        else
        {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

// Mixes two 0x00RRGGBB colours one channel at a time. The opacity must already lie within 0 to 1,
// or a channel could spill into its neighbour; the result's top byte is 0.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, double opacity)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const double a = (under >> shift) & 0xFF;
        const double b = (over >> shift) & 0xFF;
        // Adding 0.5 before the cut to a whole number rounds to the nearest: 0 under 255 at
        // opacity 0.5 gives 127.5 and is stored as 128.
        out |= std::uint32_t(a + (b - a) * opacity + 0.5) << shift;
    }
    return out;
}
} // namespace

TRect PixelText::Measure(std::string_view text, int scale, int left, int top)
{
    scale = std::max(scale, 1);
    const int letters = int(Characters(text).size());
    // The last letter has no gap after it. Three letters at scale 2 give 3 * 6 * 2 − 2 = 34, and
    // the margins make the rectangle 38 wide and 18 high. Letters are counted after folding, so ß
    // takes two places.
    const int width = letters == 0 ? 0 : letters * (kWidth + 1) * scale - scale;
    return TRect(left, top, left + width + 2 * scale, top + kHeight * scale + 2 * scale);
}

void PixelText::Blend(TBitmap& picture, int x, int y, std::uint32_t rgb, double opacity)
{
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height() || opacity <= 0)
        return;
    picture.SetPixel(x, y, Mix(picture.Pixel(x, y), rgb, std::min(opacity, 1.0)));
}

void PixelText::Fill(TBitmap& picture, const TRect& rect, std::uint32_t rgb, double opacity)
{
    // Clipping the rectangle once lets the loops write whole rows without a test per pixel. One
    // that lies wholly outside leaves an empty range; right and bottom are exclusive.
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, picture.Height());
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, picture.Width());
    if (opacity <= 0)
        return;
    for (int y = top; y < bottom; ++y)
    {
        std::uint32_t* row = picture.Row(y);
        for (int x = left; x < right; ++x)
            row[x] = Mix(row[x], rgb, std::min(opacity, 1.0));
    }
}

void PixelText::Draw(TBitmap& picture, std::string_view text, int scale, int left, int top,
                     std::uint32_t ink, std::uint32_t panel, double opacity)
{
    scale = std::max(scale, 1);
    // The panel goes in first, so the letters blend over pixels it has already tinted.
    Fill(picture, Measure(text, scale, left, top), panel, opacity / 2);
    int x = left + scale;
    const int y = top + scale;
    for (char32_t c : Characters(text))
    {
        // The squares of a letter do not overlap, so each pixel takes the ink once and translucent
        // letters stay even.
        if (const Glyph* g = Find(c))
            for (int row = 0; row < kHeight; ++row)
                for (int col = 0; col < kWidth; ++col)
                    if (g->rows[row][col] == '#')
                        Fill(picture,
                             TRect(x + col * scale, y + row * scale, x + (col + 1) * scale,
                                   y + (row + 1) * scale),
                             ink, opacity);
        // Moves on even when there is no glyph, which keeps the text in step with Measure.
        x += (kWidth + 1) * scale;
    }
}
