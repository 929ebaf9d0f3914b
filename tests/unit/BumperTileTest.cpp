/*
 * Drives a bumper tile through direct contact calls and timer ticks, and checks what happens to
 * the ball, the sounds, the light and the drawing. The contact tests share a fixture that puts one
 * bumper into an arena and records the sounds played and the message boxes raised; a table gives
 * the ball's state before and after each contact. The light tests build a small walled arena
 * instead and need picture files beside the program, so they skip when one cannot be opened. There
 * a contact marks the bumper as hit, the next tick turns that mark into light, and a later drawing
 * pass puts it on screen.
 */
#include "tiles/BumperTile.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/TileRecord.h"

#include "platform/TBitmap.h"
#include "platform/TDC.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// One contact and its outcome. In "Top" the downward 300 is reversed, the kick of 200 makes it 500
// and friction takes 4, leaving -496; the sideways 3 is less than the friction and ends at 0.
struct BumperCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // 0 to 3 are top, right, bottom and left; 4 is the top right corner and 7 the bottom left.
    int side;
    double power;
    TCoordLong ballTile;
    TCoord offset;
    TCoord speed;
    TCoord expectedSpeed;
    // The contact pushes the ball 1000 away from the bumper on each axis it reflects: 9500 becomes
    // 8500, and 500 becomes 1500.
    TCoord expectedOffset;
    // One for each side reflected, so a corner expects two.
    int bounceSounds;
};

// The bumper sits at (5, 5); the ball touches it from the neighbouring cell.
const BumperCase kBumperCases[] = {
    {"Top", 0, 200, {5, 4}, {5000, 9500}, {3, 300}, {0, -496}, {5000, 8500}, 1},
    {"Right", 1, 200, {6, 5}, {500, 5000}, {-300, -3}, {496, 0}, {1500, 5000}, 1},
    {"Bottom", 2, 200, {5, 6}, {5000, 500}, {2, -300}, {0, 496}, {5000, 1500}, 1},
    {"Left", 3, 200, {4, 5}, {9500, 5000}, {300, 0}, {-496, 0}, {8500, 5000}, 1},
    // No loss of speed, unlike a block: the full 300 comes back, less the friction.
    {"PowerZero", 0, 0, {5, 4}, {5000, 9500}, {0, 300}, {0, -296}, {5000, 8500}, 1},
    // The kick is limited to the speed range before the friction.
    {"KickLimited", 0, 2000, {5, 4}, {5000, 9500}, {0, 300}, {0, -1292}, {5000, 8500}, 1},
    // A corner: top then right, both kicks, friction twice.
    {"CornerTopRight", 4, 200, {6, 4}, {500, 9500}, {-300, 300}, {492, -492}, {1500, 8500}, 2},
    {"CornerBottomLeft", 7, 200, {4, 6}, {9500, 500}, {300, -300}, {-492, 492}, {8500, 1500}, 2},
};

// Serves both the table-driven test and the plain ones below; the plain ones have no parameter and
// must not call GetParam.
class BumperContact : public ::testing::TestWithParam<BumperCase>
{
protected:
    RecordingWaveMix itsMix;
    RecordingMessageBox itsBoxes;
    // Declared before the manager, which is given its address: members are built in this order and
    // destroyed in reverse.
    QV_Sound itsSound;
    ArenaManager itsManager{13, 9, &itsSound, nullptr};
    // Handed to the manager in SetUp; the fixture keeps the pointer to reach the tile and does not
    // delete it.
    BumperTile* pItsBumper = nullptr;
    std::vector<std::string> itsPlays;

    void SetUp() override
    {
        itsSound.Enable(1);
        // Each sound is noted as file name, space, channel, so "bumper.wav 3" is that file on
        // channel 3.
        itsSound.onPlay = [this](const char* file, int channel)
        { itsPlays.push_back(std::string(file) + " " + std::to_string(channel)); };
        pItsBumper = new BumperTile(&itsManager, &itsSound);
        itsManager.AddTile(5, 5, pItsBumper);
    }
};

TEST_P(BumperContact, ReflectsKicksAndLights)
{
    const BumperCase& c = GetParam();
    pItsBumper->Power(c.power);
    Ball& ball = *itsManager.GetBall();
    ball.SetTile(c.ballTile);
    ball.SetOffset(c.offset.x, c.offset.y);
    ball.SetSpeed(c.speed.x, c.speed.y);

    // Called directly with the side, so the outcome does not depend on the ball travelling to the
    // bumper first.
    pItsBumper->ProcessNewContact(&ball, c.side);

    EXPECT_EQ(ball.Speed(), c.expectedSpeed);
    EXPECT_EQ(ball.Tile(), c.ballTile);
    EXPECT_EQ(ball.Offset(), c.expectedOffset);
    EXPECT_TRUE(pItsBumper->Hit());
    // Builds a list of bounceSounds equal entries, so an extra, missing or different sound fails
    // too.
    EXPECT_EQ(itsPlays, std::vector<std::string>(c.bounceSounds, "bumper.wav 3"));
    EXPECT_TRUE(itsBoxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, BumperContact, ::testing::ValuesIn(kBumperCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BumperContact, UnknownSideIsReportedAndChangesNothing)
{
    Ball& ball = *itsManager.GetBall();
    ball.SetTile({5, 4});
    ball.SetOffset(5000, 9500);
    ball.SetSpeed(10, 300);

    // 9 names no side. Even friction must not apply: the speed stays at 300, not 296.
    pItsBumper->ProcessNewContact(&ball, 9);

    // Stops the test here if there is no box, since the next lines read the first one.
    ASSERT_EQ(itsBoxes.boxes.size(), 1u);
    EXPECT_EQ(itsBoxes.boxes[0].text, "Invalid Direction in BumperTile::ProcessNewContact 9\n");
    EXPECT_EQ(itsBoxes.boxes[0].caption, "Hey");
    EXPECT_EQ(ball.Speed(), TCoord(10, 300));
    EXPECT_EQ(ball.Offset(), TCoord(5000, 9500));
    EXPECT_TRUE(itsPlays.empty());
}

TEST_F(BumperContact, BallInsideABumperDoesNotMove)
{
    Ball& ball = *itsManager.GetBall();
    ball.SetTile({5, 5});
    ball.SetOffset(5000, 5000);
    // A speed other than zero, so that any movement would show in the offset.
    ball.SetSpeed(100, 100);
    pItsBumper->Process(&ball);
    EXPECT_EQ(ball.Offset(), TCoord(5000, 5000));
}

TEST_F(BumperContact, PowerSurvivesSaveAndLoad)
{
    pItsBumper->Power(1111.111);
    pItsBumper->StartOrientation(2);
    TileRecord record;
    pItsBumper->SaveThySelf(record);
    EXPECT_EQ(record.reals[0], 1111.111);

    // A second bumper that is never added to the arena; its power and orientation can match only
    // through the record.
    BumperTile copy(&itsManager, &itsSound);
    copy.LoadThySelf(record);
    EXPECT_EQ(copy.Power(), 1111.111);
    EXPECT_EQ(copy.StartOrientation(), 2);
}
} // namespace

#include "ArenaFixture.h"
#include "ball/QVFuncs.h"

#include <cstdio>

namespace
{
// True when every named file can be opened; stops at the first that cannot, and does not look at
// the contents.
bool PicturesPresent(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        FILE* f = std::fopen(QVFuncs::FindBesideExe(name).c_str(), "rb");
        if (!f)
            return false;
        std::fclose(f);
    }
    return true;
}

// Each step is a timer tick, optionally after a contact; the light after the tick.
struct LightStep
{
    bool hitBefore;
    bool lit;
};

// A hit before tick 2 lights ticks 2 and 3, and tick 4 is dark. The hit before tick 8 comes while
// the light of tick 7 is still on and gives two full ticks again, 8 and 9.
TEST(BumperLight, LitForTwoTicksAfterEachHit)
{
    if (!PicturesPresent({"backgrou.bmp", "ball8.bmp", "ball1.bmp", "bumperi8.bmp", "bumperi1.bmp",
                          "bumpero8.bmp", "bumpero1.bmp"}))
        GTEST_SKIP() << "the bumper's pictures are not beside the test program";
    ArenaFixture f;
    f.Build({"# # # #", "# . B #", "# . S0 #", "# # # #"});
    // The cast is unchecked, so the B in the layout must stay at column 2, row 1, counted from 0
    // with the walls included.
    auto* bumper = static_cast<BumperTile*>(f.At(2, 1));
    const LightStep steps[] = {
        {false, false}, {true, true},  {false, true}, {false, false}, {false, false},
        {true, true},   {false, true}, {true, true},  {false, true},  {false, false},
    };
    int n = 0;
    for (const LightStep& s : steps)
    {
        if (s.hitBefore)
        {
            Ball& ball = f.BallOf();
            ball.SetTile({2, 0});
            ball.SetOffset(5000, 9500);
            ball.SetSpeed(0, 100);
            bumper->ProcessNewContact(&ball, 0);
        }
        bumper->Timer();
        EXPECT_EQ(bumper->BumperOut(), s.lit) << "tick " << ++n;
        // The tick uses up the hit, which is why a single contact does not keep the bumper lit.
        EXPECT_FALSE(bumper->Hit());
    }
}

// A redraw of the lit or the idle bumper, composed afresh or kept from before, shows inside
// the tile what a full repaint shows there; a new size composes anew.
TEST(BumperLight, RedrawsShowWhatARepaintShowsWhetherComposedOrKept)
{
    if (!PicturesPresent({"backgrou.bmp", "ball8.bmp", "ball1.bmp", "bumperi8.bmp", "bumperi1.bmp",
                          "bumpero8.bmp", "bumpero1.bmp"}))
        GTEST_SKIP() << "the bumper's pictures are not beside the test program";
    ArenaFixture f;
    f.Build({"# # # #", "# . B #", "# . S0 #", "# # # #"});
    auto* bumper = static_cast<BumperTile*>(f.At(2, 1));
    for (TSize size : {TSize(160, 120), TSize(320, 240)})
    {
        TBitmap screen(size.cx, size.cy);
        TDC dc(screen);
        TRect all(0, 0, size.cx, size.cy);
        // The size comes before the painting and before PixelRect, whose result is used for the
        // comparison.
        f.manager->SetArenaPixelSize(size);
        f.manager->Paint(dc, 1, all);
        // The inside of the tile: its edges overlap the neighbours'.
        const TRect r = bumper->PixelRect();
        auto inside = [&](const TBitmap& b)
        {
            std::vector<std::uint32_t> px;
            for (int y = r.top + 1; y < r.bottom - 1; ++y)
                for (int x = r.left + 1; x < r.right - 1; ++x)
                    px.push_back(b.Pixel(x, y));
            return px;
        };
        // Paints the whole arena into a new bitmap in the bumper's present state, so nothing left
        // over from earlier drawing can hide a difference.
        auto repainted = [&]
        {
            TBitmap fresh(size.cx, size.cy);
            TDC freshDC(fresh);
            f.manager->Paint(freshDC, 1, all);
            return inside(fresh);
        };
        for (int round = 0; round < 2; ++round) // the second round redraws from what was kept
        {
            Ball& ball = f.BallOf();
            ball.SetTile({2, 0});
            ball.SetOffset(5000, 9500);
            ball.SetSpeed(0, 100);
            bumper->ProcessNewContact(&ball, 0);
            // Takes the ball from the bumper's top edge to the start cell below before anything is
            // drawn.
            f.BallOf().SetTile({2, 2});
            // A tick notes the redraw; the drawing pass draws it.
            bumper->Timer();
            f.manager->Draw(dc);
            ASSERT_TRUE(bumper->BumperOut());
            EXPECT_EQ(inside(screen), repainted()) << "lit, round " << round << ", " << size.cx;
            // The hit's first tick has passed: the second is still lit and the third turns the
            // light off.
            bumper->Timer();
            bumper->Timer();
            f.manager->Draw(dc);
            ASSERT_FALSE(bumper->BumperOut());
            EXPECT_EQ(inside(screen), repainted()) << "idle, round " << round << ", " << size.cx;
        }
    }
}
} // namespace
