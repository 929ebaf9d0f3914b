#pragma once

#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"

#include <string>
#include <vector>

/// A challenge being played: the challenge, where its file came from, and the pieces the
/// player has left. It answers the one question every edit of a cell asks in a challenge
/// (MayEdit) and counts the pieces as cells change (Edited).
class ChallengeSession
{
public:
    /// A piece kind as the tile bar offers it: a representative record and how many are left.
    struct Stock
    {
        std::string key;    ///< ArenaCells::PieceKey of the record
        std::string record; ///< the record a new piece of this kind gets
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
    /// Cell (x, y) changed from `before` to `after`: a piece taken away goes back to the
    /// stock, a piece placed leaves it.
    void Edited(int x, int y, const std::string& before, const std::string& after);

    /// The pieces of the tile type code `type` still left.
    int PiecesLeft(int type) const;
    /// The record a new piece of type `type` gets, or empty when none is left.
    std::string PieceToPlace(int type) const;
    const std::vector<Stock>& Stocks() const { return itsStocks; }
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
    ArenaCells itsCells;
};
