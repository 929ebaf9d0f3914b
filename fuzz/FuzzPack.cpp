// Feeds arbitrary bytes to the challenge pack readers, as a pack the player installs: the
// .qvp reader and the pack.txt reader. A refused pack must say why and leave the pack
// untouched; an accepted one must write back to bytes that read the same pack, and every
// name it holds must be a plain file name.

#include "ball/QVFuncs.h"
#include "challenge/ChallengePack.h"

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
    ChallengePack pack;
    pack.title = "untouched";
    std::string why;
    if (!ChallengePack::ReadFile(bytes, pack, why))
    {
        if (why.empty() || pack.title != "untouched" || !pack.challenges.empty())
            std::abort();
    }
    else
    {
        for (const PackChallenge& c : pack.challenges)
            if (!ChallengePack::PlainName(c.name))
                std::abort();
        const std::string written = pack.FormatFile();
        ChallengePack again;
        if (!ChallengePack::ReadFile(written, again, why) || again.FormatFile() != written)
            std::abort(); // what is written reads back the same
    }

    ChallengePack text;
    text.title = "untouched";
    std::vector<std::string> order{"kept.qvc"};
    if (!ChallengePack::ReadText(bytes, text, order, why))
    {
        if (why.empty() || text.title != "untouched" || order.size() != 1)
            std::abort();
        return 0;
    }
    for (const std::string& name : order)
        if (!ChallengePack::PlainName(name) || name.find('/') != std::string::npos)
            std::abort();
    return 0;
}
