#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

/// The one palette of an animated GIF: every colour its frames show when there are few
/// enough, else a median-cut choice refined by a few rounds of nearest-colour averaging.
/// Colours are not dithered, so flat areas and edges stay clean.
class GifPalette
{
public:
    /// Counts `count` more pixels of colour `rgb` (0x00RRGGBB).
    void Count(std::uint32_t rgb, std::uint64_t count = 1) { itsCounts[rgb] += count; }
    /// Chooses at most `maxColours` (1–256) colours for the counted ones and gives every
    /// counted colour the index of its nearest chosen colour.
    void Build(int maxColours);

    /// The chosen colours, after Build.
    const std::vector<std::uint32_t>& Colours() const { return itsColours; }
    /// Whether every counted colour is in the palette itself.
    bool Exact() const { return itsCounts.size() == itsColours.size(); }
    /// The index for a counted colour, after Build; a colour never counted is a programming
    /// error.
    std::uint8_t IndexOf(std::uint32_t rgb) const;

private:
    std::unordered_map<std::uint32_t, std::uint64_t> itsCounts;
    std::unordered_map<std::uint32_t, std::uint8_t> itsIndex;
    std::vector<std::uint32_t> itsColours;
};
