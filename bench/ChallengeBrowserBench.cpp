// Opening the challenge browser: every shipped challenge read for its list (the goal: the
// whole set in under 50 ms, with no sound session opened while reading).

#include "challenge/ChallengeProgress.h"
#include "shell/ChallengeBrowser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_ScanShippedChallenges(benchmark::State& state)
{
    const std::string folder = std::string(QUORVIN_SOURCE_DIR) + "/challenges";
    ChallengeProgress progress;
    std::size_t read = 0;
    for (auto _ : state)
    {
        const auto entries = ChallengeBrowser::Scan(folder, progress);
        read = entries.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["challenges"] = double(read);
}
BENCHMARK(BM_ScanShippedChallenges)->Unit(benchmark::kMillisecond);
} // namespace
