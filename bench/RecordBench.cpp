// Recording a run as an animation: the grand-tour example from its reset to the finish at
// 650 x 450, and at 1920 x 1080 with the ball's trails (goal: written at least 20 times
// faster than it plays, as WebP too), recorded, encoded and written as GIF and as WebP. Each
// iteration is a whole export; the counters give the file's size and how many times faster than it
// plays the file was written (its playing time over the iteration's real time).

#include "ball/QVFuncs.h"
#include "export/RunRecorder.h"
#include "platform/AnimationWriter.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
std::string GrandTour()
{
    std::ifstream in(QUORVIN_SOURCE_DIR "/examples/13-grand-tour.qva", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExportGrandTour(benchmark::State& state, const char* extension, int width, int height,
                     bool trails)
{
    char exe[PATH_MAX] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
        QVFuncs::StoreExePath(exe);
    const std::string arena = GrandTour();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quorvin-bench-tour" + std::string(extension)))
            .string();
    long playMs = 0;
    int frames = 0;
    for (auto _ : state)
    {
        RecordSettings settings;
        settings.size = {width, height};
        settings.trails = trails;
        RunRecorder recorder(settings);
        std::string why;
        std::unique_ptr<AnimationWriter> writer = NewAnimationWriter(path, why);
        if (!writer || !recorder.Load(arena, why) ||
            !recorder.Record(*writer, nullptr, nullptr, why) || !writer->Write(path, why))
        {
            state.SkipWithError(why.c_str());
            return;
        }
        frames = recorder.FrameCount();
        playMs = recorder.Ticks() * RunRecorder::kTickMs + RunRecorder::kHoldMs;
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.counters["frames"] = frames;
    state.counters["play_s"] = playMs / 1000.0;
    state.counters["times_faster"] =
        benchmark::Counter(playMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove(path);
}
} // namespace

BENCHMARK_CAPTURE(ExportGrandTour, gif, ".gif", 650, 450, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ExportGrandTour, webp, ".webp", 650, 450, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ExportGrandTour, gif_1920x1080_trails, ".gif", 1920, 1080, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ExportGrandTour, webp_1920x1080_trails, ".webp", 1920, 1080, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
