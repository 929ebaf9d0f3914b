#pragma once

#include "platform/TDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TListBox;

/// What a run ended with, as the finish panel tells it.
struct FinishReport
{
    bool finished = false; ///< the ball dropped into the finish tile
    bool inChallenge = false;
    std::string title;          ///< the challenge's title
    int stars = 0;              ///< in a challenge: 0 to 3
    long long twoStarScore = 0; ///< in a challenge: the targets
    long long threeStarScore = 0;
    long tickLimit = 0; ///< in a challenge: 0 for none
    long long score = 0;
    long long best = 0; ///< the best score kept for this arena or challenge
    bool newBest = false;
    std::vector<std::string> bonuses; ///< the run's message lines
    std::vector<std::string> metrics; ///< in a challenge: ticks and pieces with their bests
};

/// The modeless window that comes up when a run ends: the score, each bonus earned, the
/// stars of a challenge and the best score kept, with "new best" when the run beat it.
/// Its window is made on first demand; closing it hides it. It comes up centred on the
/// game's frame, inside the screen's work area, so that it is seen over the arena it tells of.
class FinishPanel : public TDialog
{
public:
    /// The panel on "IDD_FINISH"; the window is not created here.
    explicit FinishPanel(TWindow* parent);
    ~FinishPanel() override;

    /// Shows `report` (creating the window if needed) and brings the panel forward.
    void ShowReport(const FinishReport& report);
    /// The lines the panel shows for `report`: headline, stars, score, best.
    static std::string Headline(const FinishReport& report);
    static std::string StarsText(const FinishReport& report);
    static std::string BestText(const FinishReport& report);
    /// What the best is of: "Best for this challenge:" in a challenge, else "... arena:".
    static std::string BestLabel(const FinishReport& report);

    /// Run by "Try Again" after the panel hides; set by the application.
    std::function<void()> onTryAgain;

    /// Hides the window instead of destroying it.
    void Destroy(int retVal = 0) override;
    void SetupWindow() override;

    TListBox* Bonuses() const { return pItsBonuses.get(); }
    const FinishReport& Report() const { return itsReport; }

private:
    void Fill();
    /// Centres the panel on its parent (the frame), inside the work area that shows it.
    void PlaceOverParent();

    std::unique_ptr<TListBox> pItsBonuses;
    FinishReport itsReport;
};
