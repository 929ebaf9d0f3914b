/*
 * Shows one hint at a time from a fixed list and remembers in the "Hints" profile section which
 * comes next and whether to skip the dialog at startup. Opening the dialog and pressing the next
 * button both go through ShowNextHintText, which advances the stored index, so the sequence
 * carries on from one opening to the next.
 */
#include "shell/HintDialog.h"

#include "platform/SystemCalls.h"
#include "platform/TProfile.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"

#include <string>

// Shown in this order. The texts are only marked here and translated when displayed. kHintCount
// bounds the index into this array, so it must not exceed the number of entries.
const char* const sgHintStrings[8] = {
    QV_TR_MARK(
        "There are many types of objects that you can place into a Quorvin arena.\n\n"
        "Load the example arenas that come with Quorvin to see how these objects can be used."),

    QV_TR_MARK(
        "A new arena has a start tile but no finish tile, so its ball rolls on until you stop "
        "it.\n\n"
        "Choose the \"Finish Tile\" on the tile bar and click where the ball should end up: "
        "when the ball drops into it, the run ends and the score is counted."),

    QV_TR_MARK(
        "Some tiles have \"Special Properties\".  Right mouse click on tiles after they are placed "
        "in the arena to see their \"Properties\"."),

    QV_TR_MARK(
        "To make a \"Gravity Tile\" repel instead of attract, set its strength to a negative "
        "number!  \n\nRight click on the gravity tile after you place it in the arena to set its "
        "strength."),

    QV_TR_MARK("Right click on a \"Bumper Tile\" to set its bumper power."),

    QV_TR_MARK(
        "Flashing lights on the \"Straight Trough\" indicate that it will give the ball a boost of "
        "speed when it goes through the trough!"),

    QV_TR_MARK("Many trough tiles can be set to rotate after the ball passes through them.\n\n"
               "Right click on a trough tile after you place it in the arena to set it to rotate."),

    QV_TR_MARK(
        "When the ball touches a wormhole it is transported to the next wormhole.\n\n"
        "The ball jumps from wormhole to wormhole in the same order that the wormholes were placed "
        "in the arena.\n\n"
        "Look at the wormhole's properties to see its sequence number."),
};

namespace
{
TProfile Hints()
{
    return TProfile("Hints", QuorvinApp::kProfile);
}
} // namespace

HintDialog::HintDialog(TWindow* parent) : TDialog(parent, "IDD_HINT_DIALOG")
{
    OnCommand(IDC_NEXT_TIP, [this] { CmNextHintButton(); });
}

int HintDialog::SkipAtStartup()
{
    return Hints().GetInt("SkipHints", 0);
}

void HintDialog::SetupWindow()
{
    TDialog::SetupWindow();
    // Centres the dialog on the screen: a width of 400 on a 1920-pixel screen gives x = 760.
    int x = (GetSystemMetrics(SM_CXSCREEN) - Attr.W) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - Attr.H) / 2;
    SetWindowPos(x, y, 0, 0, true);
    SetTopmost();
    // The box says "show" while the profile keeps "skip", so the value is inverted here and again
    // in CanClose. A missing entry reads as 0, which checks the box.
    CheckDlgButton(IDC_SHOW_TIPS, SkipAtStartup() == 0 ? BF_CHECKED : BF_UNCHECKED);
    ShowNextHintText();
}

void HintDialog::TransferData(int) {}

bool HintDialog::CanClose()
{
    Hints().WriteString("SkipHints", IsDlgButtonChecked(IDC_SHOW_TIPS) ? "0" : "1");
    return true;
}

void HintDialog::ShowNextHintText()
{
    TProfile hints = Hints();
    int index = hints.GetInt("HintIndex", 0);
    // The stored index is that of the next hint. After hint 7 of eight the profile holds 8, which
    // is out of range here and starts again at 0; a negative value from the profile is caught the
    // same way.
    if (index < 0 || index >= kHintCount)
        index = 0;
    SetDlgItemText(IDC_TIP_TEXT, Tr(sgHintStrings[index]));
    hints.WriteString("HintIndex", std::to_string(index + 1));
}

void HintDialog::CmNextHintButton()
{
    ShowNextHintText();
}
