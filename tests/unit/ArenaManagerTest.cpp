#include "ArenaFixture.h"

#include "tiles/EmptyTile.h"
#include "tiles/StartTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(ArenaManager, NewArena)
{
    ArenaFixture fx;
    ArenaManager m(13, 9, &fx.sound, &fx.host);
    Arena& a = *m.GetArena();
    ASSERT_EQ(a.Width(), 13);
    ASSERT_EQ(a.Height(), 9);
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 9; ++y)
        {
            bool border = x == 0 || y == 0 || x == 12 || y == 8;
            int expected = (x == 12 && y == 1) ? kStartTile : (border ? kBlockTile : kEmptyTile);
            EXPECT_EQ(a.GetTile(x, y)->Type(), expected) << x << "," << y;
        }
    Tile* start = m.GetStartTile();
    ASSERT_EQ(start, a.GetTile(12, 1));
    EXPECT_EQ(start->CurrentOrientation(), 3);
    EXPECT_EQ(start->StartOrientation(), 3);
    EXPECT_EQ(m.GetBall()->Tile(), TCoordLong(12, 1));
    EXPECT_EQ(m.GetBall()->Speed(), TCoord(0, 0));
    // In the frame of a start tile facing left, (5000, 1000) is 1000 units in from the left.
    EXPECT_EQ(m.GetBall()->Offset(), TCoord(1000, 5000));
    EXPECT_EQ(m.GravityOn(), 1);
    EXPECT_EQ(m.CurrentTileType(), kEmptyTile);
    EXPECT_FALSE(m.IsRunning());
    EXPECT_EQ(fx.host.pressed, std::vector<int>{300});
    EXPECT_EQ(fx.host.view.pItsStats, m.GetStats());
}

TEST(ArenaManager, SmallArenasGetTheirStartTileAtTheRightEdge)
{
    struct
    {
        int w, h;
        TCoordLong start;
    } cases[] = {{12, 9, {11, 1}}, {13, 1, {12, 0}}, {1, 1, {0, 0}}, {3, 2, {2, 1}}};
    for (auto& c : cases)
    {
        ArenaFixture fx;
        ArenaManager m(c.w, c.h, &fx.sound, nullptr);
        Tile* start = m.GetStartTile();
        ASSERT_NE(start, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(start->ArenaPosition(), c.start) << c.w << "x" << c.h;
        EXPECT_EQ(start->CurrentOrientation(), 3);
        EXPECT_EQ(m.GetBall()->Tile(), c.start);
    }
}

TEST(ArenaManager, UpdatesPerTick)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({"# # # #", "# . . #", "# . . #", "# S0 # #"});
    // Count updates by the time the statistics were given.
    m.Start();
    fx.useHost = false;
    // Ticks draw the ball; updates themselves are what is counted here.
    for (int tick = 0; tick < 2; ++tick)
        for (int i = 0; i < m.UpdatesPerTick(); ++i)
            fx.Update();
    EXPECT_EQ(fx.StatsOf().TimeValue(), 6);
    m.Reset();
    m.FastForward();
    EXPECT_EQ(m.UpdatesPerTick(), 45);
}

TEST(ArenaManager, GravityAcceleratesUntilTheLimit)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({"# # #", "# S0 #", "# # #"});
    Ball& b = fx.BallOf();
    b.SetSpeed(0, 0);
    m.ApplyGravity();
    EXPECT_EQ(b.SpeedY(), 6);
    b.SpeedY(1293);
    m.ApplyGravity();
    EXPECT_EQ(b.SpeedY(), 1296);
    b.SpeedX(-0.0);
    m.ApplyGravity();
    EXPECT_FALSE(std::signbit(b.SpeedX())) << "-0 + 0 is +0";
    m.GravityOn(0);
    b.SetSpeed(0, 0);
    m.ApplyGravity();
    EXPECT_EQ(b.Speed(), TCoord(0, 0));
}

TEST(ArenaManager, ContactsComeInTheirFixedOrder)
{
    // A ball moving up and left in the corner of a 3 x 3 hollow: up, then left, then the
    // corner, each seeing the ball as the one before left it.
    ArenaFixture fx;
    ArenaManager& m = fx.Build({"# # # #", "# . . #", "# . S0 #", "# # # #"});
    Ball& b = fx.BallOf();
    b.SetTile({1, 1});
    b.SetOffset(900, 900);
    b.SetSpeed(-100, -100);
    b.StorePosition();
    m.GravityOn(0);
    TCoordLong pos;
    ASSERT_TRUE(b.NewContact(0, pos));
    m.ProcessBall();
    // Up: y 800 -> 1200 (2000 - y), vy -> 80 -> 76, vx -> -96.
    // Left (x 800 -> 1200), vx -> 96 -> 76.8 -> 72.8, vy -> 72.
    // The corner (5: up-left) no longer applies: the ball now moves down and right.
    EXPECT_EQ(b.Offset(), TCoord(1200, 1200));
    EXPECT_DOUBLE_EQ(b.SpeedX(), 72.8);
    EXPECT_EQ(b.SpeedY(), 72);
}

/// An empty tile that records when the ball leaves and enters it.
class RecordingTile : public EmptyTile
{
public:
    RecordingTile(ArenaManager* m, QV_Sound* s, std::vector<std::string>& log, std::string name)
        : EmptyTile(m, s), itsLog(log), itsName(std::move(name))
    {
    }
    void BallExit() override { itsLog.push_back("exit " + itsName); }
    void BallEntry() override { itsLog.push_back("entry " + itsName); }

private:
    std::vector<std::string>& itsLog;
    std::string itsName;
};

TEST(ArenaManager, ExitComesBeforeEntryInTheSameUpdate)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({"# # # #", "# . . #", "# S0 # #", "# # # #"});
    std::vector<std::string> log;
    m.AddTile(1, 1, new RecordingTile(&m, &fx.sound, log, "a"));
    m.AddTile(2, 1, new RecordingTile(&m, &fx.sound, log, "b"));
    m.GravityOn(0);
    Ball& b = fx.BallOf();
    b.SetTile({1, 1});
    b.SetOffset(5000, 5000);
    b.SetSpeed(1000, 0);
    for (int i = 0; i < 5; ++i)
    {
        m.ProcessBall();
        if (!log.empty())
            break;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "entry b"}));
}

TEST(ArenaManager, ABallThatLeavesTheGridStopsButTimeGoesOn)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({". . .", ". S0 .", ". . ."});
    m.GravityOn(0);
    Ball& b = fx.BallOf();
    b.SetTile({0, 1});
    b.SetOffset(500, 5000);
    b.SetSpeed(-1000, 0);
    m.Start();
    // Totals down to -9999 keep tile 0 with a negative offset; beyond, the ball is out.
    for (int i = 0; i < 20; ++i)
        fx.Update();
    EXPECT_EQ(b.Tile(), TCoordLong(-1, 1));
    TCoord where = b.Offset();
    for (int i = 0; i < 10; ++i)
        fx.Update();
    EXPECT_EQ(b.Offset(), where);
    EXPECT_TRUE(m.IsRunning());
    EXPECT_EQ(fx.StatsOf().TimeValue(), 30);
}

TEST(ArenaManager, OneStartAndOneFinish)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({"# # # # #", "# S0 . F0 #", "# . . . #", "# # # # #"});
    m.AddTile(2, 2, m.NewTile(kStartTile));
    m.SpecialProcessing({2, 2}, fx.dc);
    EXPECT_EQ(fx.At(1, 1)->Type(), kBlockTile) << "the old start became a block";
    EXPECT_EQ(fx.At(3, 1)->Type(), kFinishTile) << "a new start leaves the finish alone";
    m.AddTile(2, 1, m.NewTile(kFinishTile));
    m.SpecialProcessing({2, 1}, fx.dc);
    EXPECT_EQ(fx.At(3, 1)->Type(), kBlockTile);
    EXPECT_EQ(fx.At(2, 2)->Type(), kStartTile);
    EXPECT_EQ(m.GetStartTile(), fx.At(2, 2));
}

TEST(Arena, OutsideTheGrid)
{
    ArenaFixture fx;
    Arena a(4, 3);
    EXPECT_EQ(a.GetTile(-1, 0), nullptr);
    EXPECT_EQ(a.GetTile(4, 0), nullptr);
    EXPECT_EQ(a.GetTile(0, 3), nullptr);
    EXPECT_TRUE(fx.boxes.boxes.empty()) << "GetTile asks nothing";
    EXPECT_EQ(a.FindIndex(3, 2), 11);
    a.AddTile(4, 0, new EmptyTile(nullptr, &fx.sound));
    ASSERT_EQ(fx.boxes.boxes.size(), 1u);
    EXPECT_EQ(fx.boxes.boxes[0].text, "Illegal Tile Position specified in Arena::FindIndex");
    EXPECT_EQ(fx.boxes.boxes[0].caption, "Hey!");
}

TEST(ArenaDeathTest, DimensionsMustBePositive)
{
    EXPECT_DEATH(Arena(0, 3),
                 "Assertion failed: 0, file ARENA \\(arena/Arena\\.cpp\\), line [0-9]+");
}

// A whole run: the start tile launches the ball to the right, it bounces off the blocks,
// rolls along the floor and drops into the finish tile; the statistics score it and the run
// stops.
TEST(ArenaManager, AWholeRunFromStartToFinish)
{
    ArenaFixture fx;
    ArenaManager& m = fx.Build({
        "# # # # # # #",
        "# S1 . . . . #",
        "# . . . . . #",
        "# . . . . . #",
        "# # # # F0 # #",
    });
    std::vector<std::string> trace = fx.Roll(20000);
    ASSERT_FALSE(m.IsRunning()) << "the ball never finished; last: " << trace.back();
    EXPECT_EQ(fx.BallOf().Tile(), TCoordLong(4, 4));
    EXPECT_EQ(fx.BallOf().Offset(), TCoord(5000, 5000));

    std::vector<std::string> plays = fx.mix.Plays();
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.front(), "START.WAV 3") << "the launch is the first sound";
    EXPECT_EQ(plays.back(), "FINISH.WAV 0");
    EXPECT_NE(std::find(plays.begin(), plays.end(), "BLOCKBNC.WAV 0"), plays.end());

    // Launched in the fourth update, after two held ones.
    EXPECT_EQ(trace[3].substr(0, 4), "U 4 ");
    EXPECT_NE(trace[3].find(" 370 "), std::string::npos) << trace[3];

    Stats& s = fx.StatsOf();
    const std::vector<std::string>& lines = fx.host.view.messages;
    ASSERT_GE(lines.size(), 2u);
    long n = long(s.MaxFreeFallValue() / 10000);
    EXPECT_EQ(lines[lines.size() - 2], "Max Free-fall Bonus: " + std::to_string(n) + " x 50");
    EXPECT_EQ(lines.back(), "Max Rotations Bonus: 0 x 10");
    EXPECT_EQ(s.ScoreValue(), (long double)s.BonusValue() * s.MultiplierValue());
    EXPECT_GE(s.MultiplierValue(), 1);
}
