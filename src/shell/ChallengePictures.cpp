/*
 * Computes small bitmaps for challenges pixel by pixel, keeping nothing between calls. Thumbnail
 * loads an arena text into a manager of its own, paints it large and averages the result down.
 * Stars measures how much of each pixel a star covers and blends the colours by that share.
 * Histogram draws bars over equal slices of the width and asks HistogramX for the mark's column,
 * so both must divide the width among the bins in the same way.
 */
#include "shell/ChallengePictures.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/PictureCodec.h"
#include "platform/TDC.h"
#include "platform/TRect.h"
#include "play/SolveSummary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace
{
/// Pixels a tile is painted with before the thumbnail is scaled down from them.
constexpr int kPaintTile = 24;

// Blends each colour channel by itself: t of 0 gives a, 1 gives b, and halfway between 0 and 255
// gives 127.5, rounded to 128.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t)
{
    auto channel = [&](int shift)
    {
        const double x = double((a >> shift) & 0xFF) * (1 - t) + double((b >> shift) & 0xFF) * t;
        return std::uint32_t(std::lround(std::clamp(x, 0.0, 255.0))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

/// Whether (x, y) lies inside the five-pointed star centred at (cx, cy) with outer radius r.
bool InStar(double x, double y, double cx, double cy, double r)
{
    // Ten corners, outer and inner in turn, the first pointing up; even-odd rule.
    double px[10], py[10];
    for (int i = 0; i < 10; ++i)
    {
        const double radius = i % 2 ? r * 0.45 : r;
        // Picture rows grow downward, so minus a quarter turn points up; each further corner is 36
        // degrees on.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        px[i] = cx + radius * std::cos(a);
        py[i] = cy + radius * std::sin(a);
    }
    // Counts the edges that cross the point's row to its right; an odd number means inside.
    // Starting j at 9 includes the edge that closes the outline. The test on y comes first because
    // it passes only when the two ends differ in height, which keeps the division from having a
    // zero divisor.
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) &&
            x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            inside = !inside;
    return inside;
}
} // namespace

std::shared_ptr<TBitmap> ChallengePictures::Thumbnail(const std::string& arenaFile, TSize size)
{
    if (size.cx < 1 || size.cy < 1 || !HasPictureCodec())
        return nullptr;
    // Declared before the manager, which is given its address, so that it is destroyed after it.
    QV_Sound silent{QV_Sound::Silent{}};
    ArenaManager manager(13, 9, &silent, nullptr);
    std::istringstream in(arenaFile);
    std::string notes;
    std::string why;
    if (!ArenaFile::Read(in, manager, notes, why))
        return nullptr;
    // Painted with tiles big enough to draw well, then scaled down.
    const int columns = manager.GetArena()->Width();
    const int rows = manager.GetArena()->Height();
    // At least the thumbnail's size, so the picture is never enlarged, and at most 1536 pixels
    // each way. An arena of 13 by 9 tiles is painted at 312 by 216 for any smaller thumbnail.
    const TSize painted(std::clamp(columns * kPaintTile, size.cx, 1536),
                        std::clamp(rows * kPaintTile, size.cy, 1536));
    manager.SetLayout(ArenaManager::Layout::Stretch);
    manager.SetArenaPixelSize(painted);
    TBitmap surface(painted);
    TDC dc(surface);
    TRect all(0, 0, painted.cx, painted.cy);
    manager.Paint(dc, 1, all);
    auto out = std::make_shared<TBitmap>(size);
    for (int y = 0; y < size.cy; ++y)
    {
        // Neighbouring output rows share a boundary, so no painted row is skipped or counted
        // twice. Scaling 216 rows to 90 takes rows 0 to 1, then 2 to 3, then 4 to 6. The lower
        // bound of one row on y1 keeps n above 0 for the division below.
        const int y0 = int(long(y) * painted.cy / size.cy);
        const int y1 = std::max(y0 + 1, int(long(y + 1) * painted.cy / size.cy));
        for (int x = 0; x < size.cx; ++x)
        {
            const int x0 = int(long(x) * painted.cx / size.cx);
            const int x1 = std::max(x0 + 1, int(long(x + 1) * painted.cx / size.cx));
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                {
                    const std::uint32_t p = surface.Pixel(sx, sy);
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            // Adding half of n rounds the mean to the nearest value: a sum of 100 over 6 pixels
            // gives 103 / 6 = 17, not 16.
            out->SetPixel(x, y,
                          std::uint32_t((r + n / 2) / n) << 16 |
                              std::uint32_t((g + n / 2) / n) << 8 | std::uint32_t((b + n / 2) / n));
        }
    }
    return out;
}

TBitmap ChallengePictures::Stars(int earned, int size, std::uint32_t background)
{
    size = std::max(size, 8);
    earned = std::clamp(earned, 0, 3);
    const int gap = size / 5;
    TBitmap picture(3 * size + 2 * gap, size);
    constexpr int kSamples = 4;
    for (int star = 0; star < 3; ++star)
    {
        const std::uint32_t fill = star < earned ? kGold : kUnearned;
        const double cx = star * (size + gap) + size / 2.0;
        // A little below the middle, because the lower tips reach less far from the centre than
        // the top one. The star then spans from about 0.03 to 0.93 of the height.
        const double cy = size * 0.53;
        const double r = size * 0.5;
        for (int y = 0; y < size; ++y)
            for (int x = star * (size + gap); x < star * (size + gap) + size; ++x)
            {
                // Counts how many of 16 evenly spaced points in the pixel lie in the star; 6 of
                // them give a blend of 0.375.
                int in = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        in +=
                            InStar(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples, cx, cy, r);
                picture.SetPixel(x, y, Mix(background, fill, double(in) / (kSamples * kSamples)));
            }
    }
    // The star loops fill only their own squares, so the two gaps between them are painted here.
    for (int y = 0; y < size; ++y)
        for (int star = 0; star < 2; ++star)
            for (int x = star * (size + gap) + size; x < (star + 1) * (size + gap); ++x)
                picture.SetPixel(x, y, background);
    return picture;
}

int ChallengePictures::HistogramX(const SolveSummary& s, long long score, int width)
{
    if (s.histogram.empty() || width < 1)
        return 0;
    // The bins stand side by side, each as wide as the others; a score lies in its bin by
    // where it falls between the bin's ends.
    const int bins = int(s.histogram.size());
    // The first bin that reaches the score decides, so the bins must be in ascending order.
    for (int i = 0; i < bins; ++i)
    {
        const SolveSummary::Bin& b = s.histogram[std::size_t(i)];
        const double left = double(i) * width / bins;
        const double right = double(i + 1) * width / bins;
        // A score below the first bin, or in a gap between two bins, goes to the left edge of the
        // bin after it.
        if (score < b.from)
            return int(left);
        if (score <= b.to)
        {
            // For four bins on a width of 200, a score of 150 in a second bin from 100 to 200 has
            // t = 0.5 and lands on 75. A bin holding a single value uses its middle.
            const double t =
                b.to > b.from ? (double(score) - double(b.from)) / (double(b.to) - double(b.from))
                              : 0.5;
            // The upper end of the last bin works out to width itself, one column too far, hence
            // the cap.
            return std::min(width - 1, int(left + t * (right - left)));
        }
    }
    return width - 1;
}

TBitmap ChallengePictures::Histogram(const SolveSummary& s, long long score, TSize size,
                                     std::uint32_t background)
{
    TBitmap picture(size);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            picture.SetPixel(x, y, background);
    if (s.histogram.empty() || size.cx < 2 || size.cy < 2)
        return picture;
    constexpr std::uint32_t kBelow = 0x3C78D8u;
    constexpr std::uint32_t kAbove = 0xA0A4AEu;
    constexpr std::uint32_t kMark = 0xD83020u;
    constexpr std::uint32_t kBase = 0x606470u;
    double most = 0;
    for (const SolveSummary::Bin& b : s.histogram)
        most = std::max(most, std::sqrt(double(b.count)));
    const int bins = int(s.histogram.size());
    const int base = size.cy - 1;
    for (int i = 0; i < bins; ++i)
    {
        const SolveSummary::Bin& b = s.histogram[std::size_t(i)];
        const int left = int(long(i) * size.cx / bins);
        // Leaves one column free between bars where there is room: four bars on 200 pixels fill
        // columns 0 to 48, 50 to 98 and so on. With very narrow slices a bar keeps one column.
        const int right = std::max(left + 1, int(long(i + 1) * size.cx / bins) - 1);
        // With base at 100, a count of 4 beside 10000 gets 2 / 100 * 99, rounded to 2 pixels; in
        // plain proportion it would vanish.
        int height =
            most > 0 ? int(std::lround(std::sqrt(double(b.count)) / most * (base - 1))) : 0;
        // A bin that holds anything shows at least one pixel, even when its share rounds to 0.
        if (b.count > 0)
            height = std::max(height, 1);
        // The bin that contains the score is not wholly below it and so stays grey.
        const std::uint32_t colour = b.to < score ? kBelow : kAbove;
        for (int x = left; x < right; ++x)
            for (int y = base - height; y < base; ++y)
                picture.SetPixel(x, y, colour);
    }
    for (int x = 0; x < size.cx; ++x)
        picture.SetPixel(x, base, kBase);
    // Drawn last so that the line lies over the bars and the base. It is three columns wide, or
    // two when the score falls on the first or last column.
    const int mark = HistogramX(s, score, size.cx);
    for (int x = std::max(0, mark - 1); x <= std::min(size.cx - 1, mark + 1); ++x)
        for (int y = 0; y < size.cy; ++y)
            picture.SetPixel(x, y, kMark);
    return picture;
}
