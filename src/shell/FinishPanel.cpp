/*
 * Turns a finished run's report into the texts, pictures and list lines of a modeless window that
 * is hidden and reused rather than destroyed. ShowReport stores the report, creates the window if
 * there is none, and has Fill write the controls from itsReport and itsSummary. The static
 * functions build the single lines from a report alone and need no window. The three command
 * buttons hide the panel and then run the application's callbacks, which are looked up at the
 * click.
 */
#include "shell/FinishPanel.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/TListBox.h"
#include "platform/Translate.h"
#include "platform/WindowSystem.h"
#include "shell/ChallengePictures.h"
#include "shell/CommandIds.h"
#include "shell/WindowPlacement.h"

#include <algorithm>

namespace
{
// Three signs in all, the earned ones filled: 2 gives two filled stars and one outlined.
std::string Stars(int n)
{
    std::string s;
    for (int i = 0; i < 3; ++i)
        s += i < n ? "\u2605" : "\u2606";
    return s;
}

const char* StarWords(int stars)
{
    // The words are only marked for translation here; Tr looks them up at each call. The index is
    // clamped, so a count outside 0 to 3 takes the nearest word.
    static const char* const kWords[] = {QV_TR_MARK("no star"), QV_TR_MARK("one star"),
                                         QV_TR_MARK("two stars"), QV_TR_MARK("three stars")};
    return Tr(kWords[std::clamp(stars, 0, 3)]);
}

// The bare number, for the end of a sentence that has already said "star".
const char* CountWord(int stars)
{
    static const char* const kWords[] = {QV_TR_MARK("none"), QV_TR_MARK("one"), QV_TR_MARK("two"),
                                         QV_TR_MARK("three")};
    return Tr(kWords[std::clamp(stars, 0, 3)]);
}
} // namespace

FinishPanel::FinishPanel(TWindow* parent)
    : TDialog(parent, "IDD_FINISH"),
      pItsBonuses(std::make_unique<TListBox>(this, IDC_FINISH_BONUSES))
{
    // Each hides the panel first: what it starts may bring up a window of its own.
    auto after = [this](std::function<void()> FinishPanel::*handler)
    {
        return [this, handler]
        {
            Destroy();
            if (this->*handler)
                (this->*handler)();
        };
    };
    OnCommand(IDC_FINISH_AGAIN, after(&FinishPanel::onTryAgain));
    OnCommand(IDC_FINISH_NEXT, after(&FinishPanel::onNext));
    OnCommand(IDC_FINISH_BACK, after(&FinishPanel::onBackToChallenges));
}

// Defined here, where TListBox is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
FinishPanel::~FinishPanel() {}

void FinishPanel::RegisterResources()
{
    DialogResource d;
    d.caption = QV_TR_MARK("Finish");
    d.cx = 236;
    d.cy = 262;
    using K = ControlKind;
    // Controls with an empty text are written by Fill. The two labels with id -1 keep their text,
    // while the best score's label has an id because its wording depends on the report.
    d.controls = {
        {K::CenterText, IDC_FINISH_HEADLINE, "", 8, 4, 220, 20},
        {K::Picture, IDC_FINISH_STAR_PICTURE, "", 8, 26, 220, 26},
        {K::CenterText, IDC_FINISH_STARS, "", 8, 54, 220, 10},
        {K::CenterText, IDC_FINISH_IMPROVED, "", 8, 66, 220, 10},
        {K::LeftText, -1, QV_TR_MARK("Score:"), 12, 80, 100, 11},
        {K::RightText, IDC_FINISH_SCORE, "", 116, 80, 108, 11},
        {K::LeftText, IDC_FINISH_BEST_LABEL, QV_TR_MARK("Best for this arena:"), 12, 92, 100, 11},
        {K::RightText, IDC_FINISH_BEST, "", 116, 92, 108, 11},
        {K::Picture, IDC_FINISH_HISTOGRAM, "", 12, 106, 212, 28},
        {K::CenterText, IDC_FINISH_RANK, "", 8, 136, 220, 10},
        {K::LeftText, -1, QV_TR_MARK("Bonuses earned:"), 12, 149, 120, 10},
        {K::ListBox, IDC_FINISH_BONUSES, "", 12, 161, 212, 73},
        {K::Button, IDC_FINISH_NEXT, QV_TR_MARK("Next"), 8, 242, 46, 14},
        {K::Button, IDC_FINISH_AGAIN, QV_TR_MARK("Try Again"), 58, 242, 50, 14},
        {K::Button, IDC_FINISH_BACK, QV_TR_MARK("Back to Challenges"), 112, 242, 78, 14},
        {K::DefButton, IDOK, QV_TR_MARK("Close"), 194, 242, 38, 14},
    };
    Resources::AddDialog("IDD_FINISH", d);
}

std::string FinishPanel::Headline(const FinishReport& r)
{
    if (!r.inChallenge)
        return Tr(r.finished ? QV_TR_MARK("The ball reached the finish!")
                             : QV_TR_MARK("The run has ended."));
    // A tick limit of 0 means there was none, so the sentence leaves the number out.
    if (!r.finished)
        return r.tickLimit > 0
                   ? TrArgs("Not solved: the ball did not reach the finish within %1 ticks.",
                            {std::to_string(r.tickLimit)})
                   : std::string(Tr("Not solved: the ball did not reach the finish."));
    return Tr(r.stars == 3 ? QV_TR_MARK("Challenge solved with all three stars!")
                           : QV_TR_MARK("Challenge solved!"));
}

std::string FinishPanel::StarsText(const FinishReport& r)
{
    if (!r.inChallenge)
        return "";
    // The signs followed by the next target. With 1 star and a two-star score of 700 the tail is
    // "two stars at 700 points"; with 3 stars there is no tail.
    std::string s = Stars(r.stars);
    if (r.stars < 2)
        s += "   " + TrArgs("two stars at %1 points", {std::to_string(r.twoStarScore)});
    else if (r.stars < 3)
        s += "   " + TrArgs("three stars at %1 points", {std::to_string(r.threeStarScore)});
    return s;
}

std::string FinishPanel::TargetText(const FinishReport& r)
{
    if (!r.inChallenge || r.stars >= 3)
        return "";
    return r.stars < 2 ? TrArgs("Two stars at %1 points", {std::to_string(r.twoStarScore)})
                       : TrArgs("Three stars at %1 points", {std::to_string(r.threeStarScore)});
}

std::string FinishPanel::ImprovedText(const FinishReport& r)
{
    if (!r.inChallenge || !r.finished || r.stars <= r.previousStars)
        return "";
    // From 1 to 3 reads "Improved from one star to three!". From 0 the second part needs its noun,
    // since "no star" gives it none to lean on: "Improved from no star to two stars!".
    return TrArgs("Improved from %1 to %2!",
                  {StarWords(r.previousStars),
                   r.previousStars == 0 ? StarWords(r.stars) : CountWord(r.stars)});
}

std::string FinishPanel::RankText(const SolveSummary& summary, long long score)
{
    return TrArgs(
        "Better than %1 %% of all %2 placements of the pieces.",
        {std::to_string(summary.PercentBelow(score)), std::to_string(summary.placements)});
}

std::string FinishPanel::BestLabel(const FinishReport& r)
{
    return Tr(r.inChallenge ? QV_TR_MARK("Best for this challenge:")
                            : QV_TR_MARK("Best for this arena:"));
}

std::string FinishPanel::BestText(const FinishReport& r)
{
    if (r.newBest)
        return std::to_string(r.best) + "   " + Tr("new best!");
    return std::to_string(r.best);
}

void FinishPanel::ShowReport(const FinishReport& report)
{
    // Stored first because Fill reads the member. The window must exist before Fill, which writes
    // to its controls, and visibility is tested before Show, which would make every panel look
    // already placed.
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
    // Without a frame window, a window system or a work area there is nothing to centre on, and
    // the panel stays where it is.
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
    SetToolWindow();
}

void FinishPanel::SetPicture(int id, std::shared_ptr<const TBitmap> picture)
{
    // A null picture is stored too, which is how Fill takes away the stars or histogram of an
    // earlier report.
    if (ControlState* c = Control(id))
    {
        c->picture = std::move(picture);
        ControlChanged(id);
    }
}

void FinishPanel::Fill()
{
    const FinishReport& r = itsReport;
    SetCaption(r.inChallenge ? r.title : Tr("Finish"));
    SetDlgItemText(IDC_FINISH_HEADLINE, Headline(r));
    // The stars are drawn large above it: the line gives the next target only.
    SetDlgItemText(IDC_FINISH_STARS, TargetText(r));
    SetDlgItemText(IDC_FINISH_IMPROVED, ImprovedText(r));
    SetDlgItemText(IDC_FINISH_SCORE, std::to_string(r.score));
    SetDlgItemText(IDC_FINISH_BEST_LABEL, BestLabel(r));
    SetDlgItemText(IDC_FINISH_BEST, BestText(r));
    SetPicture(IDC_FINISH_STAR_PICTURE,
               r.inChallenge ? std::make_shared<TBitmap>(
                                   ChallengePictures::Stars(r.stars, kStarSize, kBackground))
                             : nullptr);
    // Both the histogram and the rank line depend on this, and it is what allows *itsSummary to be
    // read. A summary without placements has nothing to rank against.
    const bool ranked = r.inChallenge && r.finished && itsSummary && itsSummary->placements > 0;
    SetPicture(IDC_FINISH_HISTOGRAM,
               ranked ? std::make_shared<TBitmap>(ChallengePictures::Histogram(
                            *itsSummary, r.score, {kHistogramWidth, kHistogramHeight}, kBackground))
                      : nullptr);
    SetDlgItemText(IDC_FINISH_RANK, ranked ? RankText(*itsSummary, r.score) : "");
    // The list outlives the report, so the previous run's lines are cleared first.
    pItsBonuses->ClearList();
    for (const std::string& line : r.bonuses)
        pItsBonuses->AddString(line);
    if (r.bonuses.empty())
        pItsBonuses->AddString(Tr("(no bonus this run)"));
    // The callback is asked only in a challenge and only when set; calling an empty std::function
    // would throw.
    EnableControl(IDC_FINISH_NEXT, r.inChallenge && nextAvailable && nextAvailable());
    EnableControl(IDC_FINISH_BACK, r.inChallenge);
    // The metrics share the list with the bonuses and come after them, so a run without a bonus
    // still shows the placeholder above its metrics.
    for (const std::string& line : r.metrics)
        pItsBonuses->AddString(line);
}

// The window survives, so the next ShowReport skips Create and only refills it. `retVal` is not
// used.
void FinishPanel::Destroy(int)
{
    TWindow::Show(SW_HIDE);
}
