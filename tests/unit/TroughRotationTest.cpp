#include "ArenaFixture.h"
#include "StandInArt.h"

#include "media/Image.h"
#include "tiles/CrossTile.h"
#include "tiles/DoubleElbowTile.h"
#include "tiles/ElbowTile.h"
#include "tiles/PictureSet.h"
#include "tiles/RampDownTile.h"
#include "tiles/RampUpTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TeeTile.h"
#include "tiles/TileDialogs.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace
{
// Turning a tile redraws it over the background with the ball hidden and shown again, so
// the pictures must be there.
class TroughRotation : public ::testing::Test
{
protected:
    TroughRotation() { WriteTroughArt(art); }

    TroughTile& Build(const std::string& tile, int mode)
    {
        fx.Build({"# # # # #", "# . . . #", "# . " + tile + " . #", "# . . . #", "# # # # S0"});
        auto& trough = *static_cast<TroughTile*>(fx.At(2, 2));
        trough.RotationMode(mode);
        return trough;
    }

    // One pass: the trough holds the ball, which then leaves it.
    void Pass(TroughTile& trough)
    {
        trough.BallInTrough(1);
        trough.BallExit();
    }

    StandInArt art;
    ArenaFixture fx;
};

struct Turn
{
    const char* tile; // at start orientation 3
    int mode;
    int wantOrientation;
    bool wantReported;
};

// Mode 1 is a half turn, 2 a quarter clockwise, 3 a quarter counter-clockwise. The
// straight trough, double elbow, tee and ramps do not report half turns.
const Turn kTurns[] = {
    {"I3", 0, 3, false}, {"I3", 1, 1, false}, {"I3", 2, 0, true},  {"I3", 3, 2, true},
    {"L3", 1, 1, true},  {"L3", 2, 0, true},  {"D3", 1, 1, false}, {"D3", 3, 2, true},
    {"T3", 1, 1, false}, {"T3", 2, 0, true},  {"X3", 1, 1, true},  {"U3", 1, 1, false},
    {"U3", 2, 0, true},  {"R3", 1, 1, false}, {"R3", 3, 2, true},
};

TEST_F(TroughRotation, TurnsAfterEachPassAsItsModeSays)
{
    for (const Turn& t : kTurns)
    {
        TroughTile& trough = Build(t.tile, t.mode);
        fx.mix.calls.clear();
        Pass(trough);
        std::string what = std::string(t.tile) + " mode " + std::to_string(t.mode);
        EXPECT_EQ(trough.CurrentOrientation(), t.wantOrientation) << what;
        EXPECT_EQ(trough.StartOrientation(), 3) << what;
        EXPECT_EQ(trough.RotationCount(), t.mode ? 1 : 0) << what;
        EXPECT_EQ(fx.StatsOf().MaxRotationsValue(), t.wantReported ? 1 : 0) << what;
        bool placed = false;
        for (const std::string& p : fx.mix.Plays())
            placed = placed || p == "PLACE.WAV 1";
        EXPECT_EQ(placed, t.mode != 0) << what;
    }
}

TEST_F(TroughRotation, FurtherTurnsEarnARotationBonus)
{
    TroughTile& trough = Build("L", 2);
    Pass(trough);
    EXPECT_TRUE(fx.host.view.messages.empty()) << "the first turn earns nothing";
    Pass(trough);
    EXPECT_EQ(trough.CurrentOrientation(), 2);
    EXPECT_EQ(fx.StatsOf().MaxRotationsValue(), 2);
    EXPECT_EQ(fx.StatsOf().BonusValue(), 1);
    EXPECT_EQ(fx.host.view.messages, std::vector<std::string>{"Rotation Bonus: 1"});
}

TEST_F(TroughRotation, ResetRestoresTheStartOrientationAndLetsGo)
{
    TroughTile& trough = Build("I3", 2);
    Pass(trough);
    ASSERT_EQ(trough.CurrentOrientation(), 0);
    trough.BallInTrough(1);
    trough.Reset();
    EXPECT_EQ(trough.CurrentOrientation(), 3);
    EXPECT_EQ(trough.RotationCount(), 0);
    EXPECT_EQ(trough.BallInTrough(), 0);
    EXPECT_TRUE(fx.StatsOf().IsInFreeFall());
}

// Only a ball the trough held turns it: a lip contact and a pass beside it do not.
TEST_F(TroughRotation, ABallThatOnlyTouchesALipDoesNotTurnIt)
{
    TroughTile& trough = Build("I", 2);
    Ball& b = fx.BallOf();
    b.SetTile({2, 1});
    b.SetOffset(3800, 9500);
    b.SetSpeed(30, 200);
    b.StorePosition();
    trough.ProcessNewContact(&b, 0);
    trough.BallExit();
    EXPECT_EQ(trough.CurrentOrientation(), 0);
    EXPECT_EQ(trough.RotationCount(), 0);
}

// Through whole updates: the held ball leaves the straight trough downward, it is released
// and the trough turns a quarter clockwise.
TEST_F(TroughRotation, ReleaseOnLeavingTheTile)
{
    TroughTile& trough = Build("I", 2);
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(5000, 9700);
    b.SetSpeed(0, 400);
    trough.BallInTrough(1);
    fx.Update();
    EXPECT_EQ(b.Tile(), TCoordLong(2, 3));
    EXPECT_EQ(trough.BallInTrough(), 0);
    EXPECT_EQ(trough.CurrentOrientation(), 1);
    EXPECT_TRUE(fx.StatsOf().IsInFreeFall());
}

// Every trough kind keeps its start orientation, rotation mode and, for the straight
// trough, its power through a save and load.
TEST(TroughFile, EveryKindSurvivesASaveAndLoad)
{
    ArenaFixture fx;
    fx.Build({"# # #", "# . #", "# # S0"});
    for (int type : {kElbowTile, kStraightTile, kTeeTile, kCrossTile, kDoubleElbowTile, kRampUpTile,
                     kRampDownTile})
    {
        std::unique_ptr<Tile> tile(fx.manager->NewTile(type));
        ASSERT_EQ(tile->Type(), type);
        tile->StartOrientation(2);
        tile->RotationMode(3);
        if (type == kStraightTile)
            static_cast<StraightTile&>(*tile).Power(1111.111);
        TileRecord record;
        tile->SaveThySelf(record);

        std::unique_ptr<Tile> back(fx.manager->NewTile(type));
        back->LoadThySelf(record);
        EXPECT_EQ(back->StartOrientation(), 2) << type;
        EXPECT_EQ(back->CurrentOrientation(), 2) << type;
        EXPECT_EQ(back->RotationMode(), 3) << type;
        if (type == kStraightTile)
        {
            EXPECT_EQ(static_cast<StraightTile&>(*back).Power(), 1111.111);
        }
    }
}

TEST(TroughFile, ArenaWithEveryKindRoundTrips)
{
    ArenaFixture fx;
    fx.Build({"# # # # # #", "# L1 I2 T3 X #", "# D U1 R2 . #", "# # # # # S0"});
    static_cast<StraightTile*>(fx.At(2, 1))->Power(277.5);
    fx.At(4, 1)->RotationMode(2);
    std::ostringstream out;
    fx.manager->SaveThySelf(out);

    ArenaFixture other;
    other.Build({"# # #", "# . #", "# # S0"});
    std::istringstream in(out.str());
    other.manager->LoadThySelf(in);
    ASSERT_TRUE(other.manager->LastLoadError().empty()) << other.manager->LastLoadError();
    std::ostringstream again;
    other.manager->SaveThySelf(again);
    EXPECT_EQ(again.str(), out.str());
    EXPECT_EQ(other.At(3, 1)->Type(), kTeeTile);
    EXPECT_EQ(other.At(3, 1)->CurrentOrientation(), 3);
    EXPECT_EQ(static_cast<StraightTile*>(other.At(2, 1))->Power(), 277.5);
}

class RecordingDialogs : public TileDialogs
{
public:
    int Execute(Tile&, const char* dialogName, TWindow*, int, int) override
    {
        names.emplace_back(dialogName);
        return IDOK;
    }
    std::vector<std::string> names;
};

TEST(TroughDialogs, EachKindOpensItsPropertiesDialog)
{
    ArenaFixture fx;
    fx.Build({"# # # # #", "# I L X #", "# D T U #", "# R . # S0", "# # # # #"});
    RecordingDialogs dialogs;
    SetTileDialogs(&dialogs);
    for (TCoordLong at : {TCoordLong(1, 1), TCoordLong(2, 1), TCoordLong(3, 1), TCoordLong(1, 2),
                          TCoordLong(2, 2), TCoordLong(3, 2), TCoordLong(1, 3)})
        fx.At(at.x, at.y)->PropertiesDialog(nullptr, 10, 20);
    SetTileDialogs(nullptr);
    EXPECT_EQ(dialogs.names,
              (std::vector<std::string>{"IDD_STRAIGHT_TILE_PROPERTIES", "IDD_TROUGH_PROPERTIES",
                                        "IDD_TILE_PROPERTIES", "IDD_TROUGH_PROPERTIES",
                                        "IDD_TROUGH_PROPERTIES", "IDD_TROUGH_PROPERTIES",
                                        "IDD_TROUGH_PROPERTIES"}));
}
} // namespace

namespace
{
// The class-wide pictures are decoded by the first drawing of any instance and kept for
// the life of the process: a new arena draws with the same pictures. A picture drawn at
// another size is scaled to it.
TEST(TroughPictures, DecodedOnFirstDrawingAndKeptAfterTheLastTile)
{
    StandInArt art;
    WriteTroughArt(art);
    auto picture = [](int type, int index) { return TileKinds::Of(type).pictures->Picture(index); };
    auto drawAll = [](ArenaFixture& fx, TSize size)
    {
        TBitmap surface(8, 8);
        TDC dc(surface);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 3; ++x)
                if (fx.At(x, y)->Type() != kBlockTile)
                {
                    fx.At(x, y)->SetPixelRect(TRect(0, 0, size.cx, size.cy));
                    fx.At(x, y)->LoadAndDrawImage(dc, TPoint(0, 0));
                }
    };
    const std::vector<std::string> rows = {"# # # # #", "# I L X #", "# D T U #", "# R I3 # S0",
                                           "# # # # #"};
    auto fx = std::make_unique<ArenaFixture>();
    fx->Build(rows);
    // The art folder is new: nothing is read from it before the first drawing.
    EXPECT_FALSE(TileKinds::Of(kStraightTile).pictures->IsCurrent());
    drawAll(*fx, TSize(5, 5));
    EXPECT_TRUE(TileKinds::Of(kStraightTile).pictures->IsCurrent());
    std::vector<Image*> decoded;
    for (int type : {kStraightTile, kElbowTile, kTeeTile, kCrossTile, kDoubleElbowTile, kRampUpTile,
                     kRampDownTile})
        for (int i = 0; i < TileKinds::Of(type).pictures->Count(); ++i)
        {
            ASSERT_NE(picture(type, i), nullptr) << type << " " << i;
            decoded.push_back(picture(type, i));
        }
    EXPECT_EQ(picture(kCrossTile, 0), picture(kCrossTile, 3)) << "one file, decoded once";
    EXPECT_EQ(picture(kDoubleElbowTile, 1), picture(kDoubleElbowTile, 3));
    EXPECT_NE(picture(kDoubleElbowTile, 0), picture(kDoubleElbowTile, 1));
    EXPECT_EQ(picture(kStraightTile, 0)->Size(), TSize(5, 5));

    fx.reset();
    fx = std::make_unique<ArenaFixture>();
    fx->Build(rows);
    drawAll(*fx, TSize(7, 6));
    std::size_t next = 0;
    for (int type : {kStraightTile, kElbowTile, kTeeTile, kCrossTile, kDoubleElbowTile, kRampUpTile,
                     kRampDownTile})
        for (int i = 0; i < TileKinds::Of(type).pictures->Count(); ++i)
            EXPECT_EQ(picture(type, i), decoded[next++]) << "decoded again: " << type << " " << i;
    EXPECT_EQ(picture(kStraightTile, 0)->Size(), TSize(7, 6));
    EXPECT_EQ(picture(kElbowTile, 0)->Size(), TSize(7, 6));
}

// Each orientation draws its own picture; the double elbow and the cross share files
// between orientations, and an idle straight trough shows frame 0.
TEST(TroughPictures, EachOrientationDrawsItsPicture)
{
    StandInArt art;
    std::map<std::string, std::uint32_t> colours = WriteTroughArt(art);
    struct Case
    {
        std::string cell;
        const char* file;
    } cases[] = {{"I2", "Strai8D0.bmp"}, {"I3", "Strai8L0.bmp"}, {"L1", "Elbow8r.bmp"},
                 {"D2", "DElbow8u.bmp"}, {"D3", "DElbow8r.bmp"}, {"T3", "Tee8l.bmp"},
                 {"X1", "Cross8.bmp"},   {"U2", "RampUp8D.bmp"}, {"R0", "RampDn8U.bmp"}};
    for (const Case& c : cases)
    {
        ArenaFixture fx;
        fx.Build({"# # #", "# " + c.cell + " #", "# # S0"});
        Tile& tile = *fx.At(1, 1);
        tile.SetPixelRect(TRect(0, 0, 4, 4));
        TBitmap surface(4, 4);
        TDC dc(surface);
        tile.LoadAndDrawImage(dc, TPoint(0, 0));
        if (surface.Pixel(1, 1) == 0 && surface.Pixel(2, 2) == 0)
            GTEST_SKIP() << "pictures are not drawn by this build's image layer";
        EXPECT_EQ(surface.Pixel(1, 1), colours[c.file]) << c.cell << " should show " << c.file;
    }
}
} // namespace

namespace
{
// A trough that turns itself after each pass carries the mark of its mode over its own
// picture; one that keeps still carries none. The straight trough draws its own pictures
// (the booster frames) and the mark as well.
TEST(TroughPictures, ASelfTurningTroughShowsTheMarkOfItsMode)
{
    StandInArt art;
    std::map<std::string, std::uint32_t> colours = WriteTroughArt(art);
    const char* marks[3] = {"TurnH", "TurnC", "TurnA"};
    for (int m = 0; m < 3; ++m)
    {
        colours[std::string(marks[m]) + "8.bmp"] = 0x10A0F0 + std::uint32_t(m);
        art.Picture(std::string(marks[m]) + "8.bmp", 0x10A0F0 + std::uint32_t(m));
        art.Mask(std::string(marks[m]) + "1.bmp");
    }
    struct Case
    {
        std::string cell;
        int mode;
        const char* file;
    } cases[] = {{"L0", 0, "Elbow8u.bmp"}, {"L0", 1, "TurnH8.bmp"},   {"T2", 2, "TurnC8.bmp"},
                 {"X0", 3, "TurnA8.bmp"},  {"I1", 0, "Strai8R0.bmp"}, {"I1", 2, "TurnC8.bmp"},
                 {"U0", 3, "TurnA8.bmp"}};
    for (const Case& c : cases)
    {
        ArenaFixture fx;
        fx.Build({"# # #", "# " + c.cell + " #", "# # S0"});
        Tile& tile = *fx.At(1, 1);
        tile.RotationMode(c.mode);
        tile.SetPixelRect(TRect(0, 0, 4, 4));
        TBitmap surface(4, 4);
        TDC dc(surface);
        tile.LoadAndDrawImage(dc, TPoint(0, 0));
        if (surface.Pixel(1, 1) == 0 && surface.Pixel(2, 2) == 0)
            GTEST_SKIP() << "pictures are not drawn by this build's image layer";
        EXPECT_EQ(surface.Pixel(1, 1), colours[c.file])
            << c.cell << " with rotation mode " << c.mode << " should show " << c.file;
    }
}
} // namespace
