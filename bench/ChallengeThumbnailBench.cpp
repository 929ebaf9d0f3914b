// The challenge browser's pictures: a thumbnail of every shipped challenge for its list, as
// the browser draws them when it opens (the goal: the whole set in under 150 ms, so that
// the window comes up at once), and the chosen one's larger picture (under 10 ms, drawn on
// each change of the choice).

#include "challenge/ChallengeProgress.h"
#include "platform/TBitmap.h"
#include "shell/ChallengeBrowser.h"
#include "shell/ChallengePictures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_ThumbnailsOfTheShippedChallenges(benchmark::State& state)
{
    const std::string folder = std::string(QUORVIN_SOURCE_DIR) + "/challenges";
    ChallengeProgress progress;
    const auto entries = ChallengeBrowser::Scan(folder, progress);
    std::size_t drawn = 0;
    for (auto _ : state)
    {
        drawn = 0;
        for (const ChallengeBrowser::Entry& e : entries)
            drawn +=
                ChallengePictures::Thumbnail(e.arena, {ChallengeBrowser::kIconWidth,
                                                       ChallengeBrowser::kIconHeight}) != nullptr;
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["thumbnails"] = double(drawn);
}
BENCHMARK(BM_ThumbnailsOfTheShippedChallenges)->Unit(benchmark::kMillisecond);

void BM_PictureOfTheChosenChallenge(benchmark::State& state)
{
    const std::string folder = std::string(QUORVIN_SOURCE_DIR) + "/challenges";
    ChallengeProgress progress;
    const auto entries = ChallengeBrowser::Scan(folder, progress);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChallengePictures::Thumbnail(
            entries.front().arena,
            {ChallengeBrowser::kPictureWidth, ChallengeBrowser::kPictureHeight}));
}
BENCHMARK(BM_PictureOfTheChosenChallenge)->Unit(benchmark::kMillisecond);
} // namespace
