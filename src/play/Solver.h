#pragma once

#include "challenge/Challenge.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// How far a solve has got, for a progress line.
struct SolverProgress
{
    /// Placements whose result is known, of `total`.
    std::uint64_t placementsDone = 0;
    std::uint64_t total = 0;
    /// Runs rolled so far.
    std::uint64_t runs = 0;
    double seconds = 0;
};

/// What a solve found over every placement it counted.
struct SolverAnswer
{
    /// Placements counted: every one of the space unless `partial`.
    std::uint64_t placements = 0;
    /// Placements earning 0, 1, 2 and 3 stars.
    std::uint64_t stars[4] = {0, 0, 0, 0};
    /// Placements by score, every score that occurs.
    std::map<long long, std::uint64_t> scores;
    /// The best placement: the most stars, then the highest score, then the fewest pieces.
    bool hasBest = false;
    long long bestScore = 0;
    int bestStars = 0;
    int bestPieces = 0;
    /// The best placement as a solution arena file, as the game saves it.
    std::string bestArena;
    /// The fewest pieces of a three-star placement; −1 when none earns three stars.
    int fewestPiecesThreeStars = -1;
    std::uint64_t threeStarPlacements = 0;
    /// The fewest ticks to the finish of a placement that finishes, and of one that earns
    /// three stars; −1 when none does.
    long fewestTicks = -1;
    long fewestTicksThreeStars = -1;
    /// Runs rolled from the reset.
    std::uint64_t runs = 0;
    /// Ball updates rolled in all runs.
    std::uint64_t updates = 0;
    /// Runs stopped because their whole state came back, so that they can never finish:
    /// with the ball at rest (lying still or rocking in place), and going round a loop.
    std::uint64_t restingRuns = 0;
    std::uint64_t loopingRuns = 0;
    double seconds = 0;
    int threads = 1;
    /// Stopped before the whole space was counted (interrupted, or the run budget spent).
    bool partial = false;
};

/// Every placement of a challenge's pieces, counted exactly. The space: each piece kind up
/// to its count (fewer and none included), each in a free cell, each turned any of the four
/// ways; a placed wormhole takes the place in the sequence the game gives it, so the order
/// in which wormholes were placed is part of a placement. Two placements are one when their
/// arena files are the same bytes.
///
/// A run depends only on the cells the ball comes near, the gravity pieces whose reach it
/// comes into and the wormhole sequence. So the wormholes are placed up front, every other
/// free cell starts undecided (rolled as empty), and a run that comes near an undecided
/// cell is given up there and rolled again from the reset once for each thing that cell
/// can hold. A run that never comes near an undecided cell stands, with its result, for
/// every filling of the cells it never met: those are counted, not rolled. A piece whose
/// turn changes nothing in how it plays (every kind but the troughs and the channel blocks)
/// is rolled turned one way for its four orientations, and a run whose whole state comes
/// back (RunRepeatWatch) is stopped there: it can never finish, so it ends at the tick limit
/// unfinished. Each thread keeps its arena and puts into it only the free cells that change
/// from one run to the next.
///
/// Each thread rolls its runs in a session of its own; `Solve` may be called once.
class Solver
{
public:
    /// What a solve may use and how it reports.
    struct Options
    {
        /// 0: one thread a core.
        int threads = 0;
        /// Stop after this many runs with a partial answer; 0 for no limit.
        std::uint64_t maxRuns = 0;
        /// Set (from anywhere, a signal handler too) to stop soon with a partial answer.
        const std::atomic<bool>* stop = nullptr;
        /// Called about every `progressEvery` seconds on the calling thread while solving.
        std::function<void(const SolverProgress&)> progress;
        double progressEvery = 0.25;
    };

    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    /// Reads the challenge's arena, free cells and pieces. False with the reason when the
    /// arena is refused or the space is too large to count exactly in 64 bits.
    bool Prepare(const Challenge& challenge, std::string& whyNot);
    /// The number of placements (after Prepare), as a decimal number: it may exceed what
    /// Solve can count, which Prepare then refuses.
    std::string SpaceSizeText() const;
    /// The number of placements, when Prepare accepted the challenge.
    std::uint64_t SpaceSize() const;
    /// Free cells and piece kinds found by Prepare.
    int FreeCells() const;
    int PieceKinds() const;

    /// Counts every placement (or, when stopped, those done so far).
    SolverAnswer Solve(const Options& options);

private:
    struct Impl;
    std::unique_ptr<Impl> pItsImpl;
};
