/*
 * Paints the score panel onto a picture, with letters from a built-in table of 5 by 7 cells. Place
 * chooses the letter scale, shrinks it until the panel fits and picks top or bottom. Draw calls
 * Place, recovers the scale from the rectangle's height and paints rim, panel and letters in that
 * order, each over the last. All painting goes through FillRect, which clips to the picture.
 */
#include "export/ScoreBanner.h"

#include "platform/TBitmap.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr std::uint32_t kPanel = 0x141C2Cu;
constexpr std::uint32_t kRim = 0xE8B840u;
constexpr std::uint32_t kLetter = 0xF4F4F0u;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

struct Glyph
{
    char c;
    const char* rows[kGlyphHeight];
};

const Glyph kGlyphs[] = {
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
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
};

// Null for a character without a glyph, the space among them; Draw then leaves its cell blank.
const Glyph* Find(char c)
{
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

/// The banner's measures for a letter scale: rim and padding grow with the letters.
struct Layout
{
    int scale;
    int width;
    int height;
};

// Each letter takes six columns, its own five and a gap, and the last gap is taken off. Nine
// letters at scale 3 give 9 * 6 * 3 - 3 = 159 pixels, so the panel is 177 by 39 with its frame.
Layout Measure(int scale, std::size_t letters)
{
    const int textWidth = int(letters) * (kGlyphWidth + 1) * scale - scale;
    const int frame = 3 * scale; // rim (one) and padding (two), each side
    return {scale, textWidth + 2 * frame, kGlyphHeight * scale + 2 * frame};
}

void FillRect(TBitmap& picture, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, picture.Width());
    bottom = std::min(bottom, picture.Height());
    // A rectangle wholly to the left of the picture has right below left after clipping; the max
    // turns that into an empty span.
    for (int y = top; y < bottom; ++y)
        std::fill(picture.Row(y) + left, picture.Row(y) + std::max(left, right), rgb);
}
} // namespace

TRect ScoreBanner::Place(int width, int height, const std::string& score, const TRect& avoid)
{
    const std::string text = "SCORE " + score;
    int scale = std::clamp(std::min(width, height) / 150, 1, 8);
    Layout layout = Measure(scale, text.size());
    // Keeps at least one scale unit free on each side. At scale 1 it stops even if the text is
    // still too wide, and FillRect cuts off the overhang.
    while (layout.scale > 1 && layout.width > width - 2 * layout.scale)
        layout = Measure(layout.scale - 1, text.size());
    const int margin = 2 * layout.scale;
    const int left = (width - layout.width) / 2;
    // Compares twice the middle with the height, so nothing is rounded; a rectangle of zeros puts
    // the banner at the bottom.
    const bool finishBelow = avoid.top + avoid.bottom >= height; // its middle in the lower half
    const int top = finishBelow ? margin : height - margin - layout.height;
    return TRect(left, top, left + layout.width, top + layout.height);
}

void ScoreBanner::Draw(TBitmap& picture, const std::string& score, const TRect& avoid)
{
    const std::string text = "SCORE " + score;
    const TRect r = Place(picture.Width(), picture.Height(), score, avoid);
    // The height is 7 letter rows plus 3 units of frame above and below, 13 in all, so 39 pixels
    // give back scale 3 exactly.
    const int s = (r.bottom - r.top) / (kGlyphHeight + 6);
    FillRect(picture, r.left, r.top, r.right, r.bottom, kRim);
    FillRect(picture, r.left + s, r.top + s, r.right - s, r.bottom - s, kPanel);
    int x = r.left + 3 * s;
    const int y = r.top + 3 * s;
    for (char c : text)
    {
        if (const Glyph* g = Find(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (g->rows[row][col] == '#')
                        FillRect(picture, x + col * s, y + row * s, x + (col + 1) * s,
                                 y + (row + 1) * s, kLetter);
        x += (kGlyphWidth + 1) * s;
    }
}
