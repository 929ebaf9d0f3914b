/*
 * Compares an arena text cell by cell with a challenge's own arena, and turns the outcome of a run
 * into stars. Placement loads both texts into ArenaCells, then walks the cells while drawing on a
 * budget of pieces, and stops at the first cell that breaks a rule. Finished looks for the finish
 * in a rolled arena; Stars takes that answer as a plain flag, so it needs no arena itself.
 */
#include "challenge/ChallengeCheck.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"
#include "tiles/FinishTile.h"

#include <map>

namespace
{
// Cells count from 0 in the code but from 1 in messages: (0, 2) reads as column 1, row 3.
std::string CellName(int x, int y)
{
    return "the cell in column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1);
}

} // namespace

bool ChallengeCheck::Placement(const Challenge& challenge, std::string_view arenaFile,
                               std::string& whyNot)
{
    ArenaCells given;
    ArenaCells placed;
    std::string why;
    if (!given.Load(challenge.arena, why))
    {
        whyNot = "The challenge's own arena is refused. " + why;
        return false;
    }
    if (!placed.Load(arenaFile, why))
    {
        whyNot = "The arena is refused. " + why;
        return false;
    }
    if (placed.Width() != given.Width() || placed.Height() != given.Height())
    {
        whyNot = "The arena is " + std::to_string(placed.Width()) + " x " +
                 std::to_string(placed.Height()) + " cells; the challenge's is " +
                 std::to_string(given.Width()) + " x " + std::to_string(given.Height()) + ".";
        return false;
    }
    // Entries whose records share a PieceKey pool their counts: 2 and 3 of the same key allow 5 in
    // all.
    std::map<std::string, int> left;
    for (const ChallengePiece& p : challenge.pieces)
        left[ArenaCells::PieceKey(p.record)] += p.count;
    const std::vector<bool> locked = challenge.LockedGrid(given.Width(), given.Height());
    for (int x = 0; x < given.Width(); ++x)
        for (int y = 0; y < given.Height(); ++y)
        {
            // LockedGrid stores column after column, so with a height of 10 cell (3, 4) is at 3 *
            // 10 + 4 = 34.
            const bool free =
                given.IsEmpty(x, y) && !locked[std::size_t(x) * given.Height() + std::size_t(y)];
            if (!free)
            {
                // This also holds a locked empty cell to its text, so nothing can be placed there.
                if (placed.Cell(x, y) != given.Cell(x, y))
                {
                    whyNot = CellName(x, y) + " is fixed by the challenge but holds \"" +
                             placed.Cell(x, y) + "\" instead of \"" + given.Cell(x, y) + "\".";
                    return false;
                }
                continue;
            }
            if (placed.IsEmpty(x, y))
                continue;
            auto piece = left.find(ArenaCells::PieceKey(placed.Cell(x, y)));
            if (piece == left.end())
            {
                whyNot = CellName(x, y) + " holds \"" + placed.Cell(x, y) +
                         "\", which is not one of the challenge's pieces.";
                return false;
            }
            // The count is lowered before the test: with 2 allowed it goes to 1, 0, then -1, and
            // the third piece is refused.
            if (--piece->second < 0)
            {
                whyNot = CellName(x, y) + " holds one \"" + placed.Cell(x, y) +
                         "\" more than the challenge gives.";
                return false;
            }
        }
    return true;
}

bool ChallengeCheck::Finished(ArenaManager& manager)
{
    Arena& arena = *manager.GetArena();
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
            if (Tile* t = arena.GetTile(x, y);
                t && t->Type() == kFinishTile && static_cast<FinishTile*>(t)->Finished())
                return true;
    return false;
}
int ChallengeCheck::Stars(const Challenge& challenge, bool finished, long long score)
{
    // The higher target is tested first. With targets 120 and 200, a finished run scoring 119
    // earns 1, 150 earns 2 and 200 earns 3.
    if (!finished)
        return 0;
    if (score >= challenge.threeStarScore)
        return 3;
    if (score >= challenge.twoStarScore)
        return 2;
    return 1;
}
