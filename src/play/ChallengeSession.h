#pragma once

#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeHints.h"
#include "play/SolverFigures.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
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

    // Hints: three steps, each shown only when asked for.
    /// The challenge's hints (ChallengeHints::For).
    const ChallengeHints& Hints() const { return itsHints; }
    /// How many hint steps the player has asked for, 0 to 3.
    int HintsShown() const { return itsHintsShown; }
    /// Shows the next hint step: 1 the area to look at, 2 the key piece, 3 a piece of the
    /// solution placed. The step now shown, or 0 when every step is shown already or the
    /// challenge has no hints (one without a solution that gives none).
    int AskHint();
    /// The arena file `current` (the arena as it stands, as PlaySession::Text writes it) with
    /// the third hint's piece put into its cell, for PlaySession::PlaceSolution. When none of
    /// that piece is left, the one standing in the first other free cell (column by column)
    /// is taken away for it. False with the reason when there is no such hint or `current`
    /// is not this challenge's arena.
    bool HintArena(std::string_view current, std::string& arena, std::string& why) const;

    // Skipping: a player who is stuck may go on to the next challenge.
    static constexpr int kStarlessRunsBeforeSkip = 3;
    static constexpr double kSecondsBeforeSkip = 300.0;
    /// Counts a run of this challenge that came to its end (the ball dropped into the finish
    /// or the time ran out) with `stars`.
    void RunEnded(int stars);
    /// Ended runs without a star so far.
    int StarlessRuns() const { return itsStarlessRuns; }
    /// Whether the player may skip this challenge after `secondsPlayed` in it: after three
    /// ended runs without a star or five minutes, and not once a run has earned a star (the
    /// next challenge is open then).
    bool MaySkip(double secondsPlayed) const;
    /// Seconds of the wall clock since the session began, for MaySkip; nothing a run does
    /// depends on it.
    double SecondsPlayed() const;

    /// The solver's figures of this challenge (its par of each metric), when they are known.
    void SetFigures(const SolverFigures& figures)
    {
        itsFigures = figures;
        itsHasFigures = true;
    }
    const SolverFigures* Figures() const { return itsHasFigures ? &itsFigures : nullptr; }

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
    ChallengeHints itsHints;
    int itsHintsShown = 0;
    int itsStarlessRuns = 0;
    bool itsStarEarned = false;
    SolverFigures itsFigures;
    bool itsHasFigures = false;
    std::chrono::steady_clock::time_point itsStarted = std::chrono::steady_clock::now();
};
