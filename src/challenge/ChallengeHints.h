#pragma once

#include <string>

class Challenge;

/// The three hints of a challenge, which the player asks for one at a time, each telling
/// more than the one before: where to look (a rectangle of cells drawn on the arena), which
/// piece matters most (its tile type and how many of it a three-star solution places), and
/// one piece of a three-star solution standing in its cell.
///
/// A challenge file may give each hint ("hint area", "hint key", "hint place"); those it
/// leaves out are worked out from its stored solution (For), so that every challenge with a
/// solution has all three.
struct ChallengeHints
{
    /// The rectangle to look at: cells from (left, top) to (right, bottom), both included.
    bool hasArea = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    /// The key piece: a tile type code and how many of it the solution places.
    bool hasKey = false;
    int keyType = 0;
    int keyCount = 0;
    /// One piece of the solution: the cell and the piece's record as it stands there.
    bool hasPlace = false;
    int placeX = 0;
    int placeY = 0;
    std::string placeRecord;

    /// The hints of `challenge`: those its file gives, the others worked out from its stored
    /// solution: the pieces it places, the key piece being the type it places most (the first
    /// of the challenge's pieces on a tie), the piece shown its first cell of the key type
    /// (column by column), the area their cells' bounds grown by one cell within the arena.
    /// A hint neither given nor to be worked out (no solution, or one that places nothing)
    /// stays absent.
    static ChallengeHints For(const Challenge& challenge);
    /// How many of the three hints there are.
    int Count() const { return int(hasArea) + int(hasKey) + int(hasPlace); }
    bool operator==(const ChallengeHints&) const = default;
};
