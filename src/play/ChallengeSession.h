#pragma once

#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// A challenge being played: the challenge, where its file came from, and the pieces the
/// player has left. It answers the one question every edit of a cell asks in a challenge
/// (MayEdit) and counts the pieces left from what stands in the free cells (Recount).
class ChallengeSession
{
public:
    /// A piece kind as the tile bar offers it: a representative record and how many are left.
    struct Stock
    {
        std::string key;    ///< ArenaCells::PieceKey of the record, its numbers spelt one way
        std::string record; ///< the record a new piece of this kind gets
        int given = 0;      ///< how many the challenge gives
        int left = 0;
    };

    /// A session on `challenge`, identified in the progress file by `id` (its file's name
    /// without the folder and extension). Every piece is left.
    ChallengeSession(Challenge challenge, std::string id);

    const Challenge& GetChallenge() const { return itsChallenge; }
    const std::string& Id() const { return itsId; }

    /// Whether the player may change cell (x, y): an empty cell of the challenge's arena that
    /// the author did not lock. Cells outside the arena are not free.
    bool IsFree(int x, int y) const;
    /// Whether cell (x, y) may become `newRecord` (a cell record as the arena file writes it;
    /// type 2 takes a piece away). When not, `why` says so in a sentence for the message bar.
    bool MayEdit(int x, int y, const std::string& before, const std::string& newRecord,
                 std::string& why) const;
    /// Counts the pieces left again from the free cells as they are now: `cellAt` gives the
    /// record of a cell. Every piece standing in a free cell is one taken from the stock, so
    /// that the counts follow any change of those cells: a click, Undo or Redo.
    void Recount(const std::function<std::string(int, int)>& cellAt);

    /// The pieces of the tile type code `type` still left.
    int PiecesLeft(int type) const;
    /// The record a new piece of type `type` gets, or empty when none is left.
    std::string PieceToPlace(int type) const;
    const std::vector<Stock>& Stocks() const { return itsStocks; }
    /// The cells the player may change, column by column.
    const std::vector<std::pair<int, int>>& FreeCells() const { return itsFreeCells; }
    /// Whether `record` is one of the challenge's pieces (turned any way).
    bool IsPiece(const std::string& record) const;
    /// The tick limit of a run; 0 for none.
    long TickLimit() const { return itsChallenge.tickLimit; }

private:
    Stock* Find(const std::string& record);
    const Stock* Find(const std::string& record) const;

    Challenge itsChallenge;
    std::string itsId;
    int itsWidth = 0;
    int itsHeight = 0;
    std::vector<Stock> itsStocks;
    /// The cells the player may change, column by column.
    std::vector<std::pair<int, int>> itsFreeCells;
    /// Whether each cell is free, column by column: asked of every cell as the view draws.
    std::vector<bool> itsFree;
    ArenaCells itsCells;
};
