// Feeds arbitrary bytes to the reader of the solved figures shipped beside a challenge. A
// refused file must say why and leave the figures as they were; an accepted one must write
// back to bytes that read the same figures, and where a score stands must lie in 0 to 1.

#include "play/SolverFigures.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SolverFigures figures;
    figures.placements = 7;
    std::string why;
    if (!SolverFigures::Read(bytes, figures, why))
    {
        if (why.empty() || figures.placements != 7)
            std::abort();
        return 0;
    }
    const std::string text = figures.Text();
    SolverFigures again;
    if (!SolverFigures::Read(text, again, why) || !(again == figures) || again.Text() != text)
        std::abort();
    for (const auto& [score, n] : figures.scores)
    {
        const double share = figures.ShareBelow(score);
        if (!(share >= 0 && share <= 1))
            std::abort();
    }
    return 0;
}
