/*
 * Builds a colour table for the opaque pixels of a raster and maps each of them to an entry.
 * Distinct colours are counted first; up to 255 are taken over directly, more are split into boxes
 * whose mean colours form the table. A second pass over the pixels then picks the nearest entry,
 * either through a cache or with error diffusion. Entry 0 is reserved for transparent pixels
 * throughout, so searches start at 1.
 */
#include "Quantizer.h"

#include "DetMath.h"

#include <algorithm>
#include <array>
#include <map>

namespace
{
struct Entry
{
    std::uint32_t rgb;
    std::uint32_t count;
};

// Channel c is 0 for red, 1 for green and 2 for blue, shifted down by 16, 8 and 0 bits.
int Channel(std::uint32_t rgb, int c)
{
    return int((rgb >> (16 - 8 * c)) & 0xFF);
}

// Half-open range of the entry list. The boxes never overlap and together cover the list, so one
// range can be sorted without disturbing the others.
struct Box
{
    std::size_t begin;
    std::size_t end;
};

// Widest channel range of a box, weighted by its pixel count so that large,
// varied boxes are split first.
std::uint64_t Score(const std::vector<Entry>& e, const Box& b, int& axis)
{
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    std::uint64_t count = 0;
    for (std::size_t i = b.begin; i < b.end; ++i)
    {
        for (int c = 0; c < 3; ++c)
        {
            lo[c] = std::min(lo[c], Channel(e[i].rgb, c));
            hi[c] = std::max(hi[c], Channel(e[i].rgb, c));
        }
        count += e[i].count;
    }
    // On a tie the earlier channel wins, which keeps the choice of axis fixed.
    axis = 0;
    for (int c = 1; c < 3; ++c)
        if (hi[c] - lo[c] > hi[axis] - lo[axis])
            axis = c;
    std::uint64_t range = std::uint64_t(hi[axis] - lo[axis]);
    // Square root of the count keeps small bright details from being swallowed.
    std::uint64_t weight = 1;
    // Rounds the root up in integers: a count of 10 gives weight 4, so a box with range 50 scores
    // 200.
    while (weight * weight < count)
        ++weight;
    return range * weight;
}

std::uint32_t Mean(const std::vector<Entry>& e, const Box& b)
{
    std::uint64_t sum[3] = {0, 0, 0};
    std::uint64_t n = 0;
    for (std::size_t i = b.begin; i < b.end; ++i)
    {
        for (int c = 0; c < 3; ++c)
            sum[c] += std::uint64_t(Channel(e[i].rgb, c)) * e[i].count;
        n += e[i].count;
    }
    std::uint32_t out = 0;
    // Adding n / 2 rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3. The box must not
    // be empty, or n would be zero.
    for (int c = 0; c < 3; ++c)
        out |= std::uint32_t((sum[c] + n / 2) / n) << (16 - 8 * c);
    // Entry 0 is the transparent black; an opaque colour must not collide with it.
    return out == 0 ? 0x010101u : out;
}

std::uint8_t Nearest(const std::vector<std::uint32_t>& palette, int r, int g, int b)
{
    std::uint8_t best = 1;
    // Negative means that no entry has been compared yet. On equal distances the lower index
    // stays.
    long bestDist = -1;
    for (std::size_t i = 1; i < palette.size(); ++i)
    {
        long dr = Channel(palette[i], 0) - r;
        long dg = Channel(palette[i], 1) - g;
        long db = Channel(palette[i], 2) - b;
        // Green differences weigh most and blue ones least, roughly as the eye sees them. The
        // largest sum, 9 * 255 * 255 = 585225, fits a 32-bit long.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDist < 0 || d < bestDist)
        {
            bestDist = d;
            best = std::uint8_t(i);
        }
    }
    return best;
}
} // namespace

IndexedPicture Quantizer::Quantize(const Raster& raster, bool dither)
{
    IndexedPicture out;
    out.width = raster.Width();
    out.height = raster.Height();
    out.indices.assign(std::size_t(out.width) * std::size_t(out.height), 0);

    // The map is ordered by colour, so the entries start in the same order for the same picture,
    // and each colour occurs once.
    std::map<std::uint32_t, std::uint32_t> histogram;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (raster.Opaque(x, y))
                ++histogram[raster.Packed(x, y)];

    std::vector<Entry> entries;
    for (const auto& [rgb, count] : histogram)
        entries.push_back({rgb, count});

    out.palette.push_back(0);
    if (entries.size() <= 255)
    {
        // Opaque black moves to a near-black, since entry 0 belongs to the transparent pixels.
        for (const Entry& e : entries)
            out.palette.push_back(e.rgb == 0 ? 0x010101u : e.rgb);
    }
    else
    {
        std::vector<Box> boxes{{0, entries.size()}};
        // Each round replaces one box by two, so 255 boxes plus entry 0 fill the 256 entries that
        // an 8-bit index can address.
        while (boxes.size() < 255)
        {
            std::size_t pick = boxes.size();
            std::uint64_t bestScore = 0;
            int bestAxis = 0;
            for (std::size_t i = 0; i < boxes.size(); ++i)
            {
                int axis = 0;
                std::uint64_t s = Score(entries, boxes[i], axis);
                // A box with a single colour cannot be split, however many pixels it has.
                if (boxes[i].end - boxes[i].begin > 1 && s > bestScore)
                {
                    bestScore = s;
                    bestAxis = axis;
                    pick = i;
                }
            }
            if (pick == boxes.size())
                break;
            Box b = boxes[pick];
            std::sort(entries.begin() + long(b.begin), entries.begin() + long(b.end),
                      [bestAxis](const Entry& l, const Entry& r)
                      {
                          int a = Channel(l.rgb, bestAxis);
                          int c = Channel(r.rgb, bestAxis);
                          // Comparing the whole colour on a tie leaves no two entries equal, so
                          // the sorted order does not depend on the library's sort.
                          return a != c ? a < c : l.rgb < r.rgb;
                      });
            std::uint64_t total = 0;
            for (std::size_t i = b.begin; i < b.end; ++i)
                total += entries[i].count;
            std::uint64_t half = 0;
            std::size_t cut = b.begin + 1;
            // Cuts where half of the pixels, not of the colours, are reached: counts 1, 1, 6, 2
            // cut after the third entry, as 8 * 2 >= 10. Stopping before the last entry leaves
            // both halves non-empty.
            for (std::size_t i = b.begin; i < b.end - 1; ++i)
            {
                half += entries[i].count;
                cut = i + 1;
                if (half * 2 >= total)
                    break;
            }
            boxes[pick] = {b.begin, cut};
            boxes.push_back({cut, b.end});
        }
        for (const Box& b : boxes)
            out.palette.push_back(Mean(entries, b));
    }
    if (out.palette.size() == 1)
        out.palette.push_back(0x010101u);

    // Serves only the undithered path, where equal colours get equal indices. With dithering the
    // wanted colour also depends on the errors around the pixel.
    std::map<std::uint32_t, std::uint8_t> cache;
    // Errors of the diffusion, in 1/16 of a level, for this row and the next.
    std::vector<std::array<int, 3>> errNow(std::size_t(out.width) + 2, {0, 0, 0});
    // Pixel x uses slot x + 1. The spare slots at both ends take errors that fall outside the
    // picture, so the edges need no tests.
    std::vector<std::array<int, 3>> errNext(std::size_t(out.width) + 2, {0, 0, 0});
    for (int y = 0; y < out.height; ++y)
    {
        for (int x = 0; x < out.width; ++x)
        {
            // The index stays 0, and any error diffused onto this pixel is dropped.
            if (!raster.Opaque(x, y))
                continue;
            std::uint32_t rgb = raster.Packed(x, y);
            std::uint8_t index = 0;
            if (!dither)
            {
                auto it = cache.find(rgb);
                if (it == cache.end())
                    it = cache
                             .emplace(rgb, Nearest(out.palette, Channel(rgb, 0), Channel(rgb, 1),
                                                   Channel(rgb, 2)))
                             .first;
                index = it->second;
            }
            else
            {
                int want[3];
                for (int c = 0; c < 3; ++c)
                    want[c] = std::clamp(
                        Channel(rgb, c) + errNow[std::size_t(x) + 1][std::size_t(c)] / 16, 0, 255);
                index = Nearest(out.palette, want[0], want[1], want[2]);
                for (int c = 0; c < 3; ++c)
                {
                    // The shares 7, 3, 5 and 1 add up to 16, so an error of 16 levels passes on 7
                    // to the right and 3, 5 and 1 to the row below. It is measured from the
                    // clamped value, which keeps errors from building up beyond the channel's
                    // range.
                    int e = want[c] - Channel(out.palette[index], c);
                    errNow[std::size_t(x) + 2][std::size_t(c)] += e * 7;
                    errNext[std::size_t(x)][std::size_t(c)] += e * 3;
                    errNext[std::size_t(x) + 1][std::size_t(c)] += e * 5;
                    errNext[std::size_t(x) + 2][std::size_t(c)] += e * 1;
                }
            }
            out.indices[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = index;
        }
        // The errors gathered for the row below become current, and the other buffer must be
        // zeroed before it collects again.
        errNow.swap(errNext);
        std::fill(errNext.begin(), errNext.end(), std::array<int, 3>{0, 0, 0});
    }
    return out;
}
