#pragma once

#include "play/EditHistory.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

class ArenaManager;

/// Records the changes made to one arena as undoable steps and plays them back. A step is
/// opened, every cell it may change is touched before the change (the arena manager also
/// reports each tile it replaces), and closing the step keeps the cells that did change.
/// Cells are kept as the arena file's cell text, which holds a tile with all its values.
class ArenaEditor
{
public:
    /// Records the changes of `manager` (not owned) and its notes buffer `notes` of
    /// `notesSize` bytes, terminator included.
    ArenaEditor(ArenaManager& manager, char* notes, int notesSize);
    ~ArenaEditor();
    ArenaEditor(const ArenaEditor&) = delete;
    ArenaEditor& operator=(const ArenaEditor&) = delete;

    /// The short name of tile type `type` for the Edit menu ("Elbow", "Worm Hole").
    static const char* KindName(int type);
    /// The cell text of the tile at (x, y): its type code, then what the tile writes of
    /// itself in the arena file (reals with every digit, so they read back the same).
    std::string CellText(int x, int y) const;
    /// Puts a new tile made from `text` at (x, y); false (and nothing changes) when the text
    /// is not a cell of the arena file.
    bool SetCell(int x, int y, const std::string& text);
    /// The arena's wormholes in the order of their sequence, as cell positions.
    std::vector<std::pair<int, int>> WormholeOrder() const;
    /// Numbers the wormholes at `order` 1, 2, … (other cells are passed over) and sorts the
    /// sequence so.
    void SetWormholeOrder(const std::vector<std::pair<int, int>>& order);

    /// Opens a step named `name`; a step already open stays the one that collects.
    void Begin(const std::string& name);
    bool IsOpen() const { return itsOpen; }
    /// Opens the newest step of the history again, to collect more changes under `name`.
    /// False (and nothing opens) when the newest step cannot be carried on.
    bool Continue(const std::string& name);
    /// Notes the cell (x, y) as it is now, unless the open step has it already.
    void Touch(int x, int y);
    /// Notes the gravity switch or the notes before they change.
    void TouchGravity();
    void TouchNotes();
    /// Notes the whole arena before a change of its size.
    void TouchArena();
    /// Closes the open step: what changed becomes the newest step of the history. True when
    /// anything changed.
    bool End();
    /// Closes the open step without keeping it.
    void Cancel();

    /// Takes back the newest done step; false when there is none.
    bool Undo();
    /// Does the next undone step again; false when there is none.
    bool Redo();
    /// Puts in the arena of `text` (the arena's part of an arena file, as ArenaResize makes
    /// it) and lays it out over the view's pixels again; false (and nothing changes) when
    /// the text is refused.
    bool LoadArenaText(const std::string& text);
    EditHistory& History() { return itsHistory; }
    const EditHistory& History() const { return itsHistory; }

private:
    void Apply(const EditStep& step, bool undo);
    std::string ArenaText() const;

    ArenaManager& itsManager;
    char* pItsNotes;
    int itsNotesSize;
    EditHistory itsHistory;
    bool itsOpen = false;
    EditStep itsStep;
    std::vector<std::pair<int, int>> itsWormholesBefore;
    /// Cells of the open step by column-order index, for Touch to find them at once.
    std::vector<int> itsTouched;
};
