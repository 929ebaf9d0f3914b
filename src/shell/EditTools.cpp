#include "shell/EditTools.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/TButtonGadget.h"
#include "platform/TClientDC.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TRect.h"
#include "shell/QuorvinApp.h"
#include "platform/TWindow.h"
#include "tiles/TileKinds.h"
#include "shell/ArenaEditor.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"

#include <algorithm>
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
    if (itsCursorShown && !(cell.x == itsCursor.x && cell.y == itsCursor.y))
    {
        InvalidateCell(itsCursor);
        itsCursor = cell;
        InvalidateCell(itsCursor);
    }
    itsCursor = cell;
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

TPoint EditTools::CellMiddle(TCoordLong cell) const
{
    ArenaManager* manager = Doc().TheArenaManager();
    TPoint corner = manager->CalculateTilePixelPoint(cell.x, cell.y);
    TPoint size = manager->CalculateTilePixelDimensions();
    return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
}

void EditTools::InvalidateCell(TCoordLong cell)
{
    ArenaManager* manager = Doc().TheArenaManager();
    TPoint corner = manager->CalculateTilePixelPoint(cell.x, cell.y);
    TPoint size = manager->CalculateTilePixelDimensions();
    itsView.InvalidateRect(TRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y), false);
}

void EditTools::ChooseTile(int step, int index)
{
    auto* app = dynamic_cast<QuorvinApp*>(itsView.GetApplication());
    if (!app)
        return;
    const TileKind* order = TileKinds::begin(); // in the order of the tile bar
    const int count = TileKinds::kCount;
    if (step != 0)
    {
        // "[" and "]" go round the tile bar from the kind chosen now.
        int now = 0;
        for (int i = 0; i < count; ++i)
            if (TButtonGadget* b = app->TileBarButton(unsigned(order[i].buttonId));
                b && b->GetButtonState() == TButtonGadget::Down)
                now = i;
        index = ((now + step) % count + count) % count;
    }
    if (index < 0 || index >= count)
        return;
    // As a click on the tile bar: the button shows the kind, the message bar names it.
    if (app->GetMainWindow())
        app->GetMainWindow()->UpdateCommandStates();
    if (TButtonGadget* b = app->TileBarButton(unsigned(order[index].buttonId)))
        b->Activate();
}

bool EditTools::Key(unsigned key, unsigned keys)
{
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    TCoordLong to = itsCursor;
    switch (key)
    {
    case VK_LEFT:
        to.x = to.x > 0 ? to.x - 1 : 0;
        break;
    case VK_RIGHT:
        to.x = to.x + 1 < arena->Width() ? to.x + 1 : to.x;
        break;
    case VK_UP:
        to.y = to.y > 0 ? to.y - 1 : 0;
        break;
    case VK_DOWN:
        to.y = to.y + 1 < arena->Height() ? to.y + 1 : to.y;
        break;
    case VK_SPACE:
    case VK_RETURN:
        Press(keys & MK_SHIFT, CellMiddle(itsCursor));
        Release();
        itsCursorShown = true;
        InvalidateCell(itsCursor);
        return true;
    case VK_APPS:
        Properties(CellMiddle(itsCursor));
        return true;
    case VK_F10:
        if (!(keys & MK_SHIFT))
            return false;
        Properties(CellMiddle(itsCursor));
        return true;
    case '[':
        ChooseTile(-1, 0);
        return true;
    case ']':
        ChooseTile(1, 0);
        return true;
    default:
        if (key >= '0' && key <= '9')
        {
            ChooseTile(0, key == '0' ? 9 : int(key - '1'));
            return true;
        }
        return false;
    }
    // The cursor stays inside an arena that has shrunk.
    to.x = std::min<std::int32_t>(to.x, arena->Width() - 1);
    to.y = std::min<std::int32_t>(to.y, arena->Height() - 1);
    InvalidateCell(itsCursor);
    itsCursor = to;
    itsCursorShown = true;
    InvalidateCell(itsCursor);
    return true;
}

void EditTools::DrawCursor(TDC& dc, const TRect& rect)
{
    TBitmap* surface = dc.Surface();
    if (!itsCursorShown || !surface)
        return;
    ArenaManager* manager = Doc().TheArenaManager();
    TPoint corner = manager->CalculateTilePixelPoint(itsCursor.x, itsCursor.y);
    TPoint size = manager->CalculateTilePixelDimensions();
    // A frame two pixels wide, yellow outside and black inside, seen on any tile.
    for (int ring = 0; ring < 4; ++ring)
    {
        const std::uint32_t colour = ring < 2 ? 0xFFFF30u : 0x000000u;
        const int left = corner.x + ring, top = corner.y + ring;
        const int right = corner.x + size.x - 2 - ring, bottom = corner.y + size.y - 2 - ring;
        for (int x = left; x <= right; ++x)
            for (int y : {top, bottom})
                if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom &&
                    x >= 0 && y >= 0 && x < surface->Width() && y < surface->Height())
                    surface->SetPixel(x, y, colour);
        for (int y = top; y <= bottom; ++y)
            for (int x : {left, right})
                if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom &&
                    x >= 0 && y >= 0 && x < surface->Width() && y < surface->Height())
                    surface->SetPixel(x, y, colour);
    }
}
