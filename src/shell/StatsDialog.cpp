#include "shell/StatsDialog.h"

#include "platform/SystemCalls.h"
#include "platform/TListBox.h"
#include "scoring/Stats.h"

StatsDialog::StatsDialog(TWindow* parent)
    : TDialog(parent, "IDD_STATISTICS"), pItsMessageList(new TListBox(this, 102))
{
}

StatsDialog::~StatsDialog() { delete pItsMessageList; }

void StatsDialog::SetupWindow()
{
    TDialog::SetupWindow();
    int x = (GetSystemMetrics(SM_CXSCREEN) - Attr.W) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - Attr.H) / 2;
    SetWindowPos(x, y, 0, 0, true);
    SetTopmost();
}

void StatsDialog::Destroy(int) { Show(SW_HIDE); }

void StatsDialog::Update()
{
    if (!pItsStats)
        return;
    Stats& s = *pItsStats;
    if (s.itsDistanceChanged)
        SetDlgItemText(106, s.Distance());
    if (s.itsSpeedChanged)
        SetDlgItemText(105, s.Speed());
    if (s.itsTimeChanged)
        SetDlgItemText(107, s.Time());
    if (s.itsScoreChanged)
        SetDlgItemText(108, s.Score());
    if (s.itsMultiplierChanged)
        SetDlgItemText(111, s.Multiplier());
    if (s.itsBonusChanged)
        SetDlgItemText(112, s.Bonus());
    if (s.itsMaxRotationsChanged)
        SetDlgItemText(110, s.MaxRotations());
    if (s.itsCatchesChanged)
        SetDlgItemText(103, s.Catches());
    if (s.itsMaxFreeFallChanged)
        SetDlgItemText(109, s.MaxFreeFallDistance());
}

void StatsDialog::ClearMessages() { pItsMessageList->ClearList(); }

void StatsDialog::PostMessage(const char* text)
{
    int index = pItsMessageList->AddString(text);
    pItsMessageList->SetTopIndex(index);
}
