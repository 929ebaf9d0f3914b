/*
 * Checks the daily challenge without a window: dates are read, written back and mapped to
 * weekdays, the bands of neighbouring weekdays are compared, and one Monday is built and proved.
 * In the build test each step feeds the next: the parsed date is built, the solution found is
 * played again, and the text is read back.
 */
#include "play/DailyChallenge.h"
#include "play/PlaySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DailyChallengeTest, DatesAreReadStrictlyAndWeekdaysCounted)
{
    struct Case
    {
        const char* text;
        bool ok;
        int weekday;
    };
    // Weekdays count from Monday as 0, so 2027-01-04 gives 0 and 2027-01-10 gives 6. Years run
    // from 2000 to 2999, and 2100 is no leap year though 2000 is.
    const std::vector<Case> cases = {
        {"2027-01-04", true, 0},  {"2027-01-10", true, 6},  {"2000-01-01", true, 5},
        {"2024-02-29", true, 3},  {"2000-02-29", true, 1},  {"2999-12-31", true, 1},
        {"2100-02-29", false, 0}, {"2027-02-29", false, 0}, {"2027-04-31", false, 0},
        {"2027-13-01", false, 0}, {"2027-00-10", false, 0}, {"1999-12-31", false, 0},
        {"3000-01-01", false, 0}, {"2027-1-04", false, 0},  {"2027-01-04x", false, 0},
        {"2027/01/04", false, 0}, {"+027-01-04", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases)
    {
        DailyChallenge::Date date;
        std::string why;
        EXPECT_EQ(DailyChallenge::ParseDate(c.text, date, why), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(DailyChallenge::DateText(date), c.text);
            EXPECT_EQ(DailyChallenge::Weekday(date), c.weekday) << c.text;
        }
        else
            EXPECT_FALSE(why.empty()) << c.text;
    }
    // The bands rise from Monday to Sunday.
    for (int day = 1; day < 7; ++day)
    {
        double low0, high0, low1, high1;
        DailyChallenge::Band(day - 1, low0, high0);
        DailyChallenge::Band(day, low1, high1);
        EXPECT_LT(low0, low1);
        EXPECT_LT(high0, high1);
        EXPECT_LT(low1, high1);
    }
}

TEST(DailyChallengeTest, AMondayIsBuiltInItsBandTheSameTwiceAndProved)
{
    DailyChallenge::Date date;
    std::string why;
    ASSERT_TRUE(DailyChallenge::ParseDate("2027-01-04", date, why));
    Challenge a, b;
    DailyChallenge::Report report;
    ASSERT_TRUE(DailyChallenge::Build(date, 1, a, why, &report)) << why;
    // The second argument is 1 above and 3 here, so equal text shows that it has no effect on the
    // result.
    ASSERT_TRUE(DailyChallenge::Build(date, 3, b, why)) << why;
    EXPECT_EQ(a.Format(), b.Format()) << "the date alone decides the bytes";
    EXPECT_GE(report.bits, report.lowBits);
    // The band is half open: its low end belongs to it, its high end does not.
    EXPECT_LT(report.bits, report.highBits);
    EXPECT_EQ(a.hints.Count(), 3);
    ChallengeResult proof;
    ASSERT_TRUE(PlaySession::Prove(a, a.solution, proof, why)) << why;
    EXPECT_EQ(proof.stars, 3);
    EXPECT_EQ(proof.score, a.threeStarScore) << "three stars at the best score there is";
    Challenge read;
    ASSERT_TRUE(Challenge::Read(a.Format(), read, why)) << why;
    EXPECT_EQ(read.Format(), a.Format());
}
