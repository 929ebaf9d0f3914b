#include "shell/QuorvinResources.h"

#include "platform/Resources.h"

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
    d.cx = 180;
    d.cy = 96;
    using K = ControlKind;
    d.controls = {
        {K::Shade, -1, "", 8, 8, 164, 60},
        {K::CenterText, -1, "Quorvin", 16, 14, 148, 12},
        {K::CenterText, -1, "A marble-run construction game", 16, 30, 148, 10},
        {K::CenterText, -1, "Version 1.0", 16, 44, 148, 10},
        {K::DefButton, 1, "OK", 65, 76, 50, 14},
    };
    Resources::AddDialog("IDD_ABOUT", d);
}
} // namespace

void QuorvinResources::Register()
{
    RegisterMenus();
    RegisterStrings();
    RegisterAccelerators();
    RegisterStatistics();
    RegisterAbout();
}
