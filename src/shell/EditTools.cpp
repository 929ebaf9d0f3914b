#include "shell/EditTools.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/MessageBox.h"
#include "platform/TButtonGadget.h"
#include "platform/TClientDC.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TMessageBar.h"
#include "platform/TRect.h"
#include "platform/TWindow.h"
#include "platform/Translate.h"
#include "platform/WindowSystem.h"
#include "play/ArenaEditor.h"
#include "play/ChallengeSession.h"
#include "play/ShareCode.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

EditTools::EditTools(TGameView& view) : itsView(view) {}

// Dereferences the view's document without a check, so the methods that use it need a view with an
// open document.
TGameDocument& EditTools::Doc() const
{
    return *itsView.Doc();
}

bool EditTools::Place(TCoordLong cell, bool turn)
{
    return Place(cell, turn, itsType);
}

bool EditTools::Place(TCoordLong cell, bool turn, int type)
{
    // The start and finish tiles take the place of the arena's own: those cells change too.
    const std::vector<TCoordLong> cells = Doc().Play().CellsOfPlacing(cell, type);
    if (!Doc().PlaceTile(cell, type, turn))
        return false;
    for (const TCoordLong& c : cells)
        InvalidateCell(c);
    return true;
}

void EditTools::ChallengeClick(TPoint point, bool takeBack)
{
    ArenaManager* manager = Doc().TheArenaManager();
    const TCoordLong cell = manager->PixelToTileID(point);
    if (takeBack)
    {
        if (Doc().ChallengeTakeBack(cell))
            InvalidateCell(cell);
        return;
    }
    // A piece put down faces the brush's way, as every tile placed does, turned within the
    // step that places it; a click on a piece of the kind chosen turns it, and the brush with
    // it, so that the next one goes down as this one lies.
    Tile* before = manager->TileAt(cell.x, cell.y);
    const bool fresh = before && before->Type() == kEmptyTile;
    const int type = Doc().Play().ChosenKind();
    if (fresh)
        Doc().BeginStep(std::string("Place ") + ArenaEditor::KindName(type));
    const bool done = Doc().ChallengePlace(cell);
    Tile* now = done ? manager->TileAt(cell.x, cell.y) : nullptr;
    if (fresh)
    {
        if (now && Brush::Turns(now->Type()))
            Orient(cell, now->Type(), itsBrush.Orientation());
        if (Doc().EndStep())
            Doc().ShowPiecesLeft();
    }
    else if (now && now->Type() == type && Brush::Turns(type))
    {
        itsBrush.SetOrientation(now->CurrentOrientation());
        ShowBrush();
    }
    if (done)
        InvalidateCell(cell);
}

void EditTools::Press(unsigned keys, TPoint point)
{
    // In a challenge the keys place, turn and (with Shift) take back pieces as the clicks do.
    if (Doc().Session())
    {
        ChallengeClick(point, (keys & MK_SHIFT) != 0);
        return;
    }
    ArenaManager* manager = Doc().TheArenaManager();
    TCoordLong cell = manager->PixelToTileID(point);
    Tile* t = manager->TileAt(cell.x, cell.y);
    if (t && PastePending())
    {
        PutPaste(cell);
        return;
    }
    if (t && (keys & MK_CONTROL))
    {
        // Ctrl+drag selects; the selection's corner follows the pointer.
        itsSelecting = true;
        itsAnchor = cell;
        Select(TRect(cell.x, cell.y, cell.x + 1, cell.y + 1));
        return;
    }
    if (itsSelection)
        Select(TRect());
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
    std::string name =
        itsErasing ? std::string("Erase")
                   : std::string(turn ? "Turn " : "Place ") + ArenaEditor::KindName(itsType);
    // The click is a step of its own at once; a drag that follows carries it on.
    Doc().BeginStep(name);
    itsStroking = true;
    itsPainted = false;
    itsLast = cell;
    itsRunDirection = -1;
    InvalidateCell(cell); // its highlight goes while the button is held
    Place(cell, turn);
    if (Brush::Turns(itsType) && !itsErasing)
    {
        // A new tile faces the brush's way; a tile turned by the click turns the brush with
        // it, so that the next one placed lies as this one does.
        if (!turn)
            Orient(cell, itsType, itsBrush.Orientation());
        else if (Tile* now = manager->TileAt(cell.x, cell.y); now && now->Type() == itsType)
        {
            itsBrush.SetOrientation(now->CurrentOrientation());
            ShowBrush();
        }
    }
    itsPressChanged = Doc().EndStep();
}

void EditTools::Move(unsigned keys, TPoint point)
{
    const TCoordLong at = Doc().TheArenaManager()->PixelToTileID(point);
    // While the ball rolls no cell is highlighted: nothing to draw again.
    if ((!itsPointerKnown || !itsPointerInside || at.x != itsPointer.x || at.y != itsPointer.y) &&
        !Doc().Play().IsRunning())
    {
        if (itsPointerKnown)
            InvalidateCell(itsPointer);
        InvalidateCell(at);
    }
    itsPointer = at;
    itsPointerKnown = true;
    itsPointerInside = true;
    if (PastePending())
    {
        MovePreview(at);
        return;
    }
    if (itsSelecting)
    {
        if (!(keys & MK_LBUTTON))
        {
            itsSelecting = false;
            return;
        }
        const Arena* arena = Doc().TheArenaManager()->GetArena();
        const int x = std::clamp<int>(at.x, 0, arena->Width() - 1);
        const int y = std::clamp<int>(at.y, 0, arena->Height() - 1);
        Select(TRect(std::min<int>(x, itsAnchor.x), std::min<int>(y, itsAnchor.y),
                     std::max<int>(x, itsAnchor.x) + 1, std::max<int>(y, itsAnchor.y) + 1));
        return;
    }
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
        const std::string name = itsErasing
                                     ? std::string("Erase")
                                     : std::string("Paint ") + ArenaEditor::KindName(itsType);
        if (itsPressChanged)
            Doc().ContinueStep(name);
        else
            Doc().BeginStep(name);
    }
    if (Brush::Runs(itsType) && !itsErasing)
        RunTo(cell);
    else
        PaintTo(cell);
}

bool EditTools::Orient(TCoordLong cell, int type, int orientation)
{
    ArenaManager* manager = Doc().TheArenaManager();
    Tile* t = manager->TileAt(cell.x, cell.y);
    if (!t || t->Type() != type || t->CurrentOrientation() == orientation)
        return false;
    // Turned as clicks turn it, so that its start orientation (the one saved) turns too.
    const bool done =
        Doc().EditCells(std::string("Turn ") + ArenaEditor::KindName(type), {cell},
                        [&]
                        {
                            for (int i = 0; i < 4 && t->CurrentOrientation() != orientation; ++i)
                                manager->PlaceTile(cell, type, true);
                        });
    if (done)
        InvalidateCell(cell);
    return done;
}

void EditTools::RunTo(TCoordLong cell)
{
    ArenaManager* manager = Doc().TheArenaManager();
    bool placed = false;
    for (const TCoordLong& next : Brush::RunPath(itsLast, cell, itsRunDirection))
    {
        const int d = Brush::StepDirection(itsLast, next);
        if (itsRunDirection < 0)
        {
            // The first cell of the stroke lies along the way the drag leaves it.
            placed = Orient(itsLast, itsType, Brush::AlongDrag(itsType, d)) || placed;
        }
        else if (const int elbow = Brush::ElbowJoining(itsRunDirection, d); elbow >= 0)
        {
            // The run turns a corner here: an elbow joins the run before to the run after.
            if (Tile* t = manager->TileAt(itsLast.x, itsLast.y); t && t->Type() == itsType)
            {
                Place(itsLast, false, kElbowTile);
                Orient(itsLast, kElbowTile, elbow);
                placed = true;
            }
        }
        placed = Place(next, false) || placed;
        placed = Orient(next, itsType, Brush::AlongDrag(itsType, d)) || placed;
        itsRunDirection = d;
        itsLast = next;
    }
    itsLast = cell;
    if (itsRunDirection >= 0 &&
        itsBrush.Orientation() != Brush::AlongDrag(itsType, itsRunDirection))
    {
        // The brush follows the hand: the next tile laid faces the way this run went.
        itsBrush.SetOrientation(Brush::AlongDrag(itsType, itsRunDirection));
        ShowBrush();
    }
    if (placed)
        manager->GetSound()->Play("place.wav", 0, 0);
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
        const TCoordLong at{std::int32_t(x), std::int32_t(y)};
        if (Place(at, false))
        {
            placed = true;
            if (Brush::Turns(itsType) && !itsErasing)
                Orient(at, itsType, itsBrush.Orientation());
        }
    }
    if (placed)
        Doc().TheArenaManager()->GetSound()->Play("place.wav", 0, 0);
    itsLast = cell;
}

void EditTools::Release()
{
    itsSelecting = false;
    if (!itsStroking)
        return;
    itsStroking = false;
    if (itsPainted)
        Doc().EndStep();
    if (itsPointerKnown)
        InvalidateCell(itsPointer);
}

void EditTools::Properties(TPoint point)
{
    // A challenge's tiles keep their properties: the key does what a right click does there.
    if (Doc().Session())
    {
        ChallengeClick(point, true);
        return;
    }
    ArenaManager* manager = Doc().TheArenaManager();
    TCoordLong cell = manager->PixelToTileID(point);
    Tile* t = manager->TileAt(cell.x, cell.y);
    if (!t)
        return;
    Doc().EditCells(std::string("Change ") + ArenaEditor::KindName(t->Type()) + " Properties",
                    {cell}, [&] { manager->RButtonDown(point, &itsView); });
}

// Gives the keyboard a point to pass to Press and Properties, which take pixels: a corner at 100
// and a size of 40 give 120.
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
    const TileKind* order = TileKinds::begin(); // in the order of the tile bar
    const int count = TileKinds::kCount;
    if (step != 0)
    {
        // "[" and "]" go round the tile bar from the kind chosen now.
        int now = 0;
        for (int i = 0; i < count; ++i)
            if (order[i].type == Doc().Play().ChosenKind())
                now = i;
        index = ((now + step) % count + count) % count;
    }
    if (index < 0 || index >= count)
        return;
    // As a click on the tile bar: a kind the bar offers now is chosen, and named on the
    // message bar.
    const unsigned id = unsigned(order[index].buttonId);
    if (TDecoratedFrame* frame = Doc().Services().MainWindow();
        frame && !frame->IsCommandEnabled(id))
        return;
    itsView.CmTileButton(id);
}

bool EditTools::Key(unsigned key, unsigned keys)
{
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    // A key never changes a cell the player cannot see: while the cell cursor is hidden, the
    // first key that would move it or act at it only shows it.
    const bool atCursor = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
                          key == VK_SPACE || key == VK_RETURN || key == VK_APPS ||
                          (key == VK_F10 && (keys & MK_SHIFT));
    if (atCursor && !itsCursorShown)
    {
        itsCursor.x = std::min<std::int32_t>(itsCursor.x, arena->Width() - 1);
        itsCursor.y = std::min<std::int32_t>(itsCursor.y, arena->Height() - 1);
        // In a zoomed view the cursor comes up where the player looks: in the middle of the
        // view when its cell is out of sight.
        ArenaManager* manager = Doc().TheArenaManager();
        const TRect client = itsView.GetClientRect();
        const TPoint corner = manager->CalculateTilePixelPoint(itsCursor.x, itsCursor.y);
        const TPoint size = manager->CalculateTilePixelDimensions();
        if (!client.IsEmpty() &&
            !TRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y).Touches(client))
        {
            const TCoordLong middle = manager->PixelToTileID(
                TPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2));
            itsCursor.x = std::clamp<std::int32_t>(middle.x, 0, arena->Width() - 1);
            itsCursor.y = std::clamp<std::int32_t>(middle.y, 0, arena->Height() - 1);
        }
        itsCursorShown = true;
        InvalidateCell(itsCursor);
        if (PastePending())
            MovePreview(itsCursor);
        return true;
    }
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
    case VK_ESCAPE:
        if (!PastePending() && !itsSelection)
            return false;
        Forget();
        SetMessage("");
        return true;
    case VK_SPACE:
    case VK_RETURN:
        if (PastePending())
        {
            PutPaste(itsCursor);
            return true;
        }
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
    case 'R':
        // The brush's own key, as the arena keeps plain letters for itself (Ctrl+R resets).
        if (keys & MK_CONTROL)
            return false;
        TurnBrush((keys & MK_SHIFT) ? -1 : 1);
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
    if (PastePending())
        MovePreview(itsCursor);
    return true;
}

namespace
{
/// A frame round the pixels `frame`, rings of `colours` from the outside in; a dashed one
/// leaves every other run of four pixels out.
void DrawFrame(TBitmap& surface, const TRect& clip, const TRect& frame,
               std::initializer_list<std::uint32_t> colours, bool dashed)
{
    int ring = 0;
    for (std::uint32_t colour : colours)
    {
        const int left = frame.left + ring, top = frame.top + ring;
        const int right = frame.right - 1 - ring, bottom = frame.bottom - 1 - ring;
        auto put = [&](int x, int y, int along)
        {
            // Pixels 0 to 3 are drawn, 4 to 7 left out, 8 to 11 drawn. The count runs on surface
            // coordinates, not from the frame's corner, so a partial redraw fits the dashes
            // already there.
            if (dashed && (along / 4) % 2)
                return;
            if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && x >= 0 &&
                y >= 0 && x < surface.Width() && y < surface.Height())
                surface.SetPixel(x, y, colour);
        };
        for (int x = left; x <= right; ++x)
        {
            put(x, top, x);
            put(x, bottom, x);
        }
        for (int y = top; y <= bottom; ++y)
        {
            put(left, y, y);
            put(right, y, y);
        }
        ++ring;
    }
}
} // namespace

void EditTools::DrawMarks(TDC& dc, const TRect& rect)
{
    TBitmap* surface = dc.Surface();
    if (!surface)
        return;
    ArenaManager* manager = Doc().TheArenaManager();
    auto pixels = [&](const TRect& cells)
    {
        TPoint corner = manager->CalculateTilePixelPoint(cells.left, cells.top);
        TPoint far = manager->CalculateTilePixelPoint(cells.right, cells.bottom);
        return TRect(corner.x, corner.y, far.x, far.y);
    };
    // The selection: blue and white dashes between black lines, seen on any tile.
    if (itsSelection)
    {
        DrawFrame(*surface, rect, pixels(*itsSelection),
                  {0x000000u, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0x000000u}, false);
        DrawFrame(*surface, rect, pixels(*itsSelection),
                  {0x000000u, 0x2080FFu, 0x2080FFu, 0x2080FFu, 0x000000u}, true);
    }
    DrawHover(dc, rect);
    // The paste preview: its tiles seen through, in magenta and cyan dashes of its size.
    if (PastePending())
    {
        itsPasteGhost.Draw(dc, *manager, itsPasteAt, rect);
        const TRect cells(itsPasteAt.x, itsPasteAt.y, itsPasteAt.x + itsPaste.Width(),
                          itsPasteAt.y + itsPaste.Height());
        DrawFrame(*surface, rect, pixels(cells),
                  {0x000000u, 0xFF30FFu, 0xFF30FFu, 0xFF30FFu, 0x000000u}, false);
        DrawFrame(*surface, rect, pixels(cells),
                  {0x000000u, 0x30FFFFu, 0x30FFFFu, 0x30FFFFu, 0x000000u}, true);
    }
    if (!itsCursorShown)
        return;
    TPoint corner = manager->CalculateTilePixelPoint(itsCursor.x, itsCursor.y);
    TPoint size = manager->CalculateTilePixelDimensions();
    // A frame two pixels wide, yellow outside and black inside, seen on any tile.
    DrawFrame(*surface, rect,
              TRect(corner.x, corner.y, corner.x + size.x - 1, corner.y + size.y - 1),
              {0xFFFF30u, 0xFFFF30u, 0x000000u, 0x000000u}, false);
}

void EditTools::InvalidateCells(const TRect& cells)
{
    ArenaManager* manager = Doc().TheArenaManager();
    TPoint corner = manager->CalculateTilePixelPoint(cells.left, cells.top);
    TPoint far = manager->CalculateTilePixelPoint(cells.right, cells.bottom);
    itsView.InvalidateRect(TRect(corner.x - 1, corner.y - 1, far.x + 2, far.y + 2), false);
}

void EditTools::SetMessage(const std::string& text)
{
    if (TMessageBar* bar = Doc().Services().MessageBar())
        bar->SetText(text);
}

// Invalidates the old cells first to wipe their frame, then clips. An empty result drops the
// selection, which is how Select(TRect()) clears it. ArenaChanged passes itsSelection itself, so
// cells must not be read once itsSelection has been set.
void EditTools::Select(const TRect& cells)
{
    if (itsSelection)
        InvalidateCells(*itsSelection);
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    TRect clipped(std::max(cells.left, 0), std::max(cells.top, 0),
                  std::min(cells.right, arena->Width()), std::min(cells.bottom, arena->Height()));
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top)
    {
        itsSelection.reset();
        return;
    }
    itsSelection = clipped;
    InvalidateCells(clipped);
}

void EditTools::Copy()
{
    if (!itsSelection)
        return;
    GetWindowSystem().SetClipboardText(Doc().Cells(*itsSelection).Text());
    SetMessage(TrArgs("%1 x %2 tiles copied to the clipboard.",
                      {std::to_string(itsSelection->right - itsSelection->left),
                       std::to_string(itsSelection->bottom - itsSelection->top)}));
}

void EditTools::Cut()
{
    if (!itsSelection)
        return;
    const TRect cells = *itsSelection;
    std::string why;
    // Each cell is checked before anything is copied, so a refused cut leaves the clipboard as it
    // was.
    for (int x = cells.left; x < cells.right; ++x)
        for (int y = cells.top; y < cells.bottom; ++y)
            if (!Doc().CanEdit(x, y, why))
            {
                Doc().ClearCells(cells, "Cut"); // refused: the beep and the reason
                return;
            }
    Copy();
    if (Doc().ClearCells(cells, "Cut"))
        InvalidateCells(cells);
}

void EditTools::Clear()
{
    if (itsSelection && Doc().ClearCells(*itsSelection, "Clear"))
        InvalidateCells(*itsSelection);
}

void EditTools::TurnSelection()
{
    if (!itsSelection)
        return;
    const TRect cells = *itsSelection;
    const int w = cells.right - cells.left;
    const int h = cells.bottom - cells.top;
    if (!Doc().TurnCells(cells))
        return;
    InvalidateCells(
        TRect(cells.left, cells.top, cells.left + std::max(w, h), cells.top + std::max(w, h)));
    Select(TRect(cells.left, cells.top, cells.left + h, cells.top + w));
    itsTurnedAt = TCoordLong(cells.left, cells.top);
}

void EditTools::StepTakenBackOrRedone(const std::string& name)
{
    // The turn keeps the top left cell: its frame swaps its width and height there.
    if (name != "Turn Selection" || !itsSelection || !itsTurnedAt ||
        itsSelection->left != itsTurnedAt->x || itsSelection->top != itsTurnedAt->y)
        return;
    const TRect& s = *itsSelection;
    Select(TRect(s.left, s.top, s.left + s.Height(), s.top + s.Width()));
}

void EditTools::Paste()
{
    TileBlock block;
    std::string why;
    const std::string text = GetWindowSystem().ClipboardText();
    // A code on the clipboard opens what it holds, as Paste Code does.
    if (ShareCode::LooksLikeCode(text) && Doc().Services().OpenCode(text))
        return;
    if (!block.Read(text, why))
    {
        MessageBeep(0);
        SetMessage(why);
        return;
    }
    Forget();
    itsPaste = std::move(block);
    itsPasteGhost.ShowBlock(itsPaste, Doc().TheArenaManager()->GetSound());
    MovePreview(itsCursorShown || !itsPointerKnown ? itsCursor : itsPointer);
    SetMessage(Tr("Click where the pasted tiles go (their top left cell); Esc cancels."));
}

void EditTools::MovePreview(TCoordLong cell)
{
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    // Only the top left cell is held inside the arena; the block may reach past the right and
    // bottom edges.
    cell.x = std::clamp<std::int32_t>(cell.x, 0, arena->Width() - 1);
    cell.y = std::clamp<std::int32_t>(cell.y, 0, arena->Height() - 1);
    auto frame = [&]
    {
        return TRect(itsPasteAt.x, itsPasteAt.y, itsPasteAt.x + itsPaste.Width(),
                     itsPasteAt.y + itsPaste.Height());
    };
    // frame reads itsPasteAt at each call, so this repaints the old place and the call below the
    // new one.
    InvalidateCells(frame());
    itsPasteAt = cell;
    InvalidateCells(frame());
}

void EditTools::PutPaste(TCoordLong cell)
{
    MovePreview(cell);
    const TileBlock block = std::move(itsPaste);
    itsPaste = TileBlock();
    itsPasteGhost.Clear();
    const TRect cells(itsPasteAt.x, itsPasteAt.y, itsPasteAt.x + block.Width(),
                      itsPasteAt.y + block.Height());
    if (Doc().PasteCells(block, itsPasteAt.x, itsPasteAt.y))
    {
        Doc().TheArenaManager()->GetSound()->Play("place.wav", 0, 0);
        SetMessage("");
        Select(cells);
    }
    InvalidateCells(cells);
}

void EditTools::Forget()
{
    itsSelecting = false;
    Select(TRect());
    if (PastePending())
    {
        InvalidateCells(TRect(itsPasteAt.x, itsPasteAt.y, itsPasteAt.x + itsPaste.Width(),
                              itsPasteAt.y + itsPaste.Height()));
        itsPaste = TileBlock();
        itsPasteGhost.Clear();
    }
}

// Brings the selection, cursor and preview back inside an arena whose size has changed. Select
// clips again: 6, 0, 10, 4 in an arena eight columns wide becomes 6, 0, 8, 4, and a selection
// wholly outside is dropped.
void EditTools::ArenaChanged()
{
    if (itsSelection)
        Select(*itsSelection);
    const Arena* arena = Doc().TheArenaManager()->GetArena();
    itsCursor.x = std::min<std::int32_t>(itsCursor.x, arena->Width() - 1);
    itsCursor.y = std::min<std::int32_t>(itsCursor.y, arena->Height() - 1);
    if (PastePending())
        MovePreview(itsPasteAt);
}

void EditTools::TurnBrush(int quarters)
{
    itsBrush.Turn(quarters);
    ShowBrush();
    RefreshHover();
    static const char* const kWays[] = {
        QV_TR_MARK("New tiles are placed upright, as the tile bar shows them (R and Shift+R "
                   "turn them)."),
        QV_TR_MARK("New tiles are placed a quarter turn clockwise, as the tile bar shows them (R "
                   "and Shift+R turn them)."),
        QV_TR_MARK("New tiles are placed a half turn, as the tile bar shows them (R and Shift+R "
                   "turn them)."),
        QV_TR_MARK("New tiles are placed a quarter turn counter-clockwise, as the tile bar shows "
                   "them (R and Shift+R turn them)."),
    };
    SetMessage(Tr(kWays[itsBrush.Orientation()]));
}

void EditTools::ShowBrush(int type)
{
    const TileKind* kind = TileKinds::Find(type);
    TDecoratedFrame* frame = Doc().Services().MainWindow();
    if (!kind || !frame)
        return;
    if (auto* button = dynamic_cast<TButtonGadget*>(frame->FindGadget(kind->buttonId)))
        button->SetQuarterTurns(Brush::Turns(type) ? itsBrush.Orientation() : 0);
}

void EditTools::ShowBrush()
{
    for (const TileKind& kind : TileKinds())
        ShowBrush(kind.type);
}

void EditTools::Hover(TPoint point)
{
    const TCoordLong at = Doc().TheArenaManager()->PixelToTileID(point);
    if (itsPointerKnown)
        InvalidateCell(itsPointer);
    itsPointer = at;
    itsPointerKnown = true;
    itsPointerInside = true;
    InvalidateCell(at);
    if (PastePending() && !itsCursorShown)
        MovePreview(at);
}

void EditTools::PointerLeft()
{
    itsPointerInside = false;
    if (itsHoverDrawn)
        InvalidateCell(*itsHoverDrawn);
}

std::optional<TCoordLong> EditTools::Hovered() const
{
    if (!itsPointerKnown || !itsPointerInside || itsStroking || itsSelecting)
        return std::nullopt;
    if (Doc().Play().IsRunning() || !Doc().TheArenaManager()->TileAt(itsPointer.x, itsPointer.y))
        return std::nullopt;
    return itsPointer;
}

void EditTools::RefreshHover()
{
    if (const auto cell = Hovered())
        InvalidateCell(*cell);
}

void EditTools::TickDrawn()
{
    const auto cell = Hovered();
    if (itsHoverDrawn && !cell)
    {
        // A run has begun: the highlight goes.
        InvalidateCell(*itsHoverDrawn);
        itsHoverDrawn.reset();
        return;
    }
    if (!cell)
        return;
    Tile* t = Doc().TheArenaManager()->TileAt(cell->x, cell->y);
    if (t && t->Kind().clockAnimated)
        InvalidateCell(*cell);
}

void EditTools::DrawHover(TDC& dc, const TRect& rect)
{
    const auto cell = Hovered();
    itsHoverDrawn = cell;
    TBitmap* surface = dc.Surface();
    // A paste pending shows its own frame and tiles at the pointer instead.
    if (!cell || !surface || PastePending())
        return;
    ArenaManager* manager = Doc().TheArenaManager();
    // The ghost of what a click puts there: a new tile facing the brush's way, or the tile
    // of the kind chosen turned once more; in a challenge, the piece chosen where it may go.
    if (ChallengeSession* session = Doc().Session())
    {
        const std::string piece = session->PieceToPlace(Doc().Play().ChosenKind());
        std::string why;
        if (!piece.empty() && manager->TileAt(cell->x, cell->y)->Type() == kEmptyTile &&
            session->MayEdit(cell->x, cell->y, Doc().CellRecord(cell->x, cell->y), piece, why))
        {
            itsGhost.ShowRecord(piece, manager->GetSound(),
                                Brush::Turns(Doc().Play().ChosenKind()) ? itsBrush.Orientation()
                                                                        : -1);
            itsGhost.Draw(dc, *manager, *cell, rect);
        }
    }
    else
    {
        const int type = manager->CurrentTileType();
        Tile* t = manager->TileAt(cell->x, cell->y);
        int orientation = Brush::Turns(type) ? itsBrush.Orientation() : 0;
        bool show = type != kEmptyTile;
        if (t->Type() == type)
        {
            show = Brush::Turns(type);
            orientation = (t->CurrentOrientation() + 1) % 4;
        }
        if (show)
        {
            itsGhost.ShowTile(type, orientation, manager->GetSound());
            itsGhost.Draw(dc, *manager, *cell, rect);
        }
    }
    const TPoint corner = manager->CalculateTilePixelPoint(cell->x, cell->y);
    const TPoint size = manager->CalculateTilePixelDimensions();
    // A thin frame, white outside and dark inside, seen on any tile.
    DrawFrame(*surface, rect,
              TRect(corner.x, corner.y, corner.x + size.x - 1, corner.y + size.y - 1),
              {0xFFFFFFu, 0x202020u}, false);
}
