#include "platform/anim/GifPalette.h"

#include "platform/Assert.h"

#include <algorithm>
#include <array>

namespace
{
struct Entry
{
    std::uint32_t rgb;
    std::uint64_t count;
};

int Channel(std::uint32_t rgb, int c)
{
    return int((rgb >> (16 - 8 * c)) & 0xFF);
}

int Distance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int c = 0; c < 3; ++c)
    {
        const int e = Channel(a, c) - Channel(b, c);
        d += e * e;
    }
    return d;
}

/// A run [begin, end) of the entries, all of which take one palette colour.
struct Box
{
    std::size_t begin;
    std::size_t end;
    std::uint64_t count = 0;
    int longest = 0; ///< the channel with the widest range
    int range = 0;   ///< that range
};

void Measure(const std::vector<Entry>& entries, Box& box)
{
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    box.count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
    {
        box.count += entries[i].count;
        for (int c = 0; c < 3; ++c)
        {
            low[c] = std::min(low[c], Channel(entries[i].rgb, c));
            high[c] = std::max(high[c], Channel(entries[i].rgb, c));
        }
    }
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.range)
        {
            box.range = high[c] - low[c];
            box.longest = c;
        }
}

/// The count-weighted mean of sums, rounded.
std::uint32_t Mean(const std::array<std::uint64_t, 3>& sums, std::uint64_t count)
{
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c)
        rgb |= std::uint32_t((sums[c] + count / 2) / count) << (16 - 8 * c);
    return rgb;
}

/// Index of the colour of `palette` nearest to `rgb`, the first of equals.
std::size_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb)
{
    std::size_t best = 0;
    int bestDistance = Distance(palette[0], rgb);
    for (std::size_t i = 1; i < palette.size() && bestDistance > 0; ++i)
        if (const int d = Distance(palette[i], rgb); d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    return best;
}

/// Median cut: the box that holds the most error (pixels times the square of its widest
/// range) is split at the pixel median of that range, until `maxColours` boxes.
std::vector<std::uint32_t> MedianCut(std::vector<Entry>& entries, std::size_t maxColours)
{
    std::vector<Box> boxes{{0, entries.size()}};
    Measure(entries, boxes[0]);
    while (boxes.size() < maxColours)
    {
        auto worst = std::max_element(
            boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b)
            { return double(a.count) * a.range * a.range < double(b.count) * b.range * b.range; });
        if (worst->range <= 0)
            break;
        Box box = *worst;
        const int c = box.longest;
        std::sort(entries.begin() + std::ptrdiff_t(box.begin),
                  entries.begin() + std::ptrdiff_t(box.end),
                  [c](const Entry& a, const Entry& b)
                  {
                      return Channel(a.rgb, c) != Channel(b.rgb, c)
                                 ? Channel(a.rgb, c) < Channel(b.rgb, c)
                                 : a.rgb < b.rgb;
                  });
        std::uint64_t seen = 0;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i)
        {
            seen += entries[i].count;
            cut = i + 1;
            if (2 * seen >= box.count)
                break;
        }
        Box low{box.begin, cut};
        Box high{cut, box.end};
        Measure(entries, low);
        Measure(entries, high);
        *worst = low;
        boxes.push_back(high);
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes)
    {
        std::array<std::uint64_t, 3> sums{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            for (int c = 0; c < 3; ++c)
                sums[c] += std::uint64_t(Channel(entries[i].rgb, c)) * entries[i].count;
        palette.push_back(Mean(sums, box.count));
    }
    return palette;
}
} // namespace

void GifPalette::Build(int maxColours)
{
    QV_ASSERT(maxColours >= 1 && maxColours <= 256, "GIFPAL");
    std::vector<Entry> entries;
    entries.reserve(itsCounts.size());
    for (const auto& [rgb, count] : itsCounts)
        entries.push_back({rgb, count});
    // The hash map's order is no order: sort, so that the same frames give the same file.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.rgb < b.rgb; });
    itsIndex.clear();
    itsColours.clear();

    if (entries.size() <= std::size_t(maxColours))
    {
        for (const Entry& e : entries)
        {
            itsIndex[e.rgb] = std::uint8_t(itsColours.size());
            itsColours.push_back(e.rgb);
        }
        return;
    }

    // Most colours go where most pixels are; a few are kept for the colours that lie far
    // from all of those (a highlight, a thin rim), so that no detail changes colour much.
    const std::size_t spare = std::size_t(maxColours) / 16;
    itsColours = MedianCut(entries, std::size_t(maxColours) - spare);
    std::vector<int> distance(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        distance[i] = Distance(itsColours[Nearest(itsColours, entries[i].rgb)], entries[i].rgb);
    for (std::size_t k = 0; k < spare; ++k)
    {
        const std::size_t far =
            std::size_t(std::max_element(distance.begin(), distance.end()) - distance.begin());
        if (distance[far] == 0)
            break;
        itsColours.push_back(entries[far].rgb);
        for (std::size_t i = 0; i < entries.size(); ++i)
            distance[i] = std::min(distance[i], Distance(itsColours.back(), entries[i].rgb));
    }
    std::vector<std::size_t> nearest(entries.size());
    for (int round = 0;; ++round)
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            nearest[i] = Nearest(itsColours, entries[i].rgb);
        if (round == 3)
            break;
        // Each colour moves to the mean of the colours that chose it.
        std::vector<std::array<std::uint64_t, 3>> sums(itsColours.size());
        std::vector<std::uint64_t> counts(itsColours.size(), 0);
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            counts[nearest[i]] += entries[i].count;
            for (int c = 0; c < 3; ++c)
                sums[nearest[i]][c] += std::uint64_t(Channel(entries[i].rgb, c)) * entries[i].count;
        }
        for (std::size_t k = 0; k < itsColours.size(); ++k)
            if (counts[k] > 0)
                itsColours[k] = Mean(sums[k], counts[k]);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        itsIndex[entries[i].rgb] = std::uint8_t(nearest[i]);
}

std::uint8_t GifPalette::IndexOf(std::uint32_t rgb) const
{
    auto found = itsIndex.find(rgb);
    QV_ASSERT(found != itsIndex.end(), "GIFPAL");
    return found->second;
}
