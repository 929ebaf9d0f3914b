#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SolverFigures;

/// What the solver found out about a challenge, as `quorvin-run --solve --json` prints it:
/// how many placements of its pieces there are, how many earn each number of stars, the best
/// score, and the scores of all placements in bins. The game reads it from the solver's
/// output and from the file shipped beside a challenge.
struct SolveSummary
{
    /// One bin of the histogram: the placements scoring from `from` to `to`, both included.
    struct Bin
    {
        long long from = 0;
        long long to = 0;
        std::uint64_t count = 0;
    };

    std::uint64_t placements = 0;
    std::uint64_t stars[4] = {0, 0, 0, 0}; ///< placements earning 0, 1, 2 and 3 stars
    bool hasBest = false;
    long long bestScore = 0;
    int bestStars = 0;
    int bestPieces = 0;
    int fewestPiecesThreeStars = -1; ///< -1: no placement earns three stars
    std::uint64_t threeStarPlacements = 0;
    std::vector<Bin> histogram; ///< ascending, bins apart
    std::uint64_t runs = 0;
    double seconds = 0;
    int threads = 0;
    bool partial = false; ///< the solve was stopped: the counts cover part of the space

    /// The longest solve Read takes, in seconds (a century).
    static constexpr double kMaxSeconds = 100.0 * 365 * 24 * 3600;
    /// The longest text Read takes.
    static constexpr std::size_t kMaxTextSize = 1u << 20;

    /// Reads one JSON object of the solver's shape (white space around it allowed; keys it
    /// does not know are skipped). False with the reason in `whyNot` for anything else: a
    /// syntax error, a missing or ill-typed field, a negative or overflowing count, star
    /// counts that do not add up to the placements, bins out of order or holding more
    /// placements than there are. `out` is only written on success.
    static bool Read(std::string_view text, SolveSummary& out, std::string& whyNot);
    /// The summary as the solver prints it, on one line; Read takes it back unchanged.
    std::string Format() const;
    /// The figures shipped beside a challenge (NAME.solved) as a summary: a bin a score.
    static SolveSummary Of(const SolverFigures& figures);

    /// How many placements score below `score`, by the bins: those of the bins wholly below
    /// it, and none of the bin that holds it (so the share is never overstated).
    std::uint64_t PlacementsBelow(long long score) const;
    /// PlacementsBelow as whole per cent of all placements, rounded down; 0 without any.
    int PercentBelow(long long score) const;
};
