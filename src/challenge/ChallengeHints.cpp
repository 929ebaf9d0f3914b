/*
 * Fills in the hints a challenge file leaves out by comparing its arena with its stored solution.
 * Cells empty in the arena but filled in the solution form one list, from which the key, the place
 * and the area are derived in that order, because the place depends on the key. Hints the file
 * gives are kept as they are.
 */
#include "challenge/ChallengeHints.h"

#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

ChallengeHints ChallengeHints::For(const Challenge& challenge)
{
    ChallengeHints hints = challenge.hints;
    if (hints.Count() == 3 || challenge.solution.empty())
        return hints;
    ArenaCells arena;
    ArenaCells solution;
    std::string why;
    if (!arena.Load(challenge.arena, why) || !solution.Load(challenge.solution, why) ||
        arena.Width() != solution.Width() || arena.Height() != solution.Height())
        return hints;
    struct Placed
    {
        int x;
        int y;
        int type;
    };
    std::vector<Placed> placed;
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
            if (arena.IsEmpty(x, y) && !solution.IsEmpty(x, y))
                placed.push_back({x, y, solution.Type(x, y)});
    if (placed.empty())
        return hints;
    if (!hints.hasKey)
    {
        // The type placed most; on a tie, the one the challenge lists first.
        int best = -1;
        for (const ChallengePiece& p : challenge.pieces)
        {
            // The type code is the record's first number, where atoi stops: "5 0 0 200" gives 5.
            const int type = std::atoi(p.record.c_str());
            const int n = int(std::count_if(placed.begin(), placed.end(),
                                            [&](const Placed& c) { return c.type == type; }));
            // The strict comparison keeps the earlier piece on a tie, and the start at -1 lets the
            // first piece in even with a count of 0.
            if (n > best)
            {
                best = n;
                hints.keyType = type;
                hints.keyCount = n;
            }
        }
        // When no listed piece has a type among the placed cells, best is 0 at most and the hint
        // stays absent.
        hints.hasKey = best > 0;
    }
    if (!hints.hasPlace)
    {
        // A key given by the file may name a type the solution does not place; the loop then finds
        // no cell and the place hint stays absent.
        const int type = hints.hasKey ? hints.keyType : placed.front().type;
        for (const Placed& c : placed)
            if (c.type == type)
            {
                hints.hasPlace = true;
                hints.placeX = c.x;
                hints.placeY = c.y;
                hints.placeRecord = solution.Cell(c.x, c.y);
                break;
            }
    }
    if (!hints.hasArea)
    {
        hints.hasArea = true;
        hints.left = hints.right = placed.front().x;
        hints.top = hints.bottom = placed.front().y;
        for (const Placed& c : placed)
        {
            hints.left = std::min(hints.left, c.x);
            hints.right = std::max(hints.right, c.x);
            hints.top = std::min(hints.top, c.y);
            hints.bottom = std::max(hints.bottom, c.y);
        }
        // One cell of margin, cut at the arena's edge: pieces in columns 0 to 4 of a 10-wide arena
        // give 0 to 5.
        hints.left = std::max(hints.left - 1, 0);
        hints.top = std::max(hints.top - 1, 0);
        hints.right = std::min(hints.right + 1, arena.Width() - 1);
        hints.bottom = std::min(hints.bottom + 1, arena.Height() - 1);
    }
    return hints;
}
