#include "shell/FinishPanel.h"

#include "platform/TListBox.h"
#include "platform/WindowSystem.h"
#include "shell/CommandIds.h"
#include "shell/WindowPlacement.h"

namespace
{
std::string Stars(int n)
{
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += i < n ? "\u2605" : "\u2606";
    return s;
}
} // namespace

FinishPanel::FinishPanel(TWindow* parent)
    : TDialog(parent, "IDD_FINISH"),
      pItsBonuses(std::make_unique<TListBox>(this, IDC_FINISH_BONUSES))
{
    OnCommand(IDC_FINISH_AGAIN,
              [this]
              {
                  Destroy();
                  if (onTryAgain)
                      onTryAgain();
              });
}

FinishPanel::~FinishPanel() {}

std::string FinishPanel::Headline(const FinishReport& r)
{
    if (!r.inChallenge)
        return r.finished ? "The ball reached the finish!" : "The run has ended.";
    if (!r.finished)
        return r.tickLimit > 0 ? "Not solved: the ball did not reach the finish within " +
                                     std::to_string(r.tickLimit) + " ticks."
                               : "Not solved: the ball did not reach the finish.";
    return r.stars == 3 ? "Challenge solved with all three stars!" : "Challenge solved!";
}

std::string FinishPanel::StarsText(const FinishReport& r)
{
    if (!r.inChallenge)
        return "";
    std::string s = Stars(r.stars);
    if (r.stars < 2)
        s += "   two stars at " + std::to_string(r.twoStarScore) + " points";
    else if (r.stars < 3)
        s += "   three stars at " + std::to_string(r.threeStarScore) + " points";
    return s;
}

std::string FinishPanel::BestLabel(const FinishReport& r)
{
    return r.inChallenge ? "Best for this challenge:" : "Best for this arena:";
}

std::string FinishPanel::BestText(const FinishReport& r)
{
    if (r.newBest)
        return std::to_string(r.best) + "   new best!";
    return std::to_string(r.best);
}

void FinishPanel::ShowReport(const FinishReport& report)
{
    itsReport = report;
    if (!IsWindow())
        Create();
    Fill();
    // A panel already up stays where the player may have moved it.
    if (!IsWindowVisible())
        PlaceOverParent();
    TWindow::Show(SW_SHOW);
}

void FinishPanel::PlaceOverParent()
{
    TWindow* frame = GetParent();
    if (!frame || !frame->IsWindow() || !HasWindowSystem())
        return;
    const std::vector<TRect> areas = GetWindowSystem().ScreenWorkAreas();
    if (areas.empty())
        return;
    const TRect at =
        WindowPlacement::Centred(frame->GetWindowRect(), GetWindowRect().Size(), areas);
    SetWindowPos(at.left, at.top, at.Width(), at.Height(), true);
}

void FinishPanel::SetupWindow()
{
    TDialog::SetupWindow();
    SetTopmost();
}

void FinishPanel::Fill()
{
    const FinishReport& r = itsReport;
    SetCaption(r.inChallenge ? r.title : "Finish");
    SetDlgItemText(IDC_FINISH_HEADLINE, Headline(r));
    SetDlgItemText(IDC_FINISH_STARS, StarsText(r));
    SetDlgItemText(IDC_FINISH_SCORE, std::to_string(r.score));
    SetDlgItemText(IDC_FINISH_BEST_LABEL, BestLabel(r));
    SetDlgItemText(IDC_FINISH_BEST, BestText(r));
    pItsBonuses->ClearList();
    for (const std::string& line : r.bonuses)
        pItsBonuses->AddString(line);
    if (r.bonuses.empty())
        pItsBonuses->AddString("(no bonus this run)");
    for (const std::string& line : r.metrics)
        pItsBonuses->AddString(line);
}

void FinishPanel::Destroy(int)
{
    TWindow::Show(SW_HIDE);
}
