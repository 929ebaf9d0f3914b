#pragma once

#include <cstdint>
#include <vector>

class TDib;

/// A logical palette: a list of colours (0x00RRGGBB). Our surfaces hold 32-bit colours,
/// so selecting and realising a palette maps nothing; the colours are kept for whoever
/// asks for them.
class TPalette
{
public:
    /// A palette of the given colours.
    explicit TPalette(std::vector<std::uint32_t> colors) : itsColors(std::move(colors)) {}
    /// A palette of `dib`'s colour table (empty when the file has none).
    explicit TPalette(const TDib& dib);

    int NumEntries() const { return int(itsColors.size()); }
    /// Colour of entry `i` (0 ≤ i < NumEntries()).
    std::uint32_t Entry(int i) const { return itsColors[std::size_t(i)]; }
    const std::vector<std::uint32_t>& Colors() const { return itsColors; }

private:
    std::vector<std::uint32_t> itsColors;
};
