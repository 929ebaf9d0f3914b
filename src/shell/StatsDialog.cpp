/*
 * Shows the figures and messages of a run in a window that is hidden and shown again, not made
 * anew. Open and Destroy each write the new state to the settings, where WasOpen reads it at a
 * later start. SetStats has to supply the figures before Update has anything to write into the
 * fields.
 */
#include "shell/StatsDialog.h"

#include "platform/SystemCalls.h"
#include "platform/TListBox.h"
#include "platform/TProfile.h"
#include "scoring/Stats.h"

#include "shell/CommandIds.h"
#include "shell/QuorvinApp.h"

#include <algorithm>

namespace
{
void KeepOpen(bool open)
{
    TProfile("Windows", QuorvinApp::kProfile).WriteString("Statistics", open ? "1" : "0");
}
} // namespace

StatsDialog::StatsDialog(TWindow* parent)
    : TDialog(parent, "IDD_STATISTICS"),
      pItsMessageList(std::make_unique<TListBox>(this, IDC_STATS_MESSAGES))
{
}

StatsDialog::~StatsDialog() {}

void StatsDialog::SetupWindow()
{
    TDialog::SetupWindow();
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // Beside the main window, so that it covers none of the arena: to its right, else to
    // its left, else at the right edge of the screen; level with its top.
    TRect frame = GetParent() ? GetParent()->GetWindowRect() : TRect();
    int x = frame.right + kGap;
    // On a screen 1920 wide, with a frame from 300 to 1700 and a window 250 wide, the right side
    // would need 1700 + 8 + 250 = 1958, so x becomes 300 - 8 - 250 = 42.
    if (x + Attr.W > screenW)
        x = frame.left - kGap - Attr.W;
    if (x < 0)
        x = screenW - Attr.W;
    int y = std::min(frame.top, screenH - Attr.H);
    // A window larger than the screen makes the differences above negative; the limit of 0 keeps
    // its top left corner visible.
    SetWindowPos(std::max(x, 0), std::max(y, 0), 0, 0, true);
    SetToolWindow();
}

void StatsDialog::Open()
{
    if (!IsWindow())
        Create();
    Show(SW_SHOWNA);
    KeepOpen(true);
}

void StatsDialog::Destroy(int)
{
    Show(SW_HIDE);
    KeepOpen(false);
}

bool StatsDialog::WasOpen()
{
    return TProfile("Windows", QuorvinApp::kProfile).GetInt("Statistics", 0) != 0;
}

void StatsDialog::Update()
{
    // Until figures are attached the fields keep what they show.
    if (!pItsStats)
        return;
    Stats& s = *pItsStats;
    if (s.itsDistanceChanged)
        SetDlgItemText(IDC_STATS_DISTANCE, s.Distance());
    if (s.itsSpeedChanged)
        SetDlgItemText(IDC_STATS_SPEED, s.Speed());
    if (s.itsTimeChanged)
        SetDlgItemText(IDC_STATS_TIME, s.Time());
    if (s.itsScoreChanged)
        SetDlgItemText(IDC_STATS_SCORE, s.Score());
    if (s.itsMultiplierChanged)
        SetDlgItemText(IDC_STATS_MULTIPLIER, s.Multiplier());
    if (s.itsBonusChanged)
        SetDlgItemText(IDC_STATS_BONUS, s.Bonus());
    if (s.itsMaxRotationsChanged)
        SetDlgItemText(IDC_STATS_MAX_ROTATIONS, s.MaxRotations());
    if (s.itsCatchesChanged)
        SetDlgItemText(IDC_STATS_CATCHES, s.Catches());
    if (s.itsMaxFreeFallChanged)
        SetDlgItemText(IDC_STATS_MAX_FREE_FALL, s.MaxFreeFallDistance());
}

void StatsDialog::ClearMessages()
{
    pItsMessageList->ClearList();
}

void StatsDialog::PostMessage(const char* text)
{
    int index = pItsMessageList->AddString(text);
    pItsMessageList->SetTopIndex(index);
}
