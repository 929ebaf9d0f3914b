/*
 * Checks the ball's arithmetic: how a position splits into a tile and an offset, how speeds are
 * clamped and slowed, when a contact is reported, and how the ball turns into a tile's frame and
 * back. The debug log is tested at the end. Tiles are 10000 units wide, and most tests build a
 * ball in a known state, make a few calls and compare exact numbers. Contact tests depend on
 * order: the position is stored first, then the ball moves, because a contact can depend on the
 * tile held before the move.
 */
#include "ball/Ball.h"
#include "ball/Debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace
{
// Takes tile, offset and speed in that order, while the constructor wants the speed first;
// swapping the pairs would still compile, as all are numbers.
Ball MakeBall(long tx, long ty, double ox, double oy, double vx, double vy)
{
    return Ball(vx, vy, tx, ty, ox, oy, nullptr);
}
} // namespace

TEST(Ball, UpdatePositionLosesTheFractionOnlyOnChangeOfTile)
{
    // 9990.6 + 20 = 10010.6 crosses into column 4, where the remainder is kept as a whole 10. The
    // row does not change: 100 - 5 = 95.
    Ball b = MakeBall(3, 4, 9990.6, 100, 20.0, -5);
    b.UpdatePosition();
    EXPECT_EQ(b.Tile(), TCoordLong(4, 4));
    EXPECT_EQ(b.OffsetX(), 10);
    EXPECT_EQ(b.OffsetY(), 95);

    Ball c = MakeBall(2, 2, 100.25, 100, 0, 50);
    c.UpdatePosition();
    EXPECT_EQ(c.OffsetX(), 100.25);
}

TEST(Ball, LeavingTheGridAtTheLeftKeepsANegativeOffset)
{
    // 300 - 500 = -200. Division towards zero gives tile 0 with remainder -200, so column 0 also
    // covers positions just left of the grid, and a negative offset is what tells them apart.
    Ball b = MakeBall(0, 2, 300, 5000, -500, 0);
    b.UpdatePosition();
    EXPECT_EQ(b.Tile(), TCoordLong(0, 2));
    EXPECT_EQ(b.OffsetX(), -200);
}

TEST(Ball, SpeedsAreLimited)
{
    // Both paths that write a speed are covered: the constructor here, the setter below. -1297 is
    // one past the limit, so an off-by-one in the clamp would show.
    Ball b = MakeBall(1, 1, 0, 0, 5000, -1297);
    EXPECT_EQ(b.SpeedX(), 1296);
    EXPECT_EQ(b.SpeedY(), -1296);
    b.SpeedY(99999);
    EXPECT_EQ(b.SpeedY(), 1296);
}

TEST(Ball, NoValueMakesTheSpeedOrThePositionUndefined)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Every speed written lies in the range, NaN too.
    for (double v : {nan, -nan, inf, -inf, 1e308, -1e308})
    {
        SCOPED_TRACE(v);
        const double limited = Ball::Limit(v);
        // Also rejects NaN, since a comparison with NaN is false.
        EXPECT_LE(std::fabs(limited), Ball::kSpeedLimit);
        Ball b = MakeBall(1, 1, 0, 0, v, v);
        EXPECT_FALSE(std::isnan(b.SpeedX()));
        EXPECT_FALSE(std::isnan(b.SpeedY()));
    }
    EXPECT_EQ(Ball::Limit(-0.0), 0.0);
    // -0.0 equals 0.0, so the check above cannot tell whether the sign survived; signbit can.
    EXPECT_TRUE(std::signbit(Ball::Limit(-0.0)));
    // Whole units: truncated inside the int range, the lowest int for anything else.
    EXPECT_EQ(Ball::WholeUnits(-12345.9), -12345);
    // The fraction is cut before the range matters: 2147483647.9 still fits, while 2147483648.0 in
    // the loop below does not.
    EXPECT_EQ(Ball::WholeUnits(2147483647.9), 2147483647);
    EXPECT_EQ(Ball::WholeUnits(-2147483648.9), INT32_MIN);
    for (double v : {nan, inf, -inf, 1e308, -1e308, 2147483648.0})
        EXPECT_EQ(Ball::WholeUnits(v), INT32_MIN) << v;
    // An offset no tile can hold moves the ball to a tile of the int range, with a finite
    // offset inside one tile's width; the sanitizers see every conversion on the way.
    for (double v : {nan, inf, -inf, 1e308, -1e308})
    {
        SCOPED_TRACE(v);
        Ball b = MakeBall(3, 4, v, v, 0, 0);
        b.NormalizePosition();
        // The lowest int, -2147483648, splits into tile -214748 and offset -3648.
        EXPECT_EQ(b.Tile(), TCoordLong(INT32_MIN / 10000, INT32_MIN / 10000));
        EXPECT_EQ(b.OffsetX(), INT32_MIN % 10000);
        Ball c = MakeBall(3, 4, v, 500, 0, 0);
        c.NormalizeOnTile(TCoordLong(5, 5));
        EXPECT_TRUE(std::isfinite(c.OffsetX()));
        // The sound axis keeps its place while the other is out of range: row 4 at 500 is 40500,
        // which measured from row 5 is 40500 - 50000 = -9500.
        EXPECT_EQ(c.OffsetY(), -9500);
    }
}

TEST(Ball, FrictionStopsAtZero)
{
    struct
    {
        // Friction larger than the speed must give 0, not a reversed ball: -3 with friction 4
        // would otherwise become 1.
        double speed, friction, expected;
    } cases[] = {{0.5, 1, 0}, {10, 4, 6}, {-10, 4, -6}, {-3, 4, 0}, {4, 4, 0}};
    for (auto& c : cases)
    {
        Ball b = MakeBall(1, 1, 0, 0, c.speed, c.speed);
        b.ApplyFrictionX(c.friction);
        b.ApplyFrictionY(c.friction);
        EXPECT_EQ(b.SpeedX(), c.expected) << c.speed << " f=" << c.friction;
        EXPECT_EQ(b.SpeedY(), c.expected) << c.speed << " f=" << c.friction;
    }
}

TEST(Ball, NewContact)
{
    // A tile no case here can produce, so a call that reports no contact can be seen to leave it
    // alone.
    TCoordLong t(-9, -9);
    Ball still = MakeBall(2, 2, 5000, 0, 0, 0);
    still.StorePosition();
    EXPECT_EQ(still.NewContact(0, t), 0) << "no vertical speed, no contact upward";
    EXPECT_EQ(t, TCoordLong(-9, -9));

    Ball up = MakeBall(3, 5, 5000, 500, 0, -600);
    up.StorePosition();
    up.UpdatePosition(); // from row 5 into row 4
    // The next check is about a ball that has changed rows, so stop if it did not: 500 - 600 =
    // -100 puts it in row 4 at 9900.
    ASSERT_EQ(up.Tile(), TCoordLong(3, 4));
    EXPECT_EQ(up.NewContact(0, t), 1);
    EXPECT_EQ(t, TCoordLong(3, 4)) << "a ball that just entered reports its new tile";

    // Close to the right and top edges and moving towards both, so direction 4 names the cell
    // across the corner, (3, 1).
    Ball diagonal = MakeBall(2, 2, 9500, 500, 10, -10);
    diagonal.StorePosition();
    EXPECT_EQ(diagonal.NewContact(4, t), 1);
    EXPECT_EQ(t, TCoordLong(3, 1));
    EXPECT_EQ(diagonal.NewContact(5, t), 0) << "moving right, not left";
    EXPECT_EQ(diagonal.NewContact(6, t), 0) << "moving up, not down";

    // Moving down and right, but in the middle of the tile: speed alone makes no contact.
    Ball inside = MakeBall(2, 2, 5000, 5000, 10, 10);
    inside.StorePosition();
    EXPECT_EQ(inside.NewContact(2, t), 0);
    EXPECT_EQ(inside.NewContact(1, t), 0);
}

TEST(Ball, ContactsNowAgreeWithNewContact)
{
    // Every direction's NewContact, against what ContactsNow reports at once, for balls
    // near each edge and in the middle, moving every way (NaN and zero among the speeds),
    // in the tile of the update before or just entered from either side.
    const double offsets[] = {0, 999.5, 1000, 5000, 9000, 9000.5, 9999};
    const double speeds[] = {-300, -0.0, 0, 0.5, std::nan("")};
    const int moves[] = {-1, 0, 1};
    int contacts = 0;
    for (double ox : offsets)
        for (double oy : offsets)
            for (double vx : speeds)
                for (double vy : speeds)
                    for (int mx : moves)
                        for (int my : moves)
                        {
                            // Start one step back, store that, then set the tile to (5, 5): the
                            // ball seems to have just moved by (mx, my) while its offset stays as
                            // chosen. Storing after SetTile would erase the move.
                            Ball b = MakeBall(5 - mx, 5 - my, ox, oy, vx, vy);
                            b.StorePosition();
                            b.SetTile({5, 5});
                            const Ball::Contacts k = b.ContactsNow();
                            for (int d = 0; d < 8; ++d)
                            {
                                TCoordLong t(-9, -9);
                                const int hit = b.NewContact(d, t);
                                // Bits 0 to 3 stand for up, right, down and left. A diagonal needs
                                // both of its sides: direction 4, up and right, is 0x1 | 0x2 =
                                // 0x3.
                                static constexpr unsigned kNeeds[8] = {0x1, 0x2, 0x4, 0x8,
                                                                       0x3, 0x9, 0x6, 0xC};
                                const bool held = (k.straight & kNeeds[d]) == kNeeds[d];
                                ASSERT_EQ(hit, held ? 1 : 0)
                                    << "direction " << d << " at " << ox << ", " << oy << " speed "
                                    << vx << ", " << vy << " moved " << mx << ", " << my;
                                if (!hit)
                                    continue;
                                ++contacts;
                                // A diagonal contact takes its column from the horizontal contact
                                // and its row from the vertical one.
                                const TCoordLong expected =
                                    d == 0 || d == 2   ? k.vertical
                                    : d == 1 || d == 3 ? k.horizontal
                                                       : TCoordLong(k.horizontal.x, k.vertical.y);
                                ASSERT_EQ(t, expected) << "direction " << d;
                            }
                        }
    // Guards against a run in which both sides agree merely because nothing ever touches.
    EXPECT_GT(contacts, 1000);
}

TEST(BallDeathTest, BadDirectionAndOrientation)
{
    Ball b = MakeBall(2, 2, 5000, 5000, 10, 10);
    TCoordLong t;
    // Directions run from 0 to 7 and orientations from 0 to 3, so these are the nearest bad
    // values. The line number is left open so that edits to the sources do not break the test.
    EXPECT_DEATH(b.NewContact(8, t), "file BALL \\(ball/Ball\\.cpp\\), line [0-9]+");
    EXPECT_DEATH(b.Rotate(4, t), "file BALL \\(ball/Ball\\.h\\), line [0-9]+");
    EXPECT_DEATH(b.UnRotate(-1, t), "file BALL \\(ball/Ball\\.h\\), line [0-9]+");
}

TEST(Ball, RotateIntoATileFrameAndBack)
{
    TCoordLong t(4, 4);
    // Orientation 1 maps (x, y) to (y, 10000 - x), so (7000, 5000) becomes (5000, 3000); speed
    // (10, 0) turns the same way into (0, -10).
    Ball b = MakeBall(4, 4, 7000, 5000, 10, 0);
    b.Rotate(1, t);
    EXPECT_EQ(b.Tile(), t);
    EXPECT_EQ(b.OffsetX(), 5000);
    EXPECT_EQ(b.OffsetY(), 3000);
    EXPECT_EQ(b.SpeedX(), 0);
    EXPECT_EQ(b.SpeedY(), -10);
    b.UnRotate(1, t);
    EXPECT_EQ(b.OffsetX(), 7000);
    EXPECT_EQ(b.OffsetY(), 5000);
    EXPECT_EQ(b.SpeedX(), 10);
    EXPECT_EQ(b.SpeedY(), 0);

    Ball f = MakeBall(4, 4, 7000.5, 5000.25, 1, 2);
    f.Rotate(0, t);
    EXPECT_EQ(f.OffsetX(), 7000.5) << "orientation 0 touches nothing";
    // Any real turn works in whole units, so the fractions do not come back: 7000.5 returns as
    // 7000.
    f.Rotate(2, t);
    f.UnRotate(2, t);
    EXPECT_EQ(f.OffsetX(), 7000);
    EXPECT_EQ(f.OffsetY(), 5000);
}

TEST(Ball, RotateAContactFromANeighbour)
{
    // A ball in the cell above tile (4, 4) turned into the frame of that tile at orientation 1
    // (its top side faces right): the ball lands in the cell to the left of it.
    TCoordLong t(4, 4);
    // Seen from tile (4, 4) the ball is at (5000, -500). Turned, that is (-500, 5000), which is
    // column 3 at offset 9500.
    Ball b = MakeBall(4, 3, 5000, 9500, 0, 100);
    b.Rotate(1, t);
    EXPECT_EQ(b.Tile(), TCoordLong(3, 4));
    EXPECT_EQ(b.OffsetX(), 9500);
    EXPECT_EQ(b.OffsetY(), 5000);
    EXPECT_EQ(b.SpeedX(), 100);
    b.UnRotate(1, t);
    EXPECT_EQ(b.Tile(), TCoordLong(4, 3));
    EXPECT_EQ(b.OffsetY(), 9500);
}

TEST(Debug, WritesOnlyWhileOnAndAppends)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "quorvin-debug-test";
    fs::create_directories(dir);
    // The log is opened by a relative name, so the working directory decides where it lands. It is
    // process-wide and must be restored before the folder is removed.
    fs::path old = fs::current_path();
    fs::current_path(dir);
    fs::remove("debug.txt");

    bugOff();
    bug("off", "x");
    EXPECT_FALSE(fs::exists("debug.txt"));

    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // log appends to it.
        std::ofstream("debug.txt") << "earlier\n";
    }
    bugOn();
    bug("one", "1");
    bug("two", 2.5f);
    Ball b = MakeBall(3, 4, 5000.7, 250.2, 0, 0);
    b.BugMe("title");
    bugOff();

    std::ifstream in("debug.txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // rfind with position 0 tests for a prefix: the earlier text must still come first.
    EXPECT_EQ(text.rfind("earlier\none 1\ntwo 2.500000\n---- Ball Info ---- title\n", 0), 0u);
    // Offsets are printed without their fraction: 5000.7 as 5000 and 250.2 as 250.
    EXPECT_NE(text.find("Offset X, Y     =  5000, 250\n"), std::string::npos);
    EXPECT_NE(text.find("Tile X, Y       =  3, 4\n"), std::string::npos);
    fs::current_path(old);
    fs::remove_all(dir);
}
