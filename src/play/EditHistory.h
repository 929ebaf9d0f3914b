#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One cell of an arena before and after a change, each as the arena file's cell text
/// ("type orientation rotation-mode values…").
struct CellChange
{
    int x = 0;
    int y = 0;
    std::string before;
    std::string after;
};

/// One undoable step: what it is called in the Edit menu ("Place Elbow") and everything it
/// changed. Only the parts that changed are filled in.
struct EditStep
{
    std::string name;
    std::vector<CellChange> cells;
    std::optional<std::pair<int, int>> gravity;               ///< before, after
    std::optional<std::pair<std::string, std::string>> notes; ///< before, after
    /// A change of the whole arena (a resize): the arena's text before and after.
    std::optional<std::pair<std::string, std::string>> arena;
    /// The wormholes' sequence as cell positions, before and after, when the step touched a
    /// wormhole: a restored wormhole takes its old place in the sequence.
    std::optional<std::pair<std::vector<std::pair<int, int>>, std::vector<std::pair<int, int>>>>
        wormholes;

    /// Whether the step changes nothing.
    bool IsEmpty() const;
    /// About how many bytes the step holds.
    std::size_t Bytes() const;
};

/// The undo and redo stacks of one arena, capped by the bytes they hold: past the cap the
/// oldest steps go. It also knows which place in the history was last saved, so that the
/// changed flag can follow undo and redo.
class EditHistory
{
public:
    /// The default cap: 64 MB of steps.
    static constexpr std::size_t kDefaultCap = std::size_t(64) << 20;

    explicit EditHistory(std::size_t capBytes = kDefaultCap) : itsCap(capBytes) {}

    /// Adds a step after the current place; what could be redone is dropped. An empty step
    /// is not added.
    void Push(EditStep step);
    bool CanUndo() const { return itsNext > 0; }
    bool CanRedo() const { return itsNext < itsSteps.size(); }
    /// The name of the step Undo would take back, or empty.
    std::string UndoName() const;
    /// The name of the step Redo would do again, or empty.
    std::string RedoName() const;
    /// The step to take back, moving the place one back; null when there is none.
    const EditStep* Undo();
    /// The step to do again, moving the place one on; null when there is none.
    const EditStep* Redo();
    /// Takes the newest step out again, to be carried on (a click that becomes a stroke);
    /// only while it is the last done step and nothing is undone. Empty when there is none.
    std::optional<EditStep> TakeLast();
    /// Forgets every step; the current place is the saved one.
    void Clear();
    /// The current place is what the file holds now.
    void MarkSaved() { itsSaved = std::ptrdiff_t(itsNext); }
    /// Whether the arena is as it was saved (or opened).
    bool AtSaved() const { return itsSaved == std::ptrdiff_t(itsNext); }
    /// The bytes the steps hold.
    std::size_t Bytes() const { return itsBytes; }
    std::size_t Size() const { return itsSteps.size(); }

private:
    void DropOldest();

    std::size_t itsCap;
    std::deque<EditStep> itsSteps;
    std::size_t itsNext = 0;     ///< steps before this one are done
    std::ptrdiff_t itsSaved = 0; ///< the place of the saved state; −1: no longer in reach
    std::size_t itsBytes = 0;
};
