#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SolverAnswer;

/// What a whole solve of a challenge found, as it ships beside the challenge: NAME.solved
/// beside NAME.qvc. The file is text, one figure a line (`name value`), LF or CR LF line
/// ends; blank lines and lines starting with `#` are skipped:
///
///     Quorvin solved 1
///     placements 34969                  every placement of the challenge's pieces
///     zero_stars 32497                  placements earning no star (never finishing)
///     one_star 189
///     two_stars 31
///     three_stars 2252
///     best_score 480                    the best placement: most stars, then score,
///     best_stars 3                        then fewest pieces
///     best_pieces 2
///     fewest_pieces_three_stars 1       or none
///     fewest_ticks 812                  fewest ticks to the finish of any placement, or none
///     fewest_ticks_three_stars 900      the same among three-star placements, or none
///     score 0 32684                     the histogram: every score that occurs, rising, with
///     score 55 2                          the placements that earn it
///
/// The figures are counted over the whole space, nothing sampled, and the file holds no
/// figure of the machine (time, threads, runs): the same challenge and the same physics
/// write the same bytes. Later figures are new names: a reader skips a name it does not
/// know, so an older game reads a newer file.
struct SolverFigures
{
    static constexpr const char* kHeader = "Quorvin solved 1";
    /// Files larger than this are refused.
    static constexpr std::size_t kMaxFileSize = std::size_t(4) << 20;
    /// The extension of the file beside a challenge.
    static constexpr const char* kExtension = ".solved";

    std::uint64_t placements = 0;
    std::uint64_t stars[4] = {0, 0, 0, 0};
    long long bestScore = 0;
    int bestStars = 0;
    int bestPieces = 0;
    /// −1: no placement earns three stars.
    int fewestPiecesThreeStars = -1;
    /// Ticks at the normal speed to the finish; −1 when no placement (earning three stars)
    /// finishes.
    long fewestTicks = -1;
    long fewestTicksThreeStars = -1;
    /// Placements by score, every score that occurs; they add up to `placements`.
    std::map<long long, std::uint64_t> scores;

    /// The figures of a whole solve (not a partial one).
    static SolverFigures Of(const SolverAnswer& answer);
    /// Reads a file's bytes. On failure returns false, leaves `out` unchanged and puts a
    /// sentence into `whyNot` naming the line and the problem: a figure missing, given twice
    /// or out of its range, counts that do not add up, scores out of order.
    static bool Read(std::string_view bytes, SolverFigures& out, std::string& whyNot);
    /// The file's bytes (LF line ends); Read gives back equal figures.
    std::string Text() const;
    /// The file beside the challenge file `challengePath`: its extension (".qvc") replaced.
    static std::string PathBeside(const std::string& challengePath);

    /// The share (0 to 1) of all placements that score less than `score`: where a player's
    /// score stands among every placement's.
    double ShareBelow(long long score) const;

    bool operator==(const SolverFigures&) const = default;
};
