#pragma once

#include <string>
#include <string_view>

/// What a recorded run's picture carries so that anyone can roll the run again and check
/// it: the code of what was rolled (a solution code, or an arena code in the sandbox), how
/// it was rolled and what it earned. As text, one entry a line (LF line ends):
///
///     Quorvin run 1
///     code QV1-...         the solution's or the arena's code
///     limit 5000           the run's tick limit (a solution's: its challenge's)
///     fast 0               1: rolled in fast forward (a solution is rolled at normal speed)
///     finished 1           the figures the run earned, as the picture's last frame shows
///     score 1460
///     ticks 1137
///     stars 3              a solution only: the stars its challenge gives
///
/// A later version's text is refused with a message that says so; unknown entries, empty
/// lines and white space at the end of a line are passed over.
class RunProof
{
public:
    static constexpr int kVersion = 1;

    std::string code;
    long limit = 0;
    bool fast = false;
    bool finished = false;
    long long score = 0;
    long ticks = 0;
    /// 0 to 3 for a solution; -1 for an arena.
    int stars = -1;

    /// The text as above.
    std::string Text() const;
    /// Reads Text's form; false with the reason (and `out` unchanged) when it is not one.
    static bool Read(std::string_view text, RunProof& out, std::string& whyNot);

    /// Rolls the arena file `arena` headless from its reset for at most `limit` ticks, fast
    /// forward or not, and gives what it earned (finished, score, ticks; code and stars left
    /// empty): what a sandbox run's stated figures are checked against.
    static RunProof RollArena(std::string_view arena, long limit, bool fast);
    /// Whether `other` states the same figures (finished, score, ticks, stars).
    bool SameFigures(const RunProof& other) const;
    /// The figures as a phrase: "score 1460 in 1137 ticks, finished" (", 3 stars" after
    /// it for a solution).
    std::string FiguresText() const;
};
