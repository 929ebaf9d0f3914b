/*
 * Checks how distance, speed, falls, catches and rotations become figures, bonus messages and a
 * score. Most tests act on the statistics of a small arena, whose view and mixer record the
 * messages and sounds. Distances are in units of which 10000 make one tile, and one call of Speed
 * stands for one update: it adds to the distance and counts time. The last test needs no arena and
 * compares the quick update with the full rule on a long run of random events.
 */
#include "ArenaFixture.h"

#include "ball/QVFuncs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

class StatsTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so no figures or messages carry over
    // from one to the next.
    StatsTest() { fx.Build({"# # #", "# S0 #", "# # #"}); }

    Stats& stats() { return fx.StatsOf(); }
    std::vector<std::string>& messages() { return fx.host.view.messages; }

    ArenaFixture fx;
};

TEST_F(StatsTest, ResetClearsTextsAndDirtiesEveryField)
{
    // Speed raises the distance flag and reading the text lowers it again, so the check below
    // proves that Reset itself raised it.
    stats().Speed(500);
    (void)stats().Distance();
    stats().Reset();
    EXPECT_TRUE(stats().itsDistanceChanged && stats().itsSpeedChanged && stats().itsTimeChanged &&
                stats().itsScoreChanged && stats().itsBonusChanged &&
                stats().itsMultiplierChanged && stats().itsMaxRotationsChanged &&
                stats().itsCatchesChanged && stats().itsMaxFreeFallChanged);
    EXPECT_EQ(stats().MultiplierValue(), 0);
    // Even an update without movement counts: it lifts the multiplier from 0 to 1 and the time to
    // 1.
    stats().Speed(0);
    EXPECT_EQ(stats().MultiplierValue(), 1);
    EXPECT_EQ(stats().TimeValue(), 1);
}

TEST_F(StatsTest, DistanceTimeAndMultiplier)
{
    // 1000 updates of 100 units make 100000 units, which is 10 tiles and still in the first band
    // of 100 tiles.
    for (int i = 0; i < 1000; ++i)
        stats().Speed(100);
    EXPECT_STREQ(stats().Distance(), "10");
    EXPECT_STREQ(stats().Time(), "18");
    EXPECT_EQ(stats().MultiplierValue(), 1);
    EXPECT_FALSE(stats().itsDistanceChanged) << "reading the text clears its flag";
    // The total is now 1100000 units or 110 tiles, and 110 / 100 + 1 gives multiplier 2.
    for (int i = 0; i < 10000; ++i)
        stats().Speed(100);
    EXPECT_EQ(stats().MultiplierValue(), 2);
}

TEST_F(StatsTest, SpeedText)
{
    stats().Speed(1296);
    EXPECT_STREQ(stats().Speed(), "   7.00");
    stats().Speed(0);
    EXPECT_STREQ(stats().Speed(), "   0.00");
}

TEST_F(StatsTest, TroughCatches)
{
    // A fall must be longer than 4000 units to count, and the bonus is 5 for each tile begun:
    // 11001 units reach into the second tile and give 10. The second case has the distance of the
    // first but no sideways speed, so it is no catch.
    struct
    {
        int freeFall;
        double vx, vy;
        bool catches;
        const char* line;
        long bonus;
    } cases[] = {
        {4001, 100, 100, true, "Catch Bonus: 1 x 5", 5},
        {4001, 0, 500, false, nullptr, 0},
        {11001, 10, 500, true, "Catch Bonus: 2 x 5", 10},
        {25000, 100, 120, true, "Catch Bonus: 3 x 5", 15},
        {4000, 100, 100, false, nullptr, 0},
    };
    Ball& ball = fx.BallOf();
    for (auto& c : cases)
    {
        stats().Reset();
        messages().clear();
        fx.mix.calls.clear();
        // The fall is measured from the distance at this call, so it must come after Reset and
        // before the new distance is set.
        stats().EventStartFreeFall(&ball);
        stats().Distance(c.freeFall);
        ball.SetSpeed(c.vx, c.vy);
        stats().EventTroughCatch(&ball);
        EXPECT_EQ(stats().CatchesValue(), c.catches ? 1 : 0) << c.freeFall;
        EXPECT_EQ(stats().BonusValue(), c.bonus) << c.freeFall;
        if (c.line)
        {
            EXPECT_EQ(messages(), std::vector<std::string>{c.line});
            EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"BELL.WAV 2"});
        }
        else
            EXPECT_TRUE(messages().empty());
    }

    // Speeds that earned a catch in the first case earn nothing here, as the fall has been ended.
    stats().Reset();
    stats().EventEndFreeFall();
    ball.SetSpeed(100, 100);
    stats().EventTroughCatch(&ball);
    EXPECT_EQ(stats().CatchesValue(), 0) << "no free fall in progress, no catch";
}

TEST_F(StatsTest, RotationEvents)
{
    // A single rotation raises the maximum but brings no bonus; the bonus starts with the second.
    stats().EventTileRotate(1);
    EXPECT_EQ(stats().BonusValue(), 0);
    EXPECT_EQ(stats().MaxRotationsValue(), 1);
    EXPECT_TRUE(messages().empty());
    stats().EventTileRotate(2);
    EXPECT_EQ(messages(), std::vector<std::string>{"Rotation Bonus: 1"});
    EXPECT_EQ(stats().BonusValue(), 1);
    EXPECT_EQ(stats().MaxRotationsValue(), 2);
}

TEST(StatsDeathTest, ZeroRotationCountIsAProgrammingError)
{
    ArenaFixture fx;
    fx.Build({"# # #", "# S0 #", "# # #"});
    // The statement runs in a child process, whose error output must match the pattern. The line
    // number is left open so that edits to the source do not break the test.
    EXPECT_DEATH(fx.StatsOf().EventTileRotate(0),
                 "rotationCount, file STATS \\(scoring/Stats\\.cpp\\), line [0-9]+");
}

TEST_F(StatsTest, FinishBonusesAndScore)
{
    // 34999 units count as 3 whole tiles, so the finish adds 3 x 50 and 0 x 10 to the bonus of 20;
    // 170 times the multiplier 2 is 340.
    stats().Bonus(20);
    stats().Multiplier(2);
    stats().MaxFreeFallDistance(34999);
    stats().EventSuccessfulFinish();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Max Free-fall Bonus: 3 x 50",
                                                    "Max Rotations Bonus: 0 x 10"}));
    EXPECT_EQ(stats().ScoreValue(), 340);
    EXPECT_STREQ(stats().Score(), "340");
    EXPECT_EQ(fx.mix.Plays().back(), "FINISH.WAV 0");
}

TEST_F(StatsTest, LongestFreeFallIsKept)
{
    Ball& ball = fx.BallOf();
    stats().EventStartFreeFall(&ball);
    for (int i = 0; i < 30; ++i)
        stats().Speed(1000);
    // The first fall covered 30 x 1000 units. The second reaches only 10000 and must not replace
    // it.
    stats().EventStartFreeFall(&ball); // a bounce starts a new fall
    for (int i = 0; i < 10; ++i)
        stats().Speed(1000);
    stats().EventEndFreeFall();
    EXPECT_EQ(stats().MaxFreeFallValue(), 30000);
    EXPECT_STREQ(stats().MaxFreeFallDistance(), "3");
    EXPECT_EQ(stats().CurrentFreeFallDistance(), 0);
}

TEST(StatsMultiplier, WholeDistancesGiveWhatTheDivisionsInTilesGive)
{
    // The quick integer path must agree with the divisions at and around every boundary.
    for (long long k : {0LL, 1LL, 2LL, 7LL, 123LL, 99999LL, 2147LL * 1000LL})
        for (long long d : {k * 1000000 - 1, k * 1000000, k * 1000000 + 1, k * 1000000 + 999999})
        {
            // Only k = 0 with one unit less gives a negative distance; that side is checked
            // separately below.
            if (d < 0)
                continue;
            // At k = 2, 1999999 units are just under 200 tiles and give 2, while 2000000 give 3.
            long expected =
                long(std::int32_t(QVFuncs::OffsetUnitsToTileUnits((long double)d) / 100 + 1));
            EXPECT_EQ(Stats::MultiplierFor(d), expected) << d;
            EXPECT_EQ(Stats::MultiplierInTiles((long double)d), expected) << d;
        }
    EXPECT_EQ(Stats::MultiplierInTiles(2500000.5L), 3);
    // One unit below zero, the divisions give slightly less than 1, which is cut to 0, whereas
    // whole-number division would give 1.
    EXPECT_EQ(Stats::MultiplierFor(-1), Stats::MultiplierInTiles(-1.0L))
        << "outside the exact range the divisions decide";
}

TEST_F(StatsTest, FreeFallBeyondThirtyTwoBitsIsTheLowestThirtyTwoBitNumber)
{
    stats().EventStartFreeFall(&fx.BallOf());
    stats().Distance(std::int64_t(INT32_MAX));
    EXPECT_EQ(stats().CurrentFreeFallDistance(), INT32_MAX);
    // The sum is made in 64 bits, as adding 1 to INT32_MAX in an int would overflow before the
    // call.
    stats().Distance(std::int64_t(INT32_MAX) + 1);
    EXPECT_EQ(stats().CurrentFreeFallDistance(), INT32_MIN);
    EXPECT_EQ(stats().MaxFreeFallValue(), INT32_MAX) << "a longest fall is kept";
}

// An update's statistics take a quick path while the distance stays where nothing else
// changes. A twin given the whole rule instead (Distance and Time) agrees after every event:
// across the multiplier's bands and the end of the exact distances, new longest falls,
// falls past the 32-bit range, a longest fall set from outside (negative too), falls ended,
// begun again and reset, distances set from outside, flags read and cleared.
TEST(StatsQuietWindow, AnUpdateIsTheWholeRule)
{
    Stats quick(nullptr, nullptr);
    Stats whole(nullptr, nullptr);
    // The fixed seed repeats the same events on every run with the same library, so a reported
    // event number can be reached again.
    std::mt19937_64 random(20270101);
    std::uniform_int_distribution<int> event(0, 99);
    std::uniform_int_distribution<long> speed(0, 1833);
    std::uniform_int_distribution<long> leap(0, 3000000000L);
    std::uniform_int_distribution<long> longest(-100, 60000);
    std::uniform_int_distribution<std::int64_t> place(-5000000, std::int64_t(1) << 40);
    auto both = [&](auto&& f)
    {
        f(quick);
        f(whole);
    };
    for (int i = 0; i < 300000; ++i)
    {
        // Of 100 numbers, 80 are updates, and the rest start, end or reset falls, set values or
        // read texts.
        const int e = event(random);
        if (e < 80)
        {
            // A leap can exceed 2147483647, so a single update may carry a fall past the 32-bit
            // range; 0 tests an update at rest.
            const long s = e < 2 ? leap(random) : e < 6 ? 0 : speed(random);
            quick.Speed(s);
            whole.Distance(whole.DistanceValue() + s);
            whole.Time(whole.TimeValue() + 1);
        }
        else if (e < 86)
            both([](Stats& st) { st.EventStartFreeFall(nullptr); });
        else if (e < 89)
            both([](Stats& st) { st.EventEndFreeFall(); });
        else if (e < 91)
            both([](Stats& st) { st.ResetFreeFallDistance(); });
        else if (e < 93)
        {
            // Drawn once outside the lambda, because drawing inside it would give the twins
            // different values.
            const long m = longest(random);
            both([m](Stats& st) { st.MaxFreeFallDistance(m); });
        }
        else if (e < 95)
        {
            // Now and then just below the end of the exact distances.
            const std::int64_t d =
                e == 93 && i % 2 ? (std::int64_t(1) << 53) - speed(random) : place(random);
            both([d](Stats& st) { st.Distance(d); });
        }
        else
            both(
                [](Stats& st)
                {
                    (void)st.Distance();
                    (void)st.Multiplier();
                    (void)st.MaxFreeFallDistance();
                    (void)st.Time();
                });
        // Stops at the first difference, since twins that have parted would go on failing at later
        // events.
        ASSERT_EQ(quick.DistanceValue(), whole.DistanceValue()) << "event " << i;
        ASSERT_EQ(quick.MultiplierValue(), whole.MultiplierValue()) << "event " << i;
        ASSERT_EQ(quick.MaxFreeFallValue(), whole.MaxFreeFallValue()) << "event " << i;
        ASSERT_EQ(quick.CurrentFreeFallDistance(), whole.CurrentFreeFallDistance()) << i;
        ASSERT_EQ(quick.TimeValue(), whole.TimeValue()) << "event " << i;
        ASSERT_EQ(quick.itsDistanceChanged, whole.itsDistanceChanged) << "event " << i;
        ASSERT_EQ(quick.itsMultiplierChanged, whole.itsMultiplierChanged) << "event " << i;
        ASSERT_EQ(quick.itsMaxFreeFallChanged, whole.itsMaxFreeFallChanged) << "event " << i;
        ASSERT_EQ(quick.itsTimeChanged, whole.itsTimeChanged) << "event " << i;
    }
}
