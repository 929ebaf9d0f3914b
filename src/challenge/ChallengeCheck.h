#pragma once

#include <string>
#include <string_view>

class ArenaManager;
class Challenge;

/// How a run of a challenge's arena ended.
struct ChallengeResult
{
    bool finished = false;
    long long score = 0;
    long ticks = 0;
    /// 0 to 3.
    int stars = 0;
};

/// Checks and scores challenges: whether an arena only places the challenge's pieces in
/// its free cells, and how many stars a run earns. Runs are rolled by PlaySession, whose
/// Prove checks a placement with this and rolls it.
class ChallengeCheck
{
public:
    /// Ticks a run may take when the challenge sets no limit (about 18 minutes of play).
    static constexpr long kDefaultTickLimit = 20000;

    /// Whether `arenaFile` is the challenge's arena with pieces placed: the same size, every
    /// fixed cell as the author left it, every free cell empty or holding one of the pieces
    /// (turned any way), no piece used more often than the challenge allows. When not,
    /// `whyNot` names the first cell that breaks the rules.
    static bool Placement(const Challenge& challenge, std::string_view arenaFile,
                          std::string& whyNot);
    /// The stars a run earns: one for reaching the finish (within the tick limit, if any),
    /// two and three for reaching the finish with the target scores.
    static int Stars(const Challenge& challenge, bool finished, long long score);
    /// Whether the ball has dropped into a finish tile of `manager`'s arena in this run.
    static bool Finished(ArenaManager& manager);
};
