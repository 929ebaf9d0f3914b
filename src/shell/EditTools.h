#pragma once

#include "ball/TCoordLong.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "play/TileBlock.h"
#include "shell/Brush.h"
#include "shell/TileGhost.h"

#include <optional>

#include <string>
#include <vector>

class TDC;
class TGameDocument;
class TGameView;
struct TRect;

/// What the pointer and the keys do to the arena of a view: a click places the selected
/// kind facing the brush's way (or turns a tile of that kind), a drag paints it into every
/// cell the pointer crosses (straight and ramp troughs along the drag, an elbow where it
/// turns a corner), Shift+drag erases, Ctrl+drag selects a rectangle of cells. The cell
/// under the pointer is highlighted, with a faint picture of what a click would place there.
/// A paste shows its frame and its tiles at the pointer (or the cell cursor) until a click or
/// Enter puts it down there. Every change goes through the document, one undoable step a
/// click, a stroke or a paste.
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
    /// A Ctrl+drag is selecting cells.
    bool Selecting() const { return itsSelecting; }

    /// A key in the view: the arrows move the cell cursor, Space and Enter click its cell,
    /// Shift+F10 and the Menu key open its properties, the number keys and "[" "]" choose
    /// the tile kind, R turns the brush (Shift+R back). False for other keys.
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

    /// The brush: which way new tiles face.
    const Brush& GetBrush() const { return itsBrush; }
    /// Turns the brush `quarters` quarter turns clockwise (negative: back); the tile bar
    /// shows the tiles turned so.
    void TurnBrush(int quarters);
    /// The tile bar's buttons of kinds that turn show the brush's way (upright in a
    /// challenge, whose pieces are turned on the board).
    void ShowBrush();
    /// The same for the button of kind `type` alone.
    void ShowBrush(int type);
    /// The pointer is at `point` with no button held (the grid may have moved under it): the
    /// cell there is highlighted.
    void Hover(TPoint point);
    /// The pointer has left the view: no cell is highlighted.
    void PointerLeft();
    /// The cell highlighted under the pointer, if any: the pointer is over a cell of the
    /// arena and nothing else is under way (a stroke, a selection, a run).
    std::optional<TCoordLong> Hovered() const;
    /// What a click would do under the pointer has changed (another kind chosen): the
    /// highlighted cell is drawn again.
    void RefreshHover();
    /// A tick has been drawn: a highlighted cell whose tile animates has lost its marks and
    /// is drawn again.
    void TickDrawn();

private:
    TGameDocument& Doc() const;
    /// Places the stroke's kind at `cell` (turning a tile of that kind when `turn`).
    bool Place(TCoordLong cell, bool turn);
    /// The same with a tile of `type`.
    bool Place(TCoordLong cell, bool turn, int type);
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

    /// Turns the tile of `type` at `cell` to face `orientation`, as clicks would; false when
    /// the cell holds another kind or faces that way already.
    bool Orient(TCoordLong cell, int type, int orientation);
    /// Lays the stroke's run kind along the pointer's path to `cell`, an elbow at each corner.
    void RunTo(TCoordLong cell);
    /// Draws the highlight of the cell under the pointer and the ghost of what a click places.
    void DrawHover(TDC& dc, const TRect& rect);

    Brush itsBrush;
    /// The way the run of the stroke went last; -1 before it has left its first cell.
    int itsRunDirection = -1;
    bool itsPointerInside = false; ///< the pointer is over the view
    TileGhost itsGhost;            ///< the tile a click would place
    TileGhost itsPasteGhost;       ///< the tiles of the paste pending
    /// The cell whose highlight the last paint drew.
    std::optional<TCoordLong> itsHoverDrawn;
};
