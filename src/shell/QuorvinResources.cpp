#include "shell/QuorvinResources.h"

#include "platform/Resources.h"
#include "shell/ExportDialog.h"
#include "shell/RunExport.h"

#include <string>

namespace
{
void RegisterMenus()
{
    MenuResource commands;
    commands.popups.push_back({"&File",
                               {{"&New", 24331},
                                {"&Open...", 24332},
                                {"&Save", 24333},
                                {"Save &As...", 24334},
                                {"&Revert To Saved", 24335},
                                {"", 0},
                                {"&Export Run Animation...", RunExport::kCommand},
                                {"", 0},
                                {"E&xit", 24310}}});
    // The run and arena commands of the bars, so that their keys can be found in a menu too.
    commands.popups.push_back({"&Arena",
                               {{"&Roll The Ball", 401},
                                {"&Fast Forward", 404},
                                {"Single S&tep", 402},
                                {"&Stop", 403},
                                {"R&eset The Arena", 400},
                                {"", 0},
                                {"Arena Stat&istics", 405},
                                {"Arena &Notes...", 406},
                                {"Tip of the &Day...", 410}}});
    commands.popups.push_back({"&Help", {{"&Contents", 206}, {"&About", 205}}});
    Resources::AddMenu("COMMANDS", commands);

    MenuResource tools;
    tools.popups.push_back({"&Tools", {{"Menu Command &1", 411}, {"Menu Command &2", 412}}});
    Resources::AddMenu("212", tools);
}

void RegisterStrings()
{
    static const struct
    {
        unsigned id;
        const char* text;
    } theStrings[] = {
        {24331, "Creates a new arena"},
        {24332, "Opens an existing arena"},
        {24333, "Saves this arena"},
        {24334, "Saves this arena with a new name"},
        {24335, "Reverts changes to last arena save"},
        {RunExport::kCommand, "Saves the run of this arena as an animated picture (GIF or WebP)"},
        {24310, "Quits Quorvin"},
        {205, "About Quorvin"},
        {206, "Help on Quorvin"},
        {300, "Empty Tile"},
        {301, "Solid Block Tile"},
        {302, "Elbow Trough Tile"},
        {303, "Tee Trough Tile"},
        {304, "Cross Trough Tile"},
        {305, "Straight Trough Tile"},
        {306, "Start Tile"},
        {307, "Finish Tile"},
        {308, "Gravity Tile"},
        {309, "Bumper Tile"},
        {310, "Double Elbow Trough Tile"},
        {311, "Worm Hole Tile"},
        {312, "Ramp-Up Trough Tile"},
        {313, "Ramp-Down Trough Tile"},
        {400, "Reset The Arena"},
        {401, "Roll The Ball"},
        {402, "Single Step"},
        {403, "Stop"},
        {404, "Fast Forward"},
        {405, "Arena Statistics"},
        {406, "Quorvin Notes"},
        {407, "Toggle Gravity On/Off"},
        {408, "Toggle Sound On/Off"},
        {409, "Toggle Ball Trails On/Off"},
        {410, "Display \"Tip of the Day\" dialog"},
        {411, "Menu Command 1 Description"},
        {412, "Menu Command 2 Description"},
    };
    for (const auto& s : theStrings)
        Resources::AddString(s.id, s.text);
}

void RegisterAccelerators()
{
    Resources::AddAccelerator(24331, "Ctrl+N");
    Resources::AddAccelerator(24332, "Ctrl+O");
    Resources::AddAccelerator(24333, "Ctrl+S");
    Resources::AddAccelerator(24334, "Ctrl+Shift+S");
    Resources::AddAccelerator(24310, "Ctrl+Q");
    Resources::AddAccelerator(206, "F1");
    Resources::AddAccelerator(401, "F5");
    Resources::AddAccelerator(404, "F6");
    Resources::AddAccelerator(402, "F7");
    Resources::AddAccelerator(403, "F8");
    Resources::AddAccelerator(400, "Ctrl+R");
}

void RegisterStatistics()
{
    DialogResource d;
    d.caption = "Arena Statistics";
    d.x = 43;
    d.y = 24;
    d.cx = 125;
    d.cy = 185;
    d.sizable = true;
    using K = ControlKind;
    d.controls = {
        {K::LeftText, -1, "Bonus:", 18, 4, 50, 11},
        {K::RightText, 112, "", 72, 4, 44, 11},
        {K::LeftText, -1, "Multiplier:", 18, 18, 50, 11},
        {K::LeftText, -1, "X", 76, 20, 7, 8},
        {K::RightText, 111, "", 84, 18, 32, 11},
        {K::LeftText, -1, "Score:", 18, 32, 32, 11},
        {K::RightText, 108, "", 56, 32, 60, 11},
        {K::Shade, -1, "", 12, 48, 100, 4, 2},
        {K::LeftText, -1, "Ball Speed:", 18, 56, 50, 11},
        {K::RightText, 105, "", 74, 56, 44, 11},
        {K::LeftText, -1, "Catches:", 18, 68, 50, 11},
        {K::RightText, 103, "", 74, 68, 44, 11},
        {K::LeftText, -1, "Max Rotations:", 18, 80, 50, 11},
        {K::RightText, 110, "", 74, 80, 44, 11},
        {K::LeftText, -1, "Max Free-Fall:", 18, 92, 50, 11},
        {K::RightText, 109, "", 74, 92, 44, 11},
        {K::LeftText, -1, "Distance:", 18, 104, 50, 11},
        {K::RightText, 106, "", 74, 104, 44, 11},
        {K::LeftText, -1, "Time:", 18, 116, 50, 11},
        {K::RightText, 107, "", 74, 116, 44, 11},
        {K::LeftText, -1, "Messages:", 4, 132, 36, 9},
        {K::ListBox, 102, "", 4, 140, 120, 42},
    };
    Resources::AddDialog("IDD_STATISTICS", d);
}

void RegisterAbout()
{
    DialogResource d;
    d.caption = "About Quorvin";
    d.cx = 200;
    d.cy = 128;
    using K = ControlKind;
    d.controls = {
        {K::Shade, -1, "", 8, 8, 184, 92},
        {K::CenterText, -1, "Quorvin", 16, 14, 168, 12},
        {K::CenterText, -1, std::string("Version ") + QUORVIN_VERSION, 16, 28, 168, 10},
        {K::CenterText, -1,
         "A marble-run construction game: build an arena of troughs, bumpers, gravity tiles "
         "and wormholes, then roll the ball.",
         14, 42, 172, 26},
        {K::CenterText, -1, "Free software under the MIT licence.", 16, 72, 168, 10},
        {K::CenterText, -1, "https://quorvin.example.org", 16, 84, 168, 10},
        {K::DefButton, 1, "OK", 75, 108, 50, 14},
    };
    Resources::AddDialog("IDD_ABOUT", d);
}

// The tile property dialogs share their top line and their button row.
const DialogControlResource kTileTypeLabel{ControlKind::LeftText, -1, "Tile Type:", 8, 8, 44, 10};
DialogControlResource TileTypeName(int cx)
{
    return {ControlKind::LeftText, 103, "", 54, 8, cx - 62, 10};
}

/// The rotate-after-pass group at `y`, `cx` wide.
void AddRotationGroup(DialogResource& d, int y, int cx)
{
    using K = ControlKind;
    d.controls.push_back({K::GroupBox, -1, "Tile Rotation", 8, y, cx - 16, 70});
    d.controls.push_back({K::RadioButton, 117, "No Rotation", 18, y + 14, cx - 36, 11});
    d.controls.push_back({K::RadioButton, 118, "90 Deg. Clockwise", 18, y + 27, cx - 36, 11});
    d.controls.push_back({K::RadioButton, 119, "90 Deg. Counter-Clockwise", 18, y + 40, cx - 36, 11});
    d.controls.push_back({K::RadioButton, 120, "180 Deg.", 18, y + 53, cx - 36, 11});
}

/// OK, Cancel and Defaults at `y` across a dialog `cx` wide.
void AddEditButtons(DialogResource& d, int y, int cx)
{
    using K = ControlKind;
    int w = (cx - 32) / 3;
    d.controls.push_back({K::DefButton, 1, "OK", 8, y, w, 14});
    d.controls.push_back({K::Button, 2, "Cancel", 16 + w, y, w, 14});
    d.controls.push_back({K::Button, 116, "Defaults", 24 + 2 * w, y, w, 14});
}

/// A value's label and its edit on the line at `y`.
void AddValue(DialogResource& d, int labelId, int editId, int y, int cx)
{
    using K = ControlKind;
    d.controls.push_back({K::LeftText, labelId, "", 8, y + 2, cx - 84, 10});
    d.controls.push_back({K::Edit, editId, "", cx - 72, y, 64, 13});
}

DialogResource TilePropertiesDialog(int cx, int cy)
{
    DialogResource d;
    d.caption = "Tile Properties";
    d.cx = cx;
    d.cy = cy;
    d.controls = {kTileTypeLabel, TileTypeName(cx)};
    return d;
}

void RegisterTileProperties()
{
    using K = ControlKind;
    {
        DialogResource d = TilePropertiesDialog(170, 48);
        d.controls.push_back({K::DefButton, 1, "O.K.", 60, 26, 50, 14});
        Resources::AddDialog("IDD_TILE_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(170, 128);
        AddRotationGroup(d, 24, 170);
        d.controls.push_back({K::DefButton, 1, "O.K.", 60, 104, 50, 14});
        Resources::AddDialog("IDD_TROUGH_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 144);
        AddValue(d, 111, 109, 24, 200);
        AddRotationGroup(d, 44, 200);
        AddEditButtons(d, 122, 200);
        Resources::AddDialog("IDD_STRAIGHT_TILE_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 68);
        AddValue(d, 108, 107, 24, 200);
        AddEditButtons(d, 46, 200);
        Resources::AddDialog("IDD_BUMPER_TILE_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 86);
        AddValue(d, 115, 112, 24, 200);
        AddValue(d, 114, 113, 42, 200);
        AddEditButtons(d, 64, 200);
        Resources::AddDialog("IDD_GRAVITY_TILE_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 68);
        AddValue(d, 106, 105, 24, 200);
        AddEditButtons(d, 46, 200);
        Resources::AddDialog("IDD_START_TILE_PROPERTIES", d);
    }
    {
        DialogResource d = TilePropertiesDialog(170, 64);
        d.controls.push_back({K::LeftText, -1, "Sequence Number:", 8, 22, 70, 10});
        d.controls.push_back({K::LeftText, 104, "", 80, 22, 82, 10});
        d.controls.push_back({K::DefButton, 1, "O.K.", 60, 42, 50, 14});
        Resources::AddDialog("IDD_WORM_HOLE_PROPERTIES", d);
    }
}

void RegisterHint()
{
    DialogResource d;
    d.caption = "Tip of the Day";
    d.cx = 300;
    d.cy = 137;
    d.visible = true;
    using K = ControlKind;
    d.controls = {
        {K::LeftText, 102, "", 16, 15, 268, 73},
        {K::CheckBox, 101, "Show Tips on StartUp", 9, 100, 118, 12},
        {K::DefButton, 1, "OK", 31, 118, 59, 12},
        {K::Button, 103, "Show Next Tip >", 186, 118, 75, 12},
        {K::Shade, -1, "", 9, 8, 281, 86},
    };
    Resources::AddDialog("IDD_HINT_DIALOG", d);
}

void RegisterNotes()
{
    DialogResource d;
    d.caption = "Notes on this arena.";
    d.cx = 202;
    d.cy = 138;
    using K = ControlKind;
    d.controls = {
        {K::MultiEdit, 221, "", 3, 4, 196, 116},
        {K::DefButton, 1, "Save Notes", 4, 124, 193, 11},
    };
    Resources::AddDialog("IDD_NOTES", d);
}
} // namespace

void QuorvinResources::Register()
{
    RegisterMenus();
    RegisterStrings();
    RegisterAccelerators();
    RegisterStatistics();
    RegisterAbout();
    RegisterTileProperties();
    RegisterHint();
    RegisterNotes();
    ExportDialog::RegisterResources();
}
