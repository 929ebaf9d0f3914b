#include "shell/EditTools.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/TClientDC.h"
#include "platform/TWindow.h"
#include "shell/ArenaEditor.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"

#include <cstdlib>

EditTools::EditTools(TGameView& view) : itsView(view) {}

TGameDocument& EditTools::Doc() const { return *itsView.Doc(); }

std::vector<TCoordLong> EditTools::CellsOfPlacing(TCoordLong cell, int type) const
{
    std::vector<TCoordLong> cells{cell};
    if (type != kStartTile && type != kFinishTile)
        return cells;
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (Tile* t = arena->GetTile(x, y);
                t && t->Type() == type && !(x == cell.x && y == cell.y))
                cells.emplace_back(x, y);
    return cells;
}

bool EditTools::Place(TCoordLong cell, bool turn)
{
    ArenaManager* manager = Doc().TheArenaManager();
    Tile* t = manager->TileAt(cell.x, cell.y);
    if (!t || (!turn && t->Type() == itsType))
        return false;
    return Doc().EditCells("", CellsOfPlacing(cell, itsType), [&] {
        TClientDC dc(itsView);
        manager->PlaceTile(cell, itsType, turn, dc);
    });
}

void EditTools::Press(unsigned keys, TPoint point)
{
    ArenaManager* manager = Doc().TheArenaManager();
    TCoordLong cell = manager->PixelToTileID(point);
    Tile* t = manager->TileAt(cell.x, cell.y);
    manager->GetSound()->Play("place.wav", 0, 0);
    if (!t)
        return;
    itsErasing = (keys & MK_SHIFT) != 0;
    itsType = itsErasing ? int(kEmptyTile) : manager->CurrentTileType();
    const bool turn = !itsErasing && t->Type() == itsType;
    std::string name = itsErasing ? std::string("Erase")
                                  : std::string(turn ? "Turn " : "Place ") +
                                        ArenaEditor::KindName(itsType);
    // The click is a step of its own at once; a drag that follows carries it on.
    Doc().BeginStep(name);
    itsStroking = true;
    itsPainted = false;
    itsLast = cell;
    Place(cell, turn);
    itsPressChanged = Doc().EndStep();
}

void EditTools::Move(unsigned keys, TPoint point)
{
    if (!itsStroking)
        return;
    if (!(keys & MK_LBUTTON))
    {
        Release();
        return;
    }
    TCoordLong cell = Doc().TheArenaManager()->PixelToTileID(point);
    if (cell.x == itsLast.x && cell.y == itsLast.y)
        return;
    // The start and finish tiles are placed by a click only: there is one of each.
    if (itsType == kStartTile || itsType == kFinishTile)
        return;
    if (!itsPainted)
    {
        itsPainted = true;
        const std::string name =
            itsErasing ? std::string("Erase") : std::string("Paint ") + ArenaEditor::KindName(itsType);
        if (itsPressChanged)
            Doc().ContinueStep(name);
        else
            Doc().BeginStep(name);
    }
    PaintTo(cell);
}

void EditTools::PaintTo(TCoordLong cell)
{
    // Every cell on the line, so that a fast pointer leaves no gaps.
    long x = itsLast.x;
    long y = itsLast.y;
    const long dx = std::labs(cell.x - x);
    const long dy = -std::labs(cell.y - y);
    const long sx = x < cell.x ? 1 : -1;
    const long sy = y < cell.y ? 1 : -1;
    long error = dx + dy;
    bool placed = false;
    while (x != cell.x || y != cell.y)
    {
        const long twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y += sy;
        }
        placed = Place(TCoordLong(std::int32_t(x), std::int32_t(y)), false) || placed;
    }
    if (placed)
        Doc().TheArenaManager()->GetSound()->Play("place.wav", 0, 0);
    itsLast = cell;
}

void EditTools::Release()
{
    if (!itsStroking)
        return;
    itsStroking = false;
    if (itsPainted)
        Doc().EndStep();
}

void EditTools::Properties(TPoint point)
{
    ArenaManager* manager = Doc().TheArenaManager();
    TCoordLong cell = manager->PixelToTileID(point);
    Tile* t = manager->TileAt(cell.x, cell.y);
    if (!t)
        return;
    Doc().EditCells(std::string("Change ") + ArenaEditor::KindName(t->Type()) + " Properties",
                    {cell}, [&] { manager->RButtonDown(point, &itsView); });
}
