/*
 * Keeps edits as a line of steps in which itsNext parts those done from those undone. Undo and
 * Redo move that mark and hand out the step; applying it is left to the caller. itsSaved is the
 * position that matches the saved state, or -1 once it cannot be reached, and itsBytes has to
 * follow each step added or removed.
 */
#include "play/EditHistory.h"

bool EditStep::IsEmpty() const
{
    return cells.empty() && !gravity && !notes && !arena && !wormholes;
}

std::size_t EditStep::Bytes() const
{
    // Capacities rather than sizes, because the cap is on memory held.
    std::size_t n = sizeof(EditStep) + name.capacity();
    for (const CellChange& c : cells)
        n += sizeof(CellChange) + c.before.capacity() + c.after.capacity();
    if (notes)
        n += notes->first.capacity() + notes->second.capacity();
    if (arena)
        n += arena->first.capacity() + arena->second.capacity();
    if (wormholes)
        n += (wormholes->first.capacity() + wormholes->second.capacity()) *
             sizeof(std::pair<int, int>);
    return n;
}

void EditHistory::Push(EditStep step)
{
    if (step.IsEmpty())
        return;
    while (itsSteps.size() > itsNext)
    {
        itsBytes -= itsSteps.back().Bytes();
        itsSteps.pop_back();
    }
    // The saved state was among the steps just dropped: it can no longer be reached.
    if (itsSaved > std::ptrdiff_t(itsNext))
        itsSaved = -1;
    step.cells.shrink_to_fit();
    itsBytes += step.Bytes();
    itsSteps.push_back(std::move(step));
    itsNext = itsSteps.size();
    // The newest step stays even if it alone exceeds the cap, so the last edit can be undone.
    while (itsBytes > itsCap && itsSteps.size() > 1)
        DropOldest();
}

void EditHistory::DropOldest()
{
    itsBytes -= itsSteps.front().Bytes();
    itsSteps.pop_front();
    if (itsNext > 0)
        --itsNext;
    // A saved position of 3 becomes 2; position 0 lay before the dropped step and is lost.
    itsSaved = itsSaved > 0 ? itsSaved - 1 : -1;
}

std::string EditHistory::UndoName() const
{
    return CanUndo() ? itsSteps[itsNext - 1].name : "";
}

std::string EditHistory::RedoName() const
{
    return CanRedo() ? itsSteps[itsNext].name : "";
}

const EditStep* EditHistory::Undo()
{
    return CanUndo() ? &itsSteps[--itsNext] : nullptr;
}

const EditStep* EditHistory::Redo()
{
    return CanRedo() ? &itsSteps[itsNext++] : nullptr;
}

std::optional<EditStep> EditHistory::TakeLast()
{
    // Refuses while steps are undone, since the last one in the list is then not the last one
    // done.
    if (itsNext == 0 || itsNext != itsSteps.size())
        return std::nullopt;
    EditStep step = std::move(itsSteps.back());
    itsSteps.pop_back();
    itsBytes -= step.Bytes();
    --itsNext;
    // A save between the step and now: the arena as saved is no longer in the history.
    if (itsSaved > std::ptrdiff_t(itsNext))
        itsSaved = -1;
    return step;
}

void EditHistory::Clear()
{
    itsSteps.clear();
    itsNext = 0;
    itsSaved = 0;
    itsBytes = 0;
}
