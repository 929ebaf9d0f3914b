// Feeds arbitrary bytes to the reader of the player's challenge progress. Bytes it refuses
// must say why and leave the records as they were; bytes it takes must write back to a file
// that reads the same records.

#include "challenge/ChallengeProgress.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ChallengeProgress progress;
    progress.RecordChallenge("before", 2, 7);
    std::string problem;
    if (!progress.ReadText(bytes, problem))
    {
        if (problem.empty() || progress.ForChallenge("before").best != 7)
            std::abort();
        return 0;
    }
    // What was read is written back and read again the same.
    const std::string text = progress.Text();
    ChallengeProgress again;
    if (!again.ReadText(text, problem) || again.Text() != text)
        std::abort();
    return 0;
}
