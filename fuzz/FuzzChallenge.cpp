// Feeds arbitrary bytes to the challenge file reader, as a challenge opened by the player.
// A refused file must say why and leave the challenge untouched; an accepted one must write
// back to bytes that read the same challenge, its placement check must answer, and the hints
// worked out from it must lie inside its arena. A solution placed as the rules allow is
// rolled as the proof rolls it, for at most 600 ticks (1,800 updates), twice, to the same run.

#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengeHints.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "play/PlaySession.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        QVFuncs::StoreExePath(path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RecordingWaveMix mix;
    RecordingMessageBox boxes;
    Challenge challenge;
    challenge.title = "untouched";
    std::string why;
    if (!Challenge::Read(bytes, challenge, why))
    {
        if (why.empty() || challenge.title != "untouched")
            std::abort();
        return 0;
    }
    const std::string written = challenge.Format();
    Challenge again;
    if (!Challenge::Read(written, again, why) || again.Format() != written)
        std::abort(); // what is written reads back the same
    const ChallengeHints hints = ChallengeHints::For(challenge);
    int width = 0;
    int height = 0;
    Challenge::ArenaSize(challenge.arena, width, height);
    if (hints.hasArea &&
        (hints.left < 0 || hints.top < 0 || hints.left > hints.right || hints.top > hints.bottom ||
         hints.right >= width || hints.bottom >= height))
        std::abort();
    if (hints.hasPlace && (hints.placeX < 0 || hints.placeY < 0 || hints.placeX >= width ||
                           hints.placeY >= height || hints.placeRecord.empty()))
        std::abort();
    if (!challenge.solution.empty())
    {
        std::string whyNot;
        if (!ChallengeCheck::Placement(challenge, challenge.solution, whyNot))
        {
            if (whyNot.empty())
                std::abort();
            return 0;
        }
        PlaySession session;
        if (!session.Load(challenge.solution, whyNot))
            std::abort(); // the reader accepted the solution as an arena file
        const long limit =
            challenge.tickLimit > 0 ? challenge.tickLimit : ChallengeCheck::kDefaultTickLimit;
        const long ticks = std::min(limit, 600L);
        const ChallengeResult result = session.Roll(ticks);
        if (result.ticks < 0 || result.ticks > ticks)
            std::abort(); // a run stops at its limit
        // Rolled again from its reset, the run is the same run.
        const ChallengeResult again = session.Roll(ticks);
        if (again.finished != result.finished || again.score != result.score ||
            again.ticks != result.ticks)
            std::abort();
    }
    return 0;
}
