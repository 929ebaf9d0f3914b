/*
 * Builds the menus, strings and dialog templates of the program and hands them to Resources under
 * the names and ids by which they are looked up later. Register is the way in: it fills the
 * command table, runs one function for each group of resources and then lets five dialog classes
 * add their own. A dialog is plain data here, a caption, a size and a list of controls, each with
 * its kind, id, text, left, top, width and height. The tile property dialogs are put together from
 * shared helpers, which append rows and buttons at heights worked out by the caller.
 */
#include "shell/QuorvinResources.h"

#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Translate.h"
#include "shell/ChallengeBrowser.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/ExportDialog.h"
#include "shell/FinishPanel.h"
#include "shell/MakeChallengeDialog.h"
#include "shell/SolveProgressDialog.h"
#include "tiles/TileKinds.h"

#include <string>

namespace
{
/// The menu item of command `id`, as the command table names it.
MenuItemResource Item(unsigned id)
{
    // A command has to be in the table, with a menu text, before a menu can list it. The assertion
    // catches an id that is missing there, since the next line reads through the pointer.
    const Command* c = CommandTable::Find(id);
    QV_ASSERT(c && c->menuText, "RESOURCE");
    return {c->menuText, id};
}

// An entry with empty text and id 0 stands for the line between two groups of commands.
const MenuItemResource kSeparator{"", 0};

// Builds one menu resource of six popups, kept in the order in which they are pushed, File first
// and Help last. The entries take their texts from the command table, so a command is renamed
// there and not here; only the popups' own titles are written in this function.
void RegisterMenus()
{
    MenuResource commands;
    commands.popups.push_back(
        {QV_TR_MARK("&File"),
         {Item(CM_FILENEW), Item(CM_NEW_OF_SIZE), Item(CM_FILEOPEN), Item(CM_FILESAVE),
          Item(CM_FILESAVEAS), Item(CM_FILEREVERT), kSeparator, Item(CM_EXPORT_RUN), kSeparator,
          Item(CM_CHALLENGES), Item(CM_OPEN_CHALLENGE), Item(CM_CHALLENGE_OF_THE_DAY),
          Item(CM_INSTALL_PACK), kSeparator, Item(CM_EXIT)}});
    commands.popups.push_back(
        {QV_TR_MARK("&Edit"),
         {Item(CM_UNDO), Item(CM_REDO), kSeparator, Item(CM_CUT), Item(CM_COPY), Item(CM_PASTE),
          Item(CM_CLEAR), kSeparator, Item(CM_SELECT_ALL), Item(CM_TURN_SELECTION),
          Item(CM_TURN_BRUSH), Item(CM_TURN_BRUSH_BACK), kSeparator, Item(CM_COPY_SOLUTION_CODE),
          Item(CM_COPY_ARENA_CODE), Item(CM_COPY_CHALLENGE_CODE), Item(CM_PASTE_CODE)}});
    // The run and arena commands of the bars, so that their keys can be found in a menu too.
    commands.popups.push_back({QV_TR_MARK("&Arena"),
                               {Item(CM_PLAY),
                                Item(CM_FAST_FORWARD),
                                Item(CM_SLOW_HALF),
                                Item(CM_SLOW_QUARTER),
                                Item(CM_SINGLE_STEP),
                                Item(CM_STEP_BACK),
                                Item(CM_STOP),
                                Item(CM_RESET),
                                kSeparator,
                                Item(CM_STATISTICS),
                                Item(CM_NOTES),
                                Item(CM_RESIZE),
                                Item(CM_TIPS),
                                kSeparator,
                                Item(CM_GRAVITY),
                                Item(CM_SOUND),
                                Item(CM_TRAILS),
                                Item(CM_SQUARE_TILES),
                                Item(CM_CALLOUTS),
                                Item(CM_GHOST),
                                Item(CM_GRID),
                                kSeparator,
                                Item(CM_ZOOM_IN),
                                Item(CM_ZOOM_OUT),
                                Item(CM_ZOOM_FIT),
                                kSeparator,
                                Item(CM_MAKE_CHALLENGE)}});
    commands.popups.push_back(
        {QV_TR_MARK("&Challenge"), {Item(CM_CHALLENGE_HINT), Item(CM_SKIP_CHALLENGE)}});
    // The text sizes and the languages are ranges of ids written out one by one, five sizes and
    // four languages. An id added inside either range gets no menu entry until it has an Item of
    // its own here.
    commands.popups.push_back(
        {QV_TR_MARK("&Options"),
         {Item(CM_KEYBOARD_SHORTCUTS), kSeparator, Item(CM_TEXT_SIZE_FIRST),
          Item(CM_TEXT_SIZE_FIRST + 1), Item(CM_TEXT_SIZE_FIRST + 2), Item(CM_TEXT_SIZE_FIRST + 3),
          Item(CM_TEXT_SIZE_LAST), kSeparator, Item(CM_LANGUAGE_FIRST), Item(CM_LANGUAGE_FIRST + 1),
          Item(CM_LANGUAGE_FIRST + 2), Item(CM_LANGUAGE_LAST)}});
    commands.popups.push_back({QV_TR_MARK("&Help"), {Item(CM_HELPCONTENTS), Item(CM_ABOUT)}});
    Resources::AddMenu("COMMANDS", commands);
}

/// The tile bar's hint strings, which are also the names of the tile kinds on the message
/// bar: the table of tile kinds gives both.
void RegisterTileNames()
{
    // The id of a kind's button doubles as the id of its string, so whoever knows the button can
    // load the text without a second table. Two kinds with the same button id would compete for
    // one string.
    for (const TileKind& kind : TileKinds())
        Resources::AddString(unsigned(kind.buttonId), kind.buttonName);
}

// Fixed labels carry the id -1, and each value beside them is an empty text with an id of its own,
// to be filled while the dialog is open. RunWatch, for one, writes its comparison with the ghost
// through IDC_STATS_GHOST.
void RegisterStatistics()
{
    DialogResource d;
    d.caption = QV_TR_MARK("Arena Statistics");
    d.x = 43;
    d.y = 24;
    d.cx = 125;
    d.cy = 197;
    // None of the other dialogs built in these functions sets this.
    d.sizable = true;
    using K = ControlKind;
    // Below the shaded line the rows follow one another every 12 units, from 56 to 128. The list
    // of messages ends at 152 + 42 = 194, just inside the height of 197, so another row means
    // moving the list down and raising cy as well.
    d.controls = {
        {K::LeftText, -1, QV_TR_MARK("Bonus:"), 18, 4, 50, 11},
        {K::RightText, IDC_STATS_BONUS, "", 72, 4, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Multiplier:"), 18, 18, 50, 11},
        {K::LeftText, -1, QV_TR_MARK("X"), 76, 20, 7, 8},
        {K::RightText, IDC_STATS_MULTIPLIER, "", 84, 18, 32, 11},
        {K::LeftText, -1, QV_TR_MARK("Score:"), 18, 32, 32, 11},
        {K::RightText, IDC_STATS_SCORE, "", 56, 32, 60, 11},
        {K::Shade, -1, "", 12, 48, 100, 4, 2},
        {K::LeftText, -1, QV_TR_MARK("Ball Speed:"), 18, 56, 50, 11},
        {K::RightText, IDC_STATS_SPEED, "", 74, 56, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Catches:"), 18, 68, 50, 11},
        {K::RightText, IDC_STATS_CATCHES, "", 74, 68, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Max Rotations:"), 18, 80, 50, 11},
        {K::RightText, IDC_STATS_MAX_ROTATIONS, "", 74, 80, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Max Free-Fall:"), 18, 92, 50, 11},
        {K::RightText, IDC_STATS_MAX_FREE_FALL, "", 74, 92, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Distance:"), 18, 104, 50, 11},
        {K::RightText, IDC_STATS_DISTANCE, "", 74, 104, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Time:"), 18, 116, 50, 11},
        {K::RightText, IDC_STATS_TIME, "", 74, 116, 44, 11},
        {K::LeftText, -1, QV_TR_MARK("Ghost:"), 18, 128, 32, 11},
        {K::RightText, IDC_STATS_GHOST, "", 56, 128, 62, 11},
        {K::LeftText, -1, QV_TR_MARK("Messages:"), 4, 144, 36, 8},
        {K::ListBox, IDC_STATS_MESSAGES, "", 4, 152, 120, 42},
    };
    Resources::AddDialog("IDD_STATISTICS", d);
}

void RegisterAbout()
{
    DialogResource d;
    d.caption = QV_TR_MARK("About Quorvin");
    d.cx = 200;
    d.cy = 116;
    using K = ControlKind;
    // The shade reaches from 8 to 192 across and from 8 to 88 down, and the texts lie within it;
    // the button at 96 stands below. Only OK has an id, so the other controls keep the texts given
    // here.
    d.controls = {
        {K::Shade, -1, "", 8, 8, 184, 80},
        {K::CenterText, -1, QV_TR_MARK("Quorvin"), 16, 14, 168, 12},
        // The one text with a figure in it is put into the language when the game starts.
        {K::CenterText, -1, TrArgs("Version %1", {QUORVIN_VERSION}), 16, 28, 168, 10},
        {K::CenterText, -1,
         QV_TR_MARK(
             "A marble-run construction game: build an arena of troughs, bumpers, gravity tiles "
             "and wormholes, then roll the ball."),
         14, 42, 172, 26},
        {K::CenterText, -1, QV_TR_MARK("Free software under the MIT licence."), 16, 72, 168, 10},
        {K::DefButton, IDOK, QV_TR_MARK("OK"), 75, 96, 50, 14},
    };
    Resources::AddDialog("IDD_ABOUT", d);
}

// The tile property dialogs share their top line and their button row.
const DialogControlResource kTileTypeLabel{
    ControlKind::LeftText, -1, QV_TR_MARK("Tile Type:"), 8, 8, 44, 10};
// The name begins at 54, right of the label, and stops 8 units before the dialog's edge: with cx =
// 170 it is 108 wide and ends at 162. It depends on the width, so it is made by a function where
// the label can be a constant.
DialogControlResource TileTypeName(int cx)
{
    return {ControlKind::LeftText, IDC_TILE_TYPE, "", 54, 8, cx - 62, 10};
}

/// The rotate-after-pass group at `y`, `cx` wide and kRotationGroupHeight high.
constexpr int kRotationGroupHeight = 82;
// Appends the frame, a line of explanation and the four radio buttons. The buttons are 11 high and
// 13 apart, the first at y + 25, so the last ends at y + 25 + 39 + 11 = y + 75, inside the frame's
// 82 units. A fifth button would need a larger kRotationGroupHeight, from which the callers also
// work out their heights.
void AddRotationGroup(DialogResource& d, int y, int cx)
{
    using K = ControlKind;
    d.controls.push_back(
        {K::GroupBox, -1, QV_TR_MARK("Tile Rotation"), 8, y, cx - 16, kRotationGroupHeight});
    // "Tile Rotation" is not the tile's orientation: say what the setting does.
    d.controls.push_back({K::LeftText, -1,
                          QV_TR_MARK("After the ball has passed through, the tile turns:"), 18,
                          y + 12, cx - 36, 10});
    // This is the order on the screen. The mode numbers of RotationButtons run differently, with
    // the half turn as 1, so a button is to be matched with its mode by id and not by its place in
    // this list.
    const struct
    {
        int id;
        const char* text;
    } theButtons[] = {
        {IDC_NO_ROTATION, QV_TR_MARK("No Rotation")},
        {IDC_CLOCKWISE, QV_TR_MARK("90 Deg. Clockwise")},
        {IDC_COUNTER_CLOCKWISE, QV_TR_MARK("90 Deg. Counter-Clockwise")},
        {IDC_HALF_TURN, QV_TR_MARK("180 Deg.")},
    };
    int at = y + 25;
    for (const auto& b : theButtons)
    {
        d.controls.push_back({K::RadioButton, b.id, b.text, 18, at, cx - 36, 11});
        at += 13;
    }
}

/// "O.K." and Cancel, centred at `y` in a dialog `cx` wide: the dialogs that show a tile or
/// offer only a choice.
void AddCloseButtons(DialogResource& d, int y, int cx)
{
    using K = ControlKind;
    const int w = 50;
    // Two buttons of 50 with a gap of 16 take 116 units, and the rest is shared between the two
    // sides. With cx = 170 the first begins at 27 and Cancel at 93.
    const int left = (cx - 2 * w - 16) / 2;
    d.controls.push_back({K::DefButton, IDOK, QV_TR_MARK("O.K."), left, y, w, 14});
    d.controls.push_back({K::Button, IDCANCEL, QV_TR_MARK("Cancel"), left + w + 16, y, w, 14});
}

/// OK, Cancel and Defaults at `y` across a dialog `cx` wide.
void AddEditButtons(DialogResource& d, int y, int cx)
{
    using K = ControlKind;
    // Four margins of 8 take 32 units and the three buttons share what is left. With cx = 200 each
    // is 56 wide, and they begin at 8, 72 and 136, the last ending at 192.
    int w = (cx - 32) / 3;
    d.controls.push_back({K::DefButton, IDOK, QV_TR_MARK("OK"), 8, y, w, 14});
    d.controls.push_back({K::Button, IDCANCEL, QV_TR_MARK("Cancel"), 16 + w, y, w, 14});
    d.controls.push_back({K::Button, IDC_DEFAULTS, QV_TR_MARK("Defaults"), 24 + 2 * w, y, w, 14});
}

/// A value's label and its edit on the line at `y`.
void AddValue(DialogResource& d, int labelId, int editId, int y, int cx)
{
    using K = ControlKind;
    // The label has an id and no text, so that its wording can be set once the dialog exists. With
    // cx = 200 it covers 8 to 124 and the edit 128 to 192, which leaves a gap of 4 between them.
    d.controls.push_back({K::LeftText, labelId, "", 8, y + 2, cx - 84, 10});
    d.controls.push_back({K::Edit, editId, "", cx - 72, y, 64, 13});
}

// Starts a tile dialog with its caption, size and top line, which ends at y = 18. The callers
// append their own rows from y = 22 downwards and register the finished copy.
DialogResource TilePropertiesDialog(int cx, int cy)
{
    DialogResource d;
    d.caption = QV_TR_MARK("Tile Properties");
    d.cx = cx;
    d.cy = cy;
    d.controls = {kTileTypeLabel, TileTypeName(cx)};
    return d;
}

// Each block builds one dialog and registers it under the TileDialogName constant by which it is
// asked for. The width is given again to every helper and has to match the one given to
// TilePropertiesDialog, or the controls are laid out for a dialog of another size.
void RegisterTileProperties()
{
    using K = ControlKind;
    {
        DialogResource d = TilePropertiesDialog(170, 48);
        AddCloseButtons(d, 26, 170);
        Resources::AddDialog(TileDialogName::kPlain, d);
    }
    {
        // The height grows with the rotation group: 48 + 82 = 130. The group covers 24 to 106 and
        // the buttons 112 to 126.
        DialogResource d = TilePropertiesDialog(200, 48 + kRotationGroupHeight);
        AddRotationGroup(d, 24, 200);
        AddCloseButtons(d, 24 + kRotationGroupHeight + 6, 200);
        Resources::AddDialog(TileDialogName::kTrough, d);
    }
    {
        // The booster's row takes the first 20 units below the top line, so the group starts at 44
        // here and not at 24 as for the trough.
        DialogResource d = TilePropertiesDialog(200, 68 + kRotationGroupHeight);
        AddValue(d, IDC_BOOSTER_POWER_LABEL, IDC_BOOSTER_POWER, 24, 200);
        AddRotationGroup(d, 44, 200);
        AddEditButtons(d, 44 + kRotationGroupHeight + 10, 200);
        Resources::AddDialog(TileDialogName::kStraight, d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 68);
        AddValue(d, IDC_BUMPER_POWER_LABEL, IDC_BUMPER_POWER, 24, 200);
        AddEditButtons(d, 46, 200);
        Resources::AddDialog(TileDialogName::kBumper, d);
    }
    {
        // Two rows 18 apart, each with an edit 13 high; the buttons follow at 64, again 18 lower
        // than in the dialogs with a single value.
        DialogResource d = TilePropertiesDialog(200, 86);
        AddValue(d, IDC_GRAVITY_STRENGTH_LABEL, IDC_GRAVITY_STRENGTH, 24, 200);
        AddValue(d, IDC_GRAVITY_RANGE_LABEL, IDC_GRAVITY_RANGE, 42, 200);
        AddEditButtons(d, 64, 200);
        Resources::AddDialog(TileDialogName::kGravity, d);
    }
    {
        DialogResource d = TilePropertiesDialog(200, 68);
        AddValue(d, IDC_START_SPEED_LABEL, IDC_START_SPEED, 24, 200);
        AddEditButtons(d, 46, 200);
        Resources::AddDialog(TileDialogName::kStart, d);
    }
    {
        // The number is a text and not an edit: it is shown, not changed. That is why this dialog
        // gets the two closing buttons without Defaults.
        DialogResource d = TilePropertiesDialog(170, 64);
        d.controls.push_back({K::LeftText, -1, QV_TR_MARK("Sequence Number:"), 8, 22, 70, 10});
        d.controls.push_back({K::LeftText, IDC_WORMHOLE_NUMBER, "", 80, 22, 82, 10});
        AddCloseButtons(d, 42, 170);
        Resources::AddDialog(TileDialogName::kWormHole, d);
    }
}

void RegisterHint()
{
    DialogResource d;
    d.caption = QV_TR_MARK("Tip of the Day");
    d.cx = 300;
    d.cy = 137;
    d.visible = true;
    using K = ControlKind;
    // The shade, from 9 to 290 across and 8 to 94 down, frames the tip, whose text is empty here
    // and is reached through its id. The check box and the two buttons stand below the frame.
    d.controls = {
        {K::LeftText, IDC_TIP_TEXT, "", 16, 15, 268, 73},
        {K::CheckBox, IDC_SHOW_TIPS, QV_TR_MARK("Show Tips on StartUp"), 9, 100, 118, 12},
        {K::DefButton, IDOK, QV_TR_MARK("OK"), 31, 118, 59, 12},
        {K::Button, IDC_NEXT_TIP, QV_TR_MARK("Show Next Tip >"), 186, 118, 75, 12},
        {K::Shade, -1, "", 9, 8, 281, 86},
    };
    Resources::AddDialog("IDD_HINT_DIALOG", d);
}

void RegisterNotes()
{
    DialogResource d;
    d.caption = QV_TR_MARK("Notes on this arena.");
    d.cx = 202;
    d.cy = 138;
    using K = ControlKind;
    // The last value of the edit, "Notes", is one that no other control in these functions gives.
    // The 0 before it only fills the place in which the shade of the statistics has its 2.
    d.controls = {
        {K::MultiEdit, IDC_NOTES_TEXT, "", 3, 4, 196, 116, 0, QV_TR_MARK("Notes")},
        {K::DefButton, IDOK, QV_TR_MARK("Save Notes"), 4, 124, 193, 11},
    };
    Resources::AddDialog("IDD_NOTES", d);
}

// One loop makes two dialogs that share their upper half. Without the anchor it is "IDD_NEW_SIZE",
// 72 high; with it, "IDD_RESIZE", 112 high, whose extra 40 units hold the choice of where the
// present tiles stay.
void RegisterArenaSize()
{
    using K = ControlKind;
    for (bool anchor : {false, true})
    {
        DialogResource d;
        d.caption = anchor ? QV_TR_MARK("Resize Arena") : QV_TR_MARK("New Arena of Size");
        d.cx = 160;
        d.cy = anchor ? 112 : 72;
        // The limits are mere words in the labels and the template enforces nothing, so a change
        // of the permitted sizes has to be repeated in both texts.
        d.controls = {
            {K::LeftText, -1, QV_TR_MARK("Columns (3 to 512):"), 8, 10, 80, 10},
            {K::Edit, IDC_SIZE_COLUMNS, "", 96, 8, 50, 13},
            {K::LeftText, -1, QV_TR_MARK("Rows (3 to 512):"), 8, 28, 80, 10},
            {K::Edit, IDC_SIZE_ROWS, "", 96, 26, 50, 13},
        };
        if (anchor)
        {
            d.controls.push_back({K::GroupBox, -1, QV_TR_MARK("Keep the tiles"), 8, 44, 144, 40});
            d.controls.push_back({K::RadioButton, IDC_SIZE_TOP_LEFT, QV_TR_MARK("At the &top left"),
                                  16, 56, 128, 10});
            d.controls.push_back(
                {K::RadioButton, IDC_SIZE_CENTRED, QV_TR_MARK("&Centred"), 16, 69, 128, 10});
        }
        // The group ends at 44 + 40 = 84 and the buttons follow at 92; without the group they move
        // up to 50, below the row edit that ends at 39.
        const int y = anchor ? 92 : 50;
        d.controls.push_back({K::DefButton, IDOK, QV_TR_MARK("OK"), 24, y, 50, 14});
        d.controls.push_back({K::Button, IDCANCEL, QV_TR_MARK("Cancel"), 86, y, 50, 14});
        Resources::AddDialog(anchor ? "IDD_RESIZE" : "IDD_NEW_SIZE", d);
    }
}

void RegisterKeys()
{
    using K = ControlKind;
    DialogResource d;
    d.caption = QV_TR_MARK("Keyboard Shortcuts");
    d.cx = 250;
    d.cy = 214;
    // Set stands above OK and Clear above Cancel, at 130 and 190, and the right-hand column ends
    // at 242 like the list. The list and the key field start empty and are reached through their
    // ids.
    d.controls = {
        {K::LeftText, -1,
         QV_TR_MARK("Choose a command, press its new key in the box below and click Set."), 8, 6,
         234, 10},
        {K::ListBox, IDC_KEYS_LIST, "", 8, 18, 234, 136},
        {K::LeftText, -1, QV_TR_MARK("Key:"), 8, 162, 24, 10},
        {K::KeyEdit, IDC_KEYS_EDIT, "", 34, 160, 90, 13},
        {K::Button, IDC_KEYS_SET, QV_TR_MARK("&Set"), 130, 160, 52, 14},
        {K::Button, IDC_KEYS_CLEAR, QV_TR_MARK("&Clear"), 190, 160, 52, 14},
        {K::Button, IDC_KEYS_DEFAULTS, QV_TR_MARK("&Restore defaults"), 8, 192, 80, 14},
        {K::DefButton, IDOK, QV_TR_MARK("OK"), 130, 192, 52, 14},
        {K::Button, IDCANCEL, QV_TR_MARK("Cancel"), 190, 192, 52, 14},
    };
    Resources::AddDialog("IDD_KEYS", d);
}

} // namespace

void QuorvinResources::Register()
{
    // This has to stay ahead of RegisterMenus, whose Item calls look up their texts in the table.
    // The functions from RegisterTileNames to RegisterKeys do not read one another's results, so
    // their order is free. A second call builds everything afresh and adds it again under the same
    // names.
    CommandTable::Register();
    RegisterMenus();
    RegisterTileNames();
    RegisterStatistics();
    RegisterAbout();
    RegisterTileProperties();
    RegisterHint();
    RegisterNotes();
    RegisterArenaSize();
    RegisterKeys();
    // These five classes keep their templates beside the code that uses them, so their layout is
    // changed there.
    ExportDialog::RegisterResources();
    FinishPanel::RegisterResources();
    ChallengeBrowser::RegisterResources();
    MakeChallengeDialog::RegisterResources();
    SolveProgressDialog::RegisterResources();
}
