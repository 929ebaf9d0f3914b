#pragma once

#include "ball/TCoordLong.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "play/TileBlock.h"

#include <optional>

#include <string>
#include <vector>

class TDC;
class TGameDocument;
class TGameView;
struct TRect;

/// What the pointer and the keys do to the arena of a view: a click places the selected
/// kind (or turns a tile of that kind), a drag paints it into every cell the pointer
/// crosses, Shift+drag erases, Ctrl+drag selects a rectangle of cells. A paste shows its
/// frame at the pointer (or the cell cursor) until a click or Enter puts it down there.
/// Every change goes through the document, one undoable step a click, a stroke or a paste.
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
    /// Draws the selection's frame, the paste preview's and the cell cursor's into `dc`
    /// where they meet `rect`.
    void DrawMarks(TDC& dc, const TRect& rect);

    /// The selected cells (right and bottom exclusive), if any.
    const std::optional<TRect>& Selection() const { return itsSelection; }
    /// Selects the cells of `cells` (clipped to the arena); an empty rectangle selects none.
    void Select(const TRect& cells);
    /// Puts the selection on the clipboard; Cut also empties it.
    void Copy();
    void Cut();
    /// Reads the clipboard and shows the paste preview at the pointer's cell (or the
    /// cursor's); damaged text is refused with the reason on the message bar.
    void Paste();
    /// Empties the selected cells.
    void Clear();
    /// Turns the selection a quarter turn clockwise; the selection follows.
    void TurnSelection();
    /// Whether a paste waits for the click that puts it down, and where its top left is.
    bool PastePending() const { return !itsPaste.IsEmpty(); }
    TCoordLong PasteAt() const { return itsPasteAt; }
    /// Forgets the selection and the pending paste.
    void Forget();
    /// The arena may have changed its size (an undo, a resize): the selection is cut to it.
    void ArenaChanged();
    /// A step named `name` was undone or redone: the selection frame of a turn turns with it.
    void StepTakenBackOrRedone(const std::string& name);

    /// A click (or its key) on the cell under `point` in a challenge: places or turns a
    /// piece, or with `takeBack` takes it back.
    void ChallengeClick(TPoint point, bool takeBack);

private:
    TGameDocument& Doc() const;
    /// Places the stroke's kind at `cell` (turning a tile of that kind when `turn`).
    bool Place(TCoordLong cell, bool turn);
    /// Paints every cell on the line from the last cell of the stroke to `cell`.
    void PaintTo(TCoordLong cell);

    TGameView& itsView;
    bool itsStroking = false;
    bool itsPainted = false;      ///< the stroke has gone past its first cell
    bool itsPressChanged = false; ///< the press made a step, which the stroke carries on
    int itsType = 0;
    bool itsErasing = false;
    TCoordLong itsLast;
    TCoordLong itsCursor{1, 1};
    bool itsCursorShown = false;

    /// The middle of `cell` in the view.
    TPoint CellMiddle(TCoordLong cell) const;
    void InvalidateCell(TCoordLong cell);
    /// Repaints the cells of `cells` and the frame round them.
    void InvalidateCells(const TRect& cells);
    void SetMessage(const std::string& text);
    /// Puts the pending paste down at `cell`.
    void PutPaste(TCoordLong cell);
    void MovePreview(TCoordLong cell);
    bool itsSelecting = false;
    TCoordLong itsAnchor;
    std::optional<TRect> itsSelection;
    /// The top left cell of the selection last turned: a turn's Undo and Redo turn a frame
    /// there back and forth.
    std::optional<TCoordLong> itsTurnedAt;
    TileBlock itsPaste;
    TCoordLong itsPointer; ///< the cell under the pointer at its last move
    bool itsPointerKnown = false;
    TCoordLong itsPasteAt;
    void ChooseTile(int step, int index);
};
