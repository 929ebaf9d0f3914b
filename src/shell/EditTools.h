#pragma once

#include "ball/TCoordLong.h"
#include "platform/TPoint.h"

#include <string>
#include <vector>

class TDC;
class TGameDocument;
class TGameView;
struct TRect;

/// What the pointer and the keys do to the arena of a view: a click places the selected
/// kind (or turns a tile of that kind), a drag paints it into every cell the pointer
/// crosses, Shift+drag erases. Every change goes through the document, one undoable step a
/// click or a stroke.
class EditTools
{
public:
    explicit EditTools(TGameView& view);

    /// The left button went down at `point` with `keys` (MK_…) held.
    void Press(unsigned keys, TPoint point);
    /// The pointer moved; with the left button held, the stroke goes on.
    void Move(unsigned keys, TPoint point);
    /// The left button went up: the stroke is one step of the history.
    void Release();
    /// The right button at `point`: the tile's properties, as an undoable step.
    void Properties(TPoint point);
    bool Stroking() const { return itsStroking; }

    /// A key in the view: the arrows move the cell cursor, Space and Enter click its cell,
    /// Shift+F10 and the Menu key open its properties, the number keys and "[" "]" choose
    /// the tile kind. False for other keys.
    bool Key(unsigned key, unsigned keys);
    /// The cell cursor, once a key has shown it.
    bool CursorShown() const { return itsCursorShown; }
    TCoordLong Cursor() const { return itsCursor; }
    /// Draws the cell cursor's frame into `dc` where it meets `rect`.
    void DrawCursor(TDC& dc, const TRect& rect);

    /// The cells that placing `type` at `cell` may change: the cell, and for a start or
    /// finish tile every other tile of its kind (they become blocks).
    std::vector<TCoordLong> CellsOfPlacing(TCoordLong cell, int type) const;

private:
    TGameDocument& Doc() const;
    /// Places the stroke's kind at `cell` (turning a tile of that kind when `turn`).
    bool Place(TCoordLong cell, bool turn);
    /// Paints every cell on the line from the last cell of the stroke to `cell`.
    void PaintTo(TCoordLong cell);

    TGameView& itsView;
    bool itsStroking = false;
    bool itsPainted = false; ///< the stroke has gone past its first cell
    bool itsPressChanged = false; ///< the press made a step, which the stroke carries on
    int itsType = 0;
    bool itsErasing = false;
    TCoordLong itsLast;
    TCoordLong itsCursor{1, 1};
    bool itsCursorShown = false;

    /// The middle of `cell` in the view.
    TPoint CellMiddle(TCoordLong cell) const;
    void InvalidateCell(TCoordLong cell);
    void ChooseTile(int step, int index);
};
