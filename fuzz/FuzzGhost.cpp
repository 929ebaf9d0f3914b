// Feeds arbitrary bytes to the reader of a best run kept for its ghost. Bytes it refuses must
// say why and take nothing; bytes it takes must be a ghost file that reads back the same, and
// its arena must roll (a few ticks) as the ghost's path.

#include "play/GhostStore.h"
#include "play/RunPath.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string arena = "before";
    long long score = 7;
    std::string problem;
    if (!GhostStore::ReadText(bytes, arena, score, problem))
    {
        if (problem.empty() || arena != "before" || score != 7)
            std::abort();
        return 0;
    }
    std::string again;
    long long againScore = 0;
    if (!GhostStore::ReadText(GhostStore::Text(arena, score), again, againScore, problem) ||
        again != arena || againScore != score)
        std::abort();
    RunPath path;
    if (!RunPath::Roll(arena, 20, path, problem))
        std::abort();
    return 0;
}
