#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A rectangle of tiles with all their values, as the clipboard holds it: the arena file's
/// own cell text, so that tiles go between two running games. On the clipboard it is the
/// line "Quorvin tiles 1", the line "W H", then one line per cell in column order.
class TileBlock
{
public:
    /// The first line of the clipboard's text.
    static constexpr std::string_view kHeader = "Quorvin tiles 1";
    /// Text longer than this is refused without being read.
    static constexpr std::size_t kMaxTextSize = 32u << 20;

    TileBlock() = default;
    /// A block of `width` × `height` cells, `cells` in column order (each a cell's text).
    TileBlock(int width, int height, std::vector<std::string> cells);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }
    bool IsEmpty() const { return itsCells.empty(); }
    /// The text of cell (x, y) of the block.
    const std::string& Cell(int x, int y) const;

    /// The clipboard's text of the block.
    std::string Text() const;
    /// Reads the clipboard's text (either line end). False, with a sentence for the player
    /// in `whyNot` and the block left as it was, when it is not a block of tiles: another
    /// header, a size outside 1–512, a cell that is no tile of the arena file, a missing
    /// or extra line, more than one start or finish tile.
    bool Read(std::string_view text, std::string& whyNot);

private:
    int itsWidth = 0;
    int itsHeight = 0;
    std::vector<std::string> itsCells;
};
