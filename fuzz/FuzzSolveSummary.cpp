// Feeds arbitrary bytes to the reader of the solver's answer. Bytes it refuses must say why
// and leave the summary as it was; bytes it takes must hold together (stars adding up to the
// placements, bins in order holding no more than all placements) and write back to text
// that reads the same.

#include "play/SolveSummary.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SolveSummary summary;
    summary.placements = 7;
    std::string why;
    if (!SolveSummary::Read(bytes, summary, why))
    {
        if (why.empty() || summary.placements != 7)
            std::abort();
        return 0;
    }
    std::uint64_t stars = 0;
    for (std::uint64_t n : summary.stars)
        stars += n;
    std::uint64_t inBins = 0;
    for (std::size_t i = 0; i < summary.histogram.size(); ++i)
    {
        const SolveSummary::Bin& b = summary.histogram[i];
        if (b.from > b.to || (i > 0 && b.from <= summary.histogram[i - 1].to))
            std::abort();
        inBins += b.count;
    }
    if (stars != summary.placements || inBins > summary.placements)
        std::abort();
    for (long long score : {0LL, summary.bestScore, -1LL})
    {
        const int percent = summary.PercentBelow(score);
        if (percent < 0 || percent > 100)
            std::abort();
    }
    SolveSummary again;
    if (!SolveSummary::Read(summary.Format(), again, why) || again.Format() != summary.Format())
        std::abort();
    return 0;
}
