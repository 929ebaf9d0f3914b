// The soak's checks, each shown failing on a ball or statistics broken by hand, and the
// figure it keeps of the ball's strays outside its tile.

#include "SoakCheck.h"

#include "ArenaFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Five cells by three with # all round: columns 0 to 4, rows 0 to 2. The open cell in the middle
// is (2, 1).
const std::vector<std::string> kWalled = {"# # # # #", "# S0 . F0 #", "# # # # #"};

struct BrokenCase
{
    const char* name;
    bool walled;
    // Run once on a freshly built arena, before the single check.
    std::function<void(Ball&, Stats&)> breakIt;
    const char* expected; ///< part of the report; empty when the guarantees still hold
};

TEST(SoakCheckTest, ReportsEachBrokenGuaranteeAndOnlyThose)
{
    const BrokenCase cases[] = {
        {"sound ball", true, [](Ball&, Stats&) {}, ""},
        {"offset NaN", true, [](Ball& b, Stats&) { b.OffsetY(NAN); }, "not finite"},
        {"speed NaN", true, [](Ball& b, Stats&) { b.SetLimitedSpeedX(NAN); }, "not finite"},
        {"stored offset NaN", true,
         [](Ball& b, Stats&)
         {
             // Only the stored copy stays NaN: the current offset is made finite again, so the
             // check must look at both.
             b.OffsetX(NAN);
             b.StorePosition();
             b.OffsetX(5000);
         },
         "not finite"},
        {"score NaN", true, [](Ball&, Stats& s) { s.Score(NAN); }, "the score is not finite"},
        {"score infinite", true, [](Ball&, Stats& s) { s.Score(INFINITY); },
         "the score is not finite"},
        {"off a walled grid", true,
         [](Ball& b, Stats&) {
             b.SetTile({-1, 1});
         },
         "left a walled grid of 5 x 3: tile (-1, 1)"},
        {"below a walled grid", true,
         [](Ball& b, Stats&) {
             // Row 3 is the first one below the grid.
             b.SetTile({2, 3});
         },
         "left a walled grid"},
        {"off an open grid", false,
         [](Ball& b, Stats&) {
             // Column 5 is just past the right edge. The arena is the same walled one; only the
             // flag given to the check calls it open.
             b.SetTile({5, 1});
         },
         ""},
        {"more than a tile out", true, [](Ball& b, Stats&) { b.OffsetX(-10372); }, ""},
    };
    for (const BrokenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        ArenaManager& manager = f.Build(kWalled);
        c.breakIt(f.BallOf(), f.StatsOf());
        SoakCheck check;
        const std::string why = check.AfterUpdate(manager, c.walled, 0);
        // An empty text is found in every string, so the cases that expect no report need an exact
        // comparison.
        if (*c.expected)
            EXPECT_NE(why.find(c.expected), std::string::npos) << why;
        else
            EXPECT_EQ(why, "");
    }
}

TEST(SoakCheckTest, KeepsTheFarthestStrayInsideTheGridWithItsRun)
{
    ArenaFixture f;
    ArenaManager& manager = f.Build(kWalled);
    Ball& ball = f.BallOf();
    SoakCheck check;
    EXPECT_EQ(check.ExcursionUnits(), 0);
    EXPECT_EQ(check.ExcursionWhere(), "");

    ball.SetTile({2, 1});
    // Counts as 10372 units, the distance below 0. The 10400 of the next update is a bigger number
    // but is measured from the tile's far edge, so it is the smaller stray.
    ball.SetOffset(-10372, 4578);
    EXPECT_EQ(check.AfterUpdate(manager, true, 7), "");
    ball.SetOffset(5000, 10400); // nearer: the farthest stays
    EXPECT_EQ(check.AfterUpdate(manager, true, 8), "");
    // Leaving over the left edge of an open grid is not a stray.
    ball.SetTile({0, 1});
    // If this counted, 20000 would replace the 10372 expected below.
    ball.SetOffset(-20000, 5000);
    EXPECT_EQ(check.AfterUpdate(manager, false, 9), "");

    EXPECT_EQ(check.ExcursionUnits(), 10372);
    // Finding the text at position 0 means the report starts with it; whatever follows the offsets
    // is left open.
    EXPECT_EQ(check.ExcursionWhere().rfind(
                  "run 7, tile (2, 1) type 2 orientation 0, offsets -10372.0 4578.0", 0),
              0u)
        << check.ExcursionWhere();
}
} // namespace
