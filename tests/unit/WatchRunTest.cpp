// Watching a run in the game: slow motion is the normal run tick for tick, heard in step;
// Step Back shows the arena exactly as the run had it a tick earlier, and Single Step rolls
// on from there into the same run.

#include "ShellFixture.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/Resources.h"
#include "platform/TListBox.h"
#include "play/RunTimeline.h"
#include "scoring/Stats.h"

#include <cstdio>
#include <set>

namespace
{
class WatchRunTest : public ShellTest
{
protected:
    void Open()
    {
        Start();
        app->OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/17-spinners.qva");
    }
    void Timer() { View()->EvTimer(TGameView::kTimerId); }
    long Updates() { return Doc()->Play().Result().updates; }
    /// The ball and the figures, exactly.
    std::string State()
    {
        const Ball& b = *Doc()->TheArenaManager()->GetBall();
        const Stats& s = *Doc()->TheArenaManager()->GetStats();
        char line[256];
        std::snprintf(line, sizeof line, "%ld: %d %d %.17g %.17g %.17g %.17g score %lld bonus %ld",
                      Updates(), b.Tile().x, b.Tile().y, b.OffsetX(), b.OffsetY(), b.SpeedX(),
                      b.SpeedY(), (long long)s.ScoreValue(), s.BonusValue());
        return line;
    }
    /// Rolls with the command `speed` for `timerTicks` ticks of the timer, telling the state
    /// at every step of the play and, after it, the sounds it played.
    std::vector<std::string> Roll(unsigned speed, int timerTicks)
    {
        std::vector<std::string> states;
        View()->EvCommand(CM_RESET);
        mixer.calls.clear();
        View()->EvCommand(speed);
        for (int i = 0; i < timerTicks; ++i)
        {
            const long before = Updates();
            Timer();
            if (Updates() != before)
                states.push_back(State());
        }
        for (const std::string& play : mixer.Plays())
            states.push_back("sound " + play);
        return states;
    }
};

TEST_F(WatchRunTest, SlowMotionIsTheNormalRunStepForStep)
{
    Open();
    const std::vector<std::string> normal = Roll(CM_PLAY, 150);
    ASSERT_GT(normal.size(), 100u);
    ASSERT_TRUE(normal.back().rfind("sound ", 0) == 0) << "the run is heard";
    for (auto [command, divisor] :
         {std::pair{unsigned(CM_SLOW_HALF), 2}, {unsigned(CM_SLOW_QUARTER), 4}})
    {
        SCOPED_TRACE(divisor);
        EXPECT_EQ(Roll(command, 150 * divisor), normal);
        // The ball rolls on one timer tick in `divisor`, three updates at a time, from the
        // first tick on.
        View()->EvCommand(CM_RESET);
        View()->EvCommand(command);
        EXPECT_TRUE(Frame().QueryCommand(command).Check() == 1);
        for (int i = 0; i < 4 * divisor; ++i)
        {
            const long before = Updates();
            Timer();
            EXPECT_EQ(Updates() - before, i % divisor == 0 ? 3 : 0) << i;
        }
        View()->EvCommand(CM_PLAY);
        EXPECT_EQ(Frame().QueryCommand(command).Check(), 0);
        const long before = Updates();
        Timer();
        EXPECT_EQ(Updates() - before, 3) << "Roll The Ball goes back to the normal speed";
    }
}

TEST_F(WatchRunTest, StepBackShowsTheTickBeforeAndSingleStepRollsOnIntoTheSameRun)
{
    Open();
    app->RouteCommand(CM_STATISTICS);
    StatsDialog* window = app->Statistics();
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().QueryCommand(CM_STEP_BACK).IsEnabled()) << "nothing to go back to";

    // A run of kTicks ticks, its states kept.
    constexpr int kTicks = 120;
    std::vector<std::string> states{State()};
    std::vector<int> messages{window->MessageList()->GetCount()};
    View()->EvCommand(CM_PLAY);
    for (int i = 0; i < kTicks; ++i)
    {
        Timer();
        states.push_back(State());
        messages.push_back(window->MessageList()->GetCount());
    }
    ASSERT_EQ(RunTimeline::TickOf(Doc()->Play()), kTicks);
    ASSERT_GT(messages.back(), 0) << "the run earns bonuses to take back";
    const std::size_t played = mixer.Plays().size();

    EXPECT_TRUE(Frame().QueryCommand(CM_STEP_BACK).IsEnabled());
    View()->EvCommand(CM_STEP_BACK);
    EXPECT_FALSE(Doc()->Play().IsRunning()) << "Step Back halts the ball";
    EXPECT_EQ(State(), states[119]);
    EXPECT_EQ(mixer.Plays().size(), played) << "going back is silent";
    for (int t = 118; t >= 0; t -= 7)
    {
        Doc()->RestoreTick(t);
        ASSERT_EQ(State(), states[std::size_t(t)]) << t;
        EXPECT_EQ(window->MessageList()->GetCount(), messages[std::size_t(t)]) << t;
        EXPECT_EQ(window->GetDlgItemText(IDC_STATS_SCORE),
                  std::to_string((long long)Doc()->TheArenaManager()->GetStats()->ScoreValue()))
            << t;
    }
    // From tick 40, single steps roll on into the run that never went back.
    Doc()->RestoreTick(40);
    for (std::size_t t = 41; t <= 60; ++t)
    {
        View()->EvCommand(CM_SINGLE_STEP);
        ASSERT_EQ(State(), states[t]) << t;
    }
    View()->EvCommand(CM_PLAY);
    for (std::size_t t = 61; t <= 120; ++t)
        Timer();
    EXPECT_EQ(State(), states[120]);
    EXPECT_EQ(window->MessageList()->GetCount(), messages[120]);

    // Back to the reset, then no further.
    Doc()->RestoreTick(1);
    View()->EvCommand(CM_STEP_BACK);
    EXPECT_EQ(State(), states[0]);
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().QueryCommand(CM_STEP_BACK).IsEnabled());
}

TEST_F(WatchRunTest, TheSpeedsAndStepBackHaveTheirOwnKeys)
{
    Open();
    const std::pair<unsigned, const char*> keys[] = {{CM_SLOW_HALF, "Shift+F5"},
                                                     {CM_SLOW_QUARTER, "Ctrl+F5"},
                                                     {CM_STEP_BACK, "Shift+F7"},
                                                     {CM_SINGLE_STEP, "F7"}};
    for (auto [id, key] : keys)
    {
        EXPECT_EQ(Resources::Accelerator(id), key) << id;
        EXPECT_TRUE(Frame().QueryCommand(id).IsEnabled() || id == CM_STEP_BACK) << id;
    }
    // Every accelerator is one command's.
    std::set<std::string> seen;
    for (const auto& [id, k] : Resources::Accelerators())
        EXPECT_TRUE(seen.insert(k).second) << k << " twice";
}
} // namespace
