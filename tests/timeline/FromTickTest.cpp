// A traced run picked up at a tick: random arenas rolled to a random tick, restored there in a
// fresh session and rolled on tell exactly the lines the whole run tells after that tick, its
// END and STATS lines included, at the normal speed and in fast forward; ticks past the end
// of the run and past the ticks allowed tell only END and STATS.

#include "play/PlaySession.h"
#include "play/RunTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kArenas = 200;
/// Ticks at the normal speed a run may roll; fast forward rolls fifteen times as far a tick.
constexpr long kTicks = 1200;

std::string ArenaText(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "/r%04d.qva", i);
    std::ifstream in(std::string(QUORVIN_TIMELINE_ARENAS) + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// What the whole run tells after tick `tick`: the lines after its last update there.
std::vector<std::string> After(const std::vector<std::string>& whole, long tick, bool fast)
{
    const long update = tick * (fast ? 45 : PlaySession::kNormalUpdatesPerTick);
    const std::string mark = "U " + std::to_string(update) + " ";
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (whole[i].rfind(mark, 0) == 0)
            return {whole.begin() + long(i) + 1, whole.end()};
    // The run ended before: only its closing lines.
    std::vector<std::string> closing;
    for (const std::string& line : whole)
        if (line.rfind("END ", 0) == 0 || line.rfind("STATS ", 0) == 0)
            closing.push_back(line);
    return closing;
}

class FromTick : public ::testing::TestWithParam<bool>
{
};

TEST_P(FromTick, TellsWhatTheWholeRunTellsAfterTheTick)
{
    const bool fast = GetParam();
    std::mt19937_64 random(fast ? 4201 : 4202);
    int inside = 0;
    for (int i = 0; i < kArenas; ++i)
    {
        SCOPED_TRACE("arena r" + std::to_string(i));
        const std::string arena = ArenaText(i);
        ASSERT_FALSE(arena.empty()) << "the random arenas were not written";
        RunTraceSettings settings;
        settings.ticks = fast ? kTicks / 12 : kTicks;
        settings.fast = fast;
        int wholeStatus = 0;
        const std::vector<std::string> whole = Lines(RunTrace::Text(arena, settings, wholeStatus));
        ASSERT_NE(wholeStatus, RunTrace::kRefused);
        // Most ticks inside the run; some at its very end and past what it may roll.
        long ran = 0;
        for (const std::string& line : whole)
            if (line.rfind("END ticks=", 0) == 0)
                ran = std::stol(line.substr(10));
        const long pick = std::uniform_int_distribution<long>(0, 9)(random);
        const long tick = pick == 0 ? ran
                          : pick == 1
                              ? settings.ticks + 7
                              : std::uniform_int_distribution<long>(1, std::max(1L, ran))(random);
        settings.fromTick = tick;
        int status = 0;
        const std::vector<std::string> rest = Lines(RunTrace::Text(arena, settings, status));
        ASSERT_EQ(rest, After(whole, tick, fast)) << "from tick " << tick << " of " << ran;
        EXPECT_EQ(status, wholeStatus);
        inside += tick < ran ? 1 : 0;
    }
    EXPECT_GT(inside, kArenas / 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FromTick, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });
} // namespace
