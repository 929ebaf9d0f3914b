// The tile property dialogs on the headless window system: what each shows, what typed
// values store or are refused with, Defaults, the rotation buttons and where the dialog opens.

#include "ArenaFixture.h"

#include "ball/QVFuncs.h"
#include "platform/TDialog.h"
#include "platform/null/NullWindowSystem.h"
#include "shell/CommandIds.h"
#include "shell/PropertiesTileDialog.h"
#include "shell/QuorvinDialogs.h"
#include "shell/QuorvinResources.h"
#include "tiles/BumperTile.h"
#include "tiles/GravityTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TileDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Arena with one tile of each kind in row 1, whose column number the tests use to pick a dialog.
// Tests act through RightClick, which opens the dialog, lets a callback play the user and returns
// once it has closed; stored values are then read from the tiles.
class TileDialogTest : public ::testing::Test
{
protected:
    TileDialogTest()
    {
        QuorvinResources::Register();
        // The dialog provider is set through a free function and outlasts this object, so it must
        // be in place before the first right click and is taken away again in the destructor.
        SetTileDialogs(&QuorvinDialogs::Instance());
        // Row 1: start, straight, elbow, bumper, gravity, wormhole, finish, cross.
        fx.Build({"# # # # # # # # # #", "# S0 I L B G W F X #", "# . . . . . . . . #",
                  "# # # # # # # # # #"});
        // Ten by four tiles on 1000 by 400 pixels leave 100 by 100 for each, which gives the
        // clicks and the placement test real positions to work with.
        fx.manager->SetArenaPixelSize(TSize(1000, 400));
    }
    ~TileDialogTest() override { SetTileDialogs(nullptr); }

    /// Opens the properties of tile (x, y) by a right click on it; `user` plays the user
    /// while the dialog is open.
    void RightClick(int x, int y, std::function<void(TDialog&)> user)
    {
        // Runs inside RButtonDown, while the dialog is open. It refers to this function's
        // parameter, so it must be removed before returning; a later dialog would otherwise call
        // it through a dead reference.
        windows.onModal = [&](TDialog& d)
        {
            ++opened;
            user(d);
        };
        TPoint corner = fx.manager->CalculateTilePixelPoint(x, y);
        // Three pixels inside the corner, so the click falls clearly within the tile and not on
        // its border.
        fx.manager->RButtonDown(TPoint(corner.x + 3, corner.y + 3), nullptr);
        windows.onModal = nullptr;
    }

    // Declared before the arena, so it is constructed first and destroyed last: a window system
    // exists for the arena's whole life.
    NullWindowSystem windows;
    ArenaFixture fx;
    int opened = 0;
};

/// One typed value and what should come of it.
struct Typed
{
    // Typed into the control exactly as it stands, including text that is no number.
    const char* text;
    bool accepted;
    double stored; ///< in the tile's unit, when accepted
};

TEST(DialogNumbers, LeadingDecimalNumberIsReadAndEverythingElseIsZeroOrNotFinite)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  -3", -3.0}, {"+7", 7.0},  {"42abc", 42.0}, {".5", 0.5}, {"5.", 5.0},
        {"1e2", 100.0}, {"1e", 1.0},    {"1e+", 1.0}, {"abc", 0.0},    {"", 0.0},   {"-", 0.0},
        {".", 0.0},     {"0x10", 0.0},  {"1,5", 1.0}, {"100%", 100.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertiesTileDialog::ReadNumber(c.text), c.value) << c.text;
    // A NaN is unequal even to itself, so it needs isnan. NaN and the infinities are handed on as
    // they are, which lets the dialogs' range checks refuse them.
    EXPECT_TRUE(std::isnan(PropertiesTileDialog::ReadNumber("nan")));
    EXPECT_TRUE(std::isnan(PropertiesTileDialog::ReadNumber(" NaN(1)")));
    EXPECT_EQ(PropertiesTileDialog::ReadNumber("-inf"), -HUGE_VAL);
    EXPECT_EQ(PropertiesTileDialog::ReadNumber("Infinity"), HUGE_VAL);
    EXPECT_EQ(PropertiesTileDialog::ReadNumber("1e999"), HUGE_VAL);

    EXPECT_EQ(PropertiesTileDialog::FormatNumber(21.621621), "21.62");
    // Two decimals, rounded and not cut: cutting 5.9994 would give 5.99.
    EXPECT_EQ(PropertiesTileDialog::FormatNumber(5.9994), "6.00");
    EXPECT_EQ(PropertiesTileDialog::FormatNumber(-50), "-50.00");
}

TEST_F(TileDialogTest, EachTileShowsItsTypeNameInItsOwnDialog)
{
    const struct
    {
        int x;
        const char* resource;
        const char* typeName;
    } cases[] = {
        {1, "IDD_START_TILE_PROPERTIES", "Start Block"},
        {2, "IDD_STRAIGHT_TILE_PROPERTIES", "Straight Trough"},
        {3, "IDD_TROUGH_PROPERTIES", fx.At(3, 1)->TypeName()},
        {4, "IDD_BUMPER_TILE_PROPERTIES", "Bumper Tile"},
        {5, "IDD_GRAVITY_TILE_PROPERTIES", "Gravity Tile"},
        {6, "IDD_WORM_HOLE_PROPERTIES", "Worm-Hole Tile"},
        {7, "IDD_TILE_PROPERTIES", fx.At(7, 1)->TypeName()},
        {8, "IDD_TILE_PROPERTIES", fx.At(8, 1)->TypeName()},
    };
    for (const auto& c : cases)
    {
        std::string resource, type, caption;
        RightClick(c.x, 1,
                   [&](TDialog& d)
                   {
                       resource = d.ResourceName();
                       type = d.GetDlgItemText(IDC_TILE_TYPE);
                       caption = d.GetCaption();
                   });
        EXPECT_EQ(resource, c.resource) << c.x;
        EXPECT_EQ(type, c.typeName) << c.x;
        EXPECT_EQ(caption, "Tile Properties") << c.x;
    }
    // One dialog for each of the eight clicks, so no click opened a second one.
    EXPECT_EQ(opened, 8);
}

TEST_F(TileDialogTest, EveryPropertiesDialogIsModalWithOkAndCancelAndCancelStoresNothing)
{
    for (int x = 1; x <= 8; ++x)
    {
        bool modal = false, ok = false, cancel = false;
        RightClick(x, 1,
                   [&](TDialog& d)
                   {
                       modal = d.IsModal();
                       // Looks for the two buttons in the dialog's template, whatever their
                       // position among the controls.
                       for (const DialogControlResource& c : d.Template().controls)
                       {
                           ok = ok || c.id == IDOK;
                           cancel = cancel || c.id == IDCANCEL;
                       }
                       d.HandleClicked(IDCANCEL);
                   });
        EXPECT_TRUE(modal) << x;
        EXPECT_TRUE(ok) << x;
        EXPECT_TRUE(cancel) << x;
    }
    // A rotation chosen and cancelled is not stored.
    Tile* elbow = fx.At(3, 1);
    // Mode 2 differs from both the half turn chosen below, which is mode 1, and the unrotated 0,
    // so storing the choice or resetting it would show.
    elbow->RotationMode(2);
    RightClick(3, 1,
               [&](TDialog& d)
               {
                   d.HandleClicked(IDC_HALF_TURN);
                   d.HandleClicked(IDCANCEL);
               });
    EXPECT_EQ(elbow->RotationMode(), 2);
}

TEST_F(TileDialogTest, WormHoleShowsItsSequenceNumber)
{
    // A second wormhole, placed after the first, is number 2.
    fx.manager->AddTile(2, 2, fx.manager->NewTile(kWormHoleTile));
    std::string first, second;
    RightClick(6, 1, [&](TDialog& d) { first = d.GetDlgItemText(IDC_WORMHOLE_NUMBER); });
    RightClick(2, 2, [&](TDialog& d) { second = d.GetDlgItemText(IDC_WORMHOLE_NUMBER); });
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
}

TEST_F(TileDialogTest, BumperPowerInPercent)
{
    auto* bumper = static_cast<BumperTile*>(fx.At(4, 1));
    // 100 percent is a power of 925, so 50 gives 462.5. Both ends of the range are accepted and
    // values just outside are refused. Letters read as 0 and are therefore accepted, whereas NaN
    // and infinity are not.
    const Typed cases[] = {
        {"100", true, 925.0}, {"0", true, 0.0},     {"50", true, 462.5},
        {"abc", true, 0.0},   {"100.01", false, 0}, {"-0.5", false, 0},
        {"nan", false, 0},    {"inf", false, 0},    {"1e999", false, 0},
    };
    for (const Typed& c : cases)
    {
        // Every row starts from full power with no message boxes, so a refused row must leave 925
        // behind and the box count belongs to this row alone.
        bumper->Power(925.0);
        fx.boxes.boxes.clear();
        std::string shown, after;
        bool closed = false;
        RightClick(4, 1,
                   [&](TDialog& d)
                   {
                       shown = d.GetDlgItemText(IDC_BUMPER_POWER);
                       EXPECT_EQ(d.GetDlgItemText(IDC_BUMPER_POWER_LABEL), "Power (0 - 100%):");
                       d.HandleControlText(IDC_BUMPER_POWER, c.text);
                       d.HandleClicked(IDOK);
                       after = d.GetDlgItemText(IDC_BUMPER_POWER);
                       // Acceptance is judged by the absence of a message box. After a refusal the
                       // dialog is still open, so Cancel has to end it.
                       closed = fx.boxes.boxes.empty();
                       if (!closed)
                           d.HandleClicked(IDCANCEL);
                   });
        EXPECT_EQ(shown, "100.00");
        EXPECT_EQ(closed, c.accepted) << c.text;
        if (c.accepted)
        {
            EXPECT_EQ(bumper->Power(), c.stored) << c.text;
            continue;
        }
        EXPECT_EQ(bumper->Power(), 925.0) << c.text;
        EXPECT_EQ(after, c.text) << "the player's text stays";
        ASSERT_EQ(fx.boxes.boxes.size(), 1u) << c.text;
        EXPECT_EQ(fx.boxes.boxes[0].text, "Power must be between 0 and 100 Percent");
        EXPECT_EQ(fx.boxes.boxes[0].caption, "Try Again");
        EXPECT_EQ(fx.boxes.boxes[0].flags, unsigned(MB_OK));
    }
}

TEST_F(TileDialogTest, RefusedValueKeepsTheDialogOpenUntilAValidOne)
{
    auto* bumper = static_cast<BumperTile*>(fx.At(4, 1));
    bool openAfterRefusal = false;
    RightClick(4, 1,
               [&](TDialog& d)
               {
                   // 101 percent is refused with a box and leaves the dialog open. The second OK,
                   // with 10 percent, stores 92.5 and adds no further box.
                   d.HandleControlText(IDC_BUMPER_POWER, "101");
                   d.HandleClicked(IDOK);
                   openAfterRefusal = d.IsWindowVisible();
                   d.HandleControlText(IDC_BUMPER_POWER, "10");
                   d.HandleClicked(IDOK);
               });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(bumper->Power(), 92.5);
    EXPECT_EQ(fx.boxes.boxes.size(), 1u);
}

TEST_F(TileDialogTest, GravityStrengthAndRange)
{
    auto* gravity = static_cast<GravityTile*>(fx.At(5, 1));
    const struct
    {
        const char* strength;
        const char* range;
        const char* message; ///< null when accepted
        double storedStrength, storedRange;
    } cases[] = {
        {"-100", "18", nullptr, -50.0, 180000.0},
        {"letters", "also", nullptr, 0.0, 0.0},
        {"100", "0.5", nullptr, 50.0, 5000.0},
        {"100.5", "1", "Strength must be between -100 and 100 Percent", 0, 0},
        {"nan", "1", "Strength must be between -100 and 100 Percent", 0, 0},
        {"50", "18.5", "Range must be between 0 and 18.", 0, 0},
        {"50", "-1", "Range must be between 0 and 18.", 0, 0},
        {"50", "inf", "Range must be between 0 and 18.", 0, 0},
    };
    for (const auto& c : cases)
    {
        // Starting values for each row, shown as 50.00 percent and 9.00 tiles.
        gravity->Strength(25.0);
        gravity->Range(90000.0);
        fx.boxes.boxes.clear();
        RightClick(5, 1,
                   [&](TDialog& d)
                   {
                       EXPECT_EQ(d.GetDlgItemText(IDC_GRAVITY_STRENGTH_LABEL),
                                 "Strength (-100 - 100%):");
                       EXPECT_EQ(d.GetDlgItemText(IDC_GRAVITY_RANGE_LABEL), "Range (0 - 18):");
                       EXPECT_EQ(d.GetDlgItemText(IDC_GRAVITY_STRENGTH), "50.00");
                       EXPECT_EQ(d.GetDlgItemText(IDC_GRAVITY_RANGE), "9.00");
                       d.HandleControlText(IDC_GRAVITY_STRENGTH, c.strength);
                       d.HandleControlText(IDC_GRAVITY_RANGE, c.range);
                       d.HandleClicked(IDOK);
                       if (!fx.boxes.boxes.empty())
                           d.HandleClicked(IDCANCEL);
                   });
        if (!c.message)
        {
            EXPECT_TRUE(fx.boxes.boxes.empty()) << c.strength << " " << c.range;
            EXPECT_EQ(gravity->Strength(), c.storedStrength);
            EXPECT_EQ(gravity->Range(), c.storedRange);
            continue;
        }
        ASSERT_EQ(fx.boxes.boxes.size(), 1u) << c.strength << " " << c.range;
        EXPECT_EQ(fx.boxes.boxes[0].text, c.message);
        EXPECT_EQ(fx.boxes.boxes[0].caption, "Try Again");
        // Neither value is stored, also when the strength was valid.
        EXPECT_EQ(gravity->Strength(), 25.0);
        // Where the strength was refused, the valid range of 1 would have been stored as 10000.
        EXPECT_EQ(gravity->Range(), 90000.0);
    }
}

TEST_F(TileDialogTest, StartSpeedInTilesPerSecondWithALittleRoomAboveTheTop)
{
    auto* start = static_cast<StartTile*>(fx.At(1, 1));
    // Typed in tiles per second but stored in offset units per update: 6.00 x 10000 / 54 is about
    // 1111.1. The limit lies between 6.17 and 6.18, although the label and the message both say
    // 6.00.
    const Typed cases[] = {
        {"6.00", true, 6.0 * 10000.0 / 54.0},
        {"6.17", true, QVFuncs::TilesPerSecToOffsetsPerUpdate(6.17)},
        {"0", true, 0.0},
        {"6.18", false, 0},
        {"-0.01", false, 0},
        {"nan", false, 0},
    };
    for (const Typed& c : cases)
    {
        // 370 x 54 / 10000 is 1.998, which the dialog shows as 2.00.
        start->StartSpeed(370.0);
        fx.boxes.boxes.clear();
        RightClick(1, 1,
                   [&](TDialog& d)
                   {
                       EXPECT_EQ(d.GetDlgItemText(IDC_START_SPEED_LABEL),
                                 "Start Speed (0 - 6.00):");
                       EXPECT_EQ(d.GetDlgItemText(IDC_START_SPEED), "2.00");
                       d.HandleControlText(IDC_START_SPEED, c.text);
                       d.HandleClicked(IDOK);
                       if (!fx.boxes.boxes.empty())
                           d.HandleClicked(IDCANCEL);
                   });
        EXPECT_EQ(fx.boxes.boxes.empty(), c.accepted) << c.text;
        if (c.accepted)
        {
            // The stored speed comes from a division that rarely ends in a round number, so it is
            // compared with a few rounding steps of tolerance.
            EXPECT_DOUBLE_EQ(start->StartSpeed(), c.stored) << c.text;
            continue;
        }
        EXPECT_EQ(start->StartSpeed(), 370.0);
        ASSERT_EQ(fx.boxes.boxes.size(), 1u);
        EXPECT_EQ(fx.boxes.boxes[0].text, "Speed must be between 0.00 and 6.00");
        EXPECT_EQ(fx.boxes.boxes[0].caption, "Try Again");
    }
}

TEST_F(TileDialogTest, StraightBoosterPowerIsCheckedAndStoredWithItsRotation)
{
    auto* straight = static_cast<StraightTile*>(fx.At(2, 1));
    straight->Power(462.5);
    RightClick(2, 1,
               [&](TDialog& d)
               {
                   EXPECT_EQ(d.GetDlgItemText(IDC_BOOSTER_POWER_LABEL),
                             "Booster Power (0 - 100%):");
                   EXPECT_EQ(d.GetDlgItemText(IDC_BOOSTER_POWER), "50.00");
                   d.HandleControlText(IDC_BOOSTER_POWER, "100.5");
                   d.HandleClicked(IDC_COUNTER_CLOCKWISE);
                   d.HandleClicked(IDOK);
                   // Checked before the second OK, which does store the rotation. The power is
                   // validated before anything is written, so a bad power also holds back a valid
                   // rotation.
                   EXPECT_EQ(straight->RotationMode(), 0) << "a refused OK stores nothing";
                   d.HandleControlText(IDC_BOOSTER_POWER, "20");
                   d.HandleClicked(IDOK);
               });
    ASSERT_EQ(fx.boxes.boxes.size(), 1u);
    EXPECT_EQ(fx.boxes.boxes[0].text, "Power must be between 0 and 100 Percent");
    // 20 percent of 925 is 185. The rotation button pressed before the refusal is still in force,
    // so mode 3 is stored along with it.
    EXPECT_EQ(straight->Power(), 185.0);
    EXPECT_EQ(straight->RotationMode(), 3);
}

TEST_F(TileDialogTest, DefaultsAreStoredAtOnceAndCancelKeepsThem)
{
    auto* straight = static_cast<StraightTile*>(fx.At(2, 1));
    auto* bumper = static_cast<BumperTile*>(fx.At(4, 1));
    auto* gravity = static_cast<GravityTile*>(fx.At(5, 1));
    auto* start = static_cast<StartTile*>(fx.At(1, 1));
    // Each setting starts away from its default, so a default that was not stored would be
    // noticed.
    straight->Power(925.0);
    straight->RotationMode(2);
    bumper->Power(925.0);
    gravity->Strength(-50.0);
    gravity->Range(10000.0);
    start->StartSpeed(1000.0);

    const struct
    {
        int x;
        std::vector<std::pair<int, std::string>> shown;
    } cases[] = {
        {2, {{IDC_BOOSTER_POWER, "0.00"}}},
        {4, {{IDC_BUMPER_POWER, "21.62"}}},
        {5, {{IDC_GRAVITY_STRENGTH, "16.00"}, {IDC_GRAVITY_RANGE, "18.00"}}},
        {1, {{IDC_START_SPEED, "2.00"}}},
    };
    for (const auto& c : cases)
        RightClick(c.x, 1,
                   [&](TDialog& d)
                   {
                       // Defaults writes to the tile at once and refreshes the controls. The
                       // Cancel below therefore has nothing left to undo.
                       d.HandleClicked(IDC_DEFAULTS);
                       for (const auto& [id, text] : c.shown)
                           EXPECT_EQ(d.GetDlgItemText(id), text) << c.x << " " << id;
                       // Of the tiles in this table, only the straight one has its rotation
                       // buttons checked: Defaults also returns it from mode 2 to none.
                       if (c.x == 2)
                       {
                           EXPECT_EQ(d.IsDlgButtonChecked(IDC_NO_ROTATION), BF_CHECKED);
                           for (int id : {IDC_CLOCKWISE, IDC_COUNTER_CLOCKWISE, IDC_HALF_TURN})
                               EXPECT_EQ(d.IsDlgButtonChecked(id), BF_UNCHECKED) << id;
                       }
                       d.HandleClicked(IDCANCEL);
                   });
    EXPECT_EQ(straight->Power(), 0.0);
    EXPECT_EQ(straight->RotationMode(), 0);
    // The exact default is stored, not the text shown: 21.62 percent of 925 would be 199.985. In
    // the same way the start speed is 370, although 2.00 tiles per second would convert to 370.37.
    EXPECT_EQ(bumper->Power(), 200.0);
    EXPECT_EQ(gravity->Strength(), 8.0);
    EXPECT_EQ(gravity->Range(), 180000.0);
    EXPECT_EQ(start->StartSpeed(), 370.0);
}

TEST_F(TileDialogTest, RotationButtonsShowAndStoreEveryMode)
{
    Tile* elbow = fx.At(3, 1);
    // Mode and its button: 0 none, 1 half turn, 2 clockwise, 3 counter-clockwise.
    const int buttonOfMode[] = {IDC_NO_ROTATION, IDC_HALF_TURN, IDC_CLOCKWISE,
                                IDC_COUNTER_CLOCKWISE};
    // Each round sets a mode directly, expects only its button to be checked, and stores the next
    // one. The remainder wraps 3 round to 0, so all four modes are both shown and stored once.
    for (int mode = 0; mode < 4; ++mode)
    {
        elbow->RotationMode(mode);
        RightClick(3, 1,
                   [&](TDialog& d)
                   {
                       for (int m = 0; m < 4; ++m)
                           EXPECT_EQ(d.IsDlgButtonChecked(buttonOfMode[m]),
                                     m == mode ? BF_CHECKED : BF_UNCHECKED)
                               << mode << " " << m;
                       // The player picks the next mode and presses "O.K.".
                       d.HandleClicked(buttonOfMode[(mode + 1) % 4]);
                       d.HandleClicked(IDOK);
                   });
        EXPECT_EQ(elbow->RotationMode(), (mode + 1) % 4);
    }

    // Closed without "O.K." (Escape), the choice is not stored.
    elbow->RotationMode(2);
    RightClick(3, 1,
               [&](TDialog& d)
               {
                   EXPECT_EQ(d.GetDlgItemText(IDC_HALF_TURN), "180 Deg.");
                   EXPECT_EQ(d.GetDlgItemText(IDC_CLOCKWISE), "90 Deg. Clockwise");
                   d.HandleClicked(IDC_HALF_TURN);
                   // Closing the window this way must discard the choice just as Cancel does: a
                   // stored half turn would read 1.
                   d.EvClose();
               });
    EXPECT_EQ(elbow->RotationMode(), 2);
}

TEST_F(TileDialogTest, OpensAtTheTileBesideTheMainWindowAndStaysOnTheScreen)
{
    TRect placed;
    // The rectangle is taken while the dialog is open, since its window is looked up through the
    // live dialog.
    auto where = [&](TDialog& d) { placed = windows.WindowOf(d)->rect; };

    // Maximised: (0, 0) plus the tile's pixel position.
    fx.host.zoomed = true;
    RightClick(0, 0, where);
    EXPECT_EQ(placed.TopLeft(), TPoint(0, 0));
    RightClick(3, 1, where);
    EXPECT_EQ(placed.TopLeft(), fx.At(3, 1)->PixelRect().TopLeft());

    // Otherwise beside the frame's position.
    fx.host.zoomed = false;
    // With a window that is not maximised, the frame's position is added to the tile's pixel
    // position.
    fx.host.framePosition = TPoint(100, 50);
    RightClick(3, 1, where);
    EXPECT_EQ(placed.TopLeft(), fx.At(3, 1)->PixelRect().TopLeft() + TPoint(100, 50));

    // Near the right and bottom edges the dialog is pulled back onto the screen, whole.
    fx.host.framePosition = TPoint(1000, 900);
    // The bottom right tile of a frame this far out would put part of the dialog off the screen.
    // It is moved until its right and bottom edges meet the screen's, and the width check rules
    // out an empty rectangle.
    RightClick(9, 3, where);
    EXPECT_EQ(placed.right, windows.screen.cx);
    EXPECT_EQ(placed.bottom, windows.screen.cy);
    EXPECT_GT(placed.Width(), 0);

    // A frame partly off the left and top edges does not take the dialog with it.
    fx.host.framePosition = TPoint(-400, -300);
    // The tile's own position is smaller than the frame's negative one, so the sum lies left of
    // and above the screen. Both coordinates are raised to 0.
    RightClick(1, 1, where);
    EXPECT_EQ(placed.TopLeft(), TPoint(0, 0));
}
} // namespace
