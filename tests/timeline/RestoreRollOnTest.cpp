// A run restored at a tick is the run that reached that tick: random arenas restored at a
// random tick (after rolling past it) are, bit for bit, where the uninterrupted run was
// there, and rolled on from there tell the rest of its trace byte for byte, at the normal
// speed and in fast forward.

#include "arena/ArenaHost.h"
#include "arena/ArenaManager.h"
#include "arena/HeadlessHost.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "play/PlaySession.h"
#include "play/RunTimeline.h"
#include "scoring/Stats.h"
#include "scoring/StatsView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kArenas = 200;
/// Updates a run rolls at most: long enough to meet many tiles, short enough for 800 runs.
constexpr long kUpdates = 3600;

std::string ArenaText(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "/r%04d.qva", i);
    std::ifstream in(std::string(QUORVIN_TIMELINE_ARENAS) + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

/// A session whose updates, sounds and messages are told as trace lines.
class TracedSession : public HeadlessHost, public StatsView
{
public:
    explicit TracedSession(const std::string& arena) : session(nullptr, this)
    {
        std::string why;
        loaded = session.Load(arena, why);
        QV_Sound& sound = *session.Manager().GetSound();
        sound.Enable(1);
        sound.onPlay = [this](const char* file, int channel)
        { Tell("S " + std::string(file) + " " + std::to_string(channel)); };
        session.onUpdate = [this] { Tell(BallLine()); };
    }

    /// The ball as a trace line: the update, its tile, offsets and speeds, exactly.
    std::string BallLine() const
    {
        const Ball& b = *session.Manager().GetBall();
        char line[256];
        std::snprintf(line, sizeof line, "U %ld %d %d %.17g %.17g %.17g %.17g",
                      session.Result().updates, b.Tile().x, b.Tile().y, b.OffsetX(), b.OffsetY(),
                      b.SpeedX(), b.SpeedY());
        return line;
    }
    std::string StatsLine() const
    {
        const Stats& s = *session.Manager().GetStats();
        char line[256];
        std::snprintf(line, sizeof line,
                      "STATS distance=%lld speed=%ld time=%ld score=%lld bonus=%ld "
                      "multiplier=%ld maxrot=%ld catches=%ld maxfreefall=%ld running=%d",
                      (long long)s.DistanceValue(), s.CurrentSpeedValue(), s.TimeValue(),
                      (long long)s.ScoreValue(), s.BonusValue(), s.MultiplierValue(),
                      s.MaxRotationsValue(), s.CatchesValue(), s.MaxFreeFallValue(),
                      session.IsRunning() ? 1 : 0);
        return line;
    }
    /// Rolls on at the speed given until `updates` or the end of the run.
    void RollTo(long updates, bool fast)
    {
        fast ? session.FastForward() : session.Start();
        while (session.Result().updates < updates && session.IsRunning())
            session.Tick();
        session.Stop();
    }

    // ArenaHost
    StatsView* GetStatsView() override { return this; }
    // StatsView
    void SetStats(Stats*) override {}
    void Update() override {}
    void ClearMessages() override {}
    void PostMessage(const char* text) override { Tell(std::string("M ") + text); }

    void Tell(const std::string& line)
    {
        if (recording)
            lines.push_back(line);
    }

    PlaySession session;
    bool loaded = false;
    bool recording = true;
    std::vector<std::string> lines;
};

/// The lines after the ball line of update `updates` (all of them for 0).
std::vector<std::string> After(const std::vector<std::string>& lines, long updates)
{
    const std::string mark = "U " + std::to_string(updates) + " ";
    std::size_t from = 0;
    if (updates > 0)
    {
        while (from < lines.size() && lines[from].rfind(mark, 0) != 0)
            ++from;
        ++from;
    }
    return {lines.begin() + long(std::min(from, lines.size())), lines.end()};
}

class RestoreRollOn : public ::testing::TestWithParam<bool>
{
};

TEST_P(RestoreRollOn, GivesTheUninterruptedRunByteForByte)
{
    const bool fast = GetParam();
    // A fast-forward tick rolls fifteen ticks of the normal speed: a fast run is restored
    // between its ticks.
    const long stride = fast ? 15 : 1;
    std::mt19937_64 random(fast ? 3101 : 3102);
    int restoredMidRun = 0;
    for (int i = 0; i < kArenas; ++i)
    {
        SCOPED_TRACE("arena r" + std::to_string(i));
        const std::string arena = ArenaText(i);
        ASSERT_FALSE(arena.empty()) << "the random arenas were not written";

        TracedSession whole(arena);
        ASSERT_TRUE(whole.loaded);
        whole.RollTo(kUpdates, fast);
        const long ran = whole.session.Result().updates;
        const long ticks = ran / PlaySession::kNormalUpdatesPerTick / stride;
        const long tick =
            stride * std::uniform_int_distribution<long>(0, std::max(0L, ticks - 1))(random);
        std::vector<std::string> expected = After(whole.lines, tick * 3);
        expected.push_back(whole.StatsLine());

        // The same arena rolled past the tick (to its end, at the other speed), then back.
        TracedSession back(arena);
        back.RollTo(kUpdates, !fast);
        back.recording = false;
        const long reached = RunTimeline::Restore(back.session, tick);
        ASSERT_EQ(reached, tick);
        EXPECT_EQ(RunTimeline::TickOf(back.session), tick);
        EXPECT_FALSE(back.session.IsRunning());
        if (tick > 0)
        {
            const std::string ballThere =
                *std::find_if(whole.lines.begin(), whole.lines.end(),
                              [&](const std::string& l)
                              { return l.rfind("U " + std::to_string(tick * 3) + " ", 0) == 0; });
            EXPECT_EQ(back.BallLine(), ballThere);
            ++restoredMidRun;
        }
        back.lines.clear();
        back.recording = true;
        back.RollTo(kUpdates, fast);
        back.lines.push_back(back.StatsLine());
        ASSERT_EQ(back.lines, expected) << "restored at tick " << tick;
    }
    // The table is worth something only when most arenas were restored inside their run.
    EXPECT_GT(restoredMidRun, kArenas / 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RestoreRollOn, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });
} // namespace
