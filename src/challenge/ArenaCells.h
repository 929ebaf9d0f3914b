#pragma once

#include "tiles/Tile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The cells of an arena file as the game's own reader understands them: each cell's record
/// as the game writes it ("5 1 0 200": type code, orientation, rotate-after-pass mode, the
/// kind's fields), so that two arenas or a cell and a piece compare by what they hold and
/// not by how their numbers happened to be spelt.
class ArenaCells
{
public:
    /// The largest arena file read.
    static constexpr std::size_t kMaxArenaFileSize = 64u << 20;

    /// Reads `file` (an arena file's bytes) with the game's reader; false with the reader's
    /// reason when it is refused.
    bool Load(std::string_view file, std::string& whyNot);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }
    /// The record of cell (x, y), as written, without the leading space.
    const std::string& Cell(int x, int y) const { return itsCells[std::size_t(x) * itsHeight + y]; }
    int Type(int x, int y) const;
    bool IsEmpty(int x, int y) const { return Type(x, y) == kEmptyTile; }
    bool HasFinish() const;

    /// The grid size at the head of an arena file; false when it has none.
    static bool Size(std::string_view file, int& width, int& height);
    /// Checks that `record` is a tile a player could place (any kind but empty, start and
    /// finish) as the arena reader would read it, and gives it as the game writes it.
    static bool Piece(std::string_view record, std::string& canonical, std::string& whyNot);
    /// Whether a tile of type `type` may be a piece at all: empty, start and finish tiles
    /// never are.
    static bool KindMayBePiece(int type);
    /// What is fixed about a piece: its record without the orientation (the player turns
    /// pieces) and, for a wormhole, without its place in the sequence (given on saving).
    static std::string PieceKey(const std::string& record);

private:
    int itsWidth = 0;
    int itsHeight = 0;
    std::vector<std::string> itsCells;
};
