/*
 * Builds the text of a resized arena without changing the tiles of the open one. The old cells are
 * read into a grid of texts and the sides that form walls are found; the remaining cells are then
 * copied with an offset, walls are laid along the new edges, and start and finish tiles are put in
 * last. That order matters, because each stage may overwrite cells of the one before. The result
 * has the layout that ArenaEditor::LoadArenaText reads.
 */
#include "play/ArenaResize.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/Assert.h"
#include "play/ArenaEditor.h"
#include "tiles/Tile.h"
#include "tiles/TileRecord.h"
#include "tiles/WormHoleTile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
int TypeOf(const std::string& cell)
{
    // A cell's text begins with its type code, and atoi stops at the first character after the
    // number: "12 3.5" gives 12.
    return std::atoi(cell.c_str());
}

bool IsSpecial(int type)
{
    return type == kStartTile || type == kFinishTile;
}

/// The sides of an arena: left, right, top, bottom, or none.
enum Side
{
    // The four real sides count from 0 to 3, because they index the wall array and are looped over
    // from kLeft to kBottom.
    kNoSide = -1,
    kLeft,
    kRight,
    kTop,
    kBottom,
};

/// A grid of cell texts in column order.
struct Grid
{
    int width;
    int height;
    std::vector<std::string> cells;
    // Column order: with a height of 10, cell (2, 3) is element 23. The loops that fill and write
    // the grid rely on it.
    std::string& At(int x, int y) { return cells[std::size_t(x) * std::size_t(height) + y]; }
    const std::string& At(int x, int y) const
    {
        return cells[std::size_t(x) * std::size_t(height) + y];
    }
    bool OnSide(int x, int y, Side side) const
    {
        switch (side)
        {
        case kNoSide:
            return false;
        case kLeft:
            return x == 0;
        case kRight:
            return x == width - 1;
        case kTop:
            return y == 0;
        case kBottom:
            break;
        }
        return y == height - 1;
    }
    /// A side is a wall when it holds only blocks and the start or finish tile, and at
    /// least one block.
    bool IsWall(Side side) const
    {
        // A side holding nothing but start and finish tiles is no wall, so at least one block must
        // be seen.
        bool block = false;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (OnSide(x, y, side))
                {
                    const int type = TypeOf(At(x, y));
                    if (type == kBlockTile)
                        block = true;
                    else if (!IsSpecial(type))
                        return false;
                }
        return block;
    }
};
} // namespace

std::string ArenaResize::Text(ArenaManager& manager, const ArenaEditor& editor, int width,
                              int height, bool centred)
{
    // The lower limit also keeps the clamps below valid: at a side of 3 the range 1 to side - 2 is
    // just 1, and at 1 it would be empty.
    QV_ASSERT(width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide,
              "RESIZE");
    // The cells' text carries each wormhole's place in the sequence.
    WormHoleTile::NumberWormHoles(&manager);
    const Arena* arena = manager.GetArena();
    Grid old{arena->Width(), arena->Height(), {}};
    old.cells.reserve(std::size_t(old.width) * std::size_t(old.height));
    for (int x = 0; x < old.width; ++x)
        for (int y = 0; y < old.height; ++y)
            old.cells.push_back(editor.CellText(x, y));

    TileRecord record;
    record.type = kEmptyTile;
    const std::string empty = TileRecordText(record);
    record.type = kBlockTile;
    const std::string block = TileRecordText(record);
    Grid grown{width, height, std::vector<std::string>(std::size_t(width) * height, empty)};
    // The division rounds towards zero, so an odd difference falls mostly on the right: from 10 to
    // 13 columns dx is 1, adding one on the left and two on the right; from 10 to 7 it is -1,
    // losing one and two.
    const int dx = centred ? (width - old.width) / 2 : 0;
    const int dy = centred ? (height - old.height) / 2 : 0;
    bool wall[4];
    for (int s = kLeft; s <= kBottom; ++s)
        wall[s] = old.IsWall(Side(s));
    // Gives the wall an old cell belongs to. Left and right are asked first, so a corner shared by
    // two walls counts as part of the side wall.
    auto onWall = [&](int x, int y)
    {
        for (int s = kLeft; s <= kBottom; ++s)
            if (wall[s] && old.OnSide(x, y, Side(s)))
                return Side(s);
        return kNoSide;
    };

    struct Special
    {
        int x, y;
        std::string text;
    };
    // Held back until the walls are laid, which would otherwise cover them.
    std::vector<Special> specials;
    for (int x = 0; x < old.width; ++x)
        for (int y = 0; y < old.height; ++y)
        {
            const std::string& cell = old.At(x, y);
            const int type = TypeOf(cell);
            const Side side = onWall(x, y);
            int nx = x + dx;
            int ny = y + dy;
            if (IsSpecial(type))
            {
                // Set into a wall, it moves with the wall to the new edge, off its corners;
                // elsewhere it stays inside the walls.
                if (side == kLeft || side == kRight)
                {
                    // For example, a start tile at (9, 4) in the right wall of a 10 by 10 arena
                    // goes to (13, 4) when the arena becomes 14 by 10.
                    nx = side == kLeft ? 0 : width - 1;
                    ny = std::clamp(ny, 1, height - 2);
                }
                else if (side == kTop || side == kBottom)
                {
                    ny = side == kTop ? 0 : height - 1;
                    nx = std::clamp(nx, 1, width - 2);
                }
                else
                {
                    // With a wall on the right the last free column is width - 2, without one it
                    // is width - 1.
                    nx = std::clamp(nx, wall[kLeft] ? 1 : 0, width - (wall[kRight] ? 2 : 1));
                    ny = std::clamp(ny, wall[kTop] ? 1 : 0, height - (wall[kBottom] ? 2 : 1));
                }
                specials.push_back({nx, ny, cell});
                continue;
            }
            // The wall's blocks are laid again along the new edges.
            if (side != kNoSide && type == kBlockTile)
                continue;
            // Cells pushed outside by shrinking are dropped here.
            if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                grown.At(nx, ny) = cell;
        }
    // Blocks replace whatever was copied onto a walled edge, such as a former inner tile when the
    // arena shrinks.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            for (int s = kLeft; s <= kBottom; ++s)
                if (wall[s] && grown.OnSide(x, y, Side(s)))
                    grown.At(x, y) = block;
    // The start and finish tiles never on top of each other.
    std::vector<std::pair<int, int>> taken;
    for (Special& s : specials)
    {
        int x = s.x;
        int y = s.y;
        if (std::find(taken.begin(), taken.end(), std::make_pair(x, y)) != taken.end())
        {
            // The next cell towards the middle.
            y += y < height / 2 ? 1 : -1;
        }
        taken.emplace_back(x, y);
        grown.At(x, y) = s.text;
    }

    std::string text = std::to_string(width) + ' ' + std::to_string(height) + '\n';
    for (const std::string& cell : grown.cells)
    {
        text += "\n ";
        text += cell;
    }
    text += '\n';
    text += std::to_string(manager.GravitySwitch());
    return text;
}
