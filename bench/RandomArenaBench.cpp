// Runs of the random arenas in bench/arenas/ (made by bench/arenas/make-arenas.py): every tile
// kind, a few gravity tiles, sound on as in the headless runner. One benchmark per file:
//
//   BM_RandomArenaRun/<file>   updates per second of a fast-forward run of 2001 ticks from
//                              the start, the run that scripts/instructions.sh counts
//   BM_RandomArenaLoad/<file>  reading the file into an arena

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "scoring/Stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr long kTicks = 2001;

/// The arena files, in name order.
std::vector<std::filesystem::path> ArenaFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVIN_BENCH_ARENAS, error))
        if (entry.path().extension() == ".qva")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void FindArt()
{
    static bool done = []
    {
        char exe[PATH_MAX] = {};
        if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
            QVFuncs::StoreExePath(exe);
        return true;
    }();
    (void)done;
}

/// Each iteration is a whole run from the start: the arena is reset (not timed) and rolled
/// for 2001 fast-forward ticks. Every run must end with the same figures as the first, so
/// that all iterations measure the same run.
void RandomArenaRun(benchmark::State& state, std::string path)
{
    FindArt();
    QV_Sound sound;
    sound.Enable(1);
    ArenaManager manager(13, 9, &sound, nullptr);
    std::string notes;
    std::string why;
    if (!ArenaFile::Load(path, manager, notes, why))
    {
        state.SkipWithError(why.c_str());
        return;
    }
    long updates = 0;
    long double firstDistance = -1;
    for (auto _ : state)
    {
        state.PauseTiming();
        manager.Reset();
        manager.FastForward();
        state.ResumeTiming();
        long ticks = 0;
        for (; ticks < kTicks && manager.IsRunning(); ++ticks)
            manager.Step();
        updates += ticks * manager.UpdatesPerTick();
        long double distance = manager.GetStats()->DistanceValue();
        if (firstDistance < 0)
            firstDistance = distance;
        else if (distance != firstDistance)
        {
            state.SkipWithError("a run from the start ended differently from the first");
            break;
        }
    }
    state.SetItemsProcessed(updates);
}

void RandomArenaLoad(benchmark::State& state, std::string path)
{
    FindArt();
    QV_Sound sound;
    ArenaManager manager(13, 9, &sound, nullptr);
    std::string notes;
    std::string why;
    for (auto _ : state)
        if (!ArenaFile::Load(path, manager, notes, why))
        {
            state.SkipWithError(why.c_str());
            break;
        }
}

const bool sgRegistered = []
{
    for (const auto& file : ArenaFiles())
    {
        std::string name = file.stem().string();
        benchmark::RegisterBenchmark(("BM_RandomArenaRun/" + name).c_str(), RandomArenaRun,
                                     file.string())
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
        benchmark::RegisterBenchmark(("BM_RandomArenaLoad/" + name).c_str(), RandomArenaLoad,
                                     file.string())
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace
