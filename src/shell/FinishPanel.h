#pragma once

#include "platform/TDialog.h"
#include "play/SolveSummary.h"

#include <functional>
#include <memory>
#include <optional>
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
    int previousStars = 0;      ///< in a challenge: the stars earned before this run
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
/// stars of a challenge drawn large (and how far they improved), the best score kept, with
/// "new best" when the run beat it, and for a challenge whose solver's answer is known the
/// score among all placements of its pieces. In a challenge it offers Next, Try Again and
/// Back to Challenges. Its window is made on first demand; closing it hides it. It comes up
/// centred on the game's frame, inside the screen's work area, a tool window of the frame
/// (above it, not above other programs).
class FinishPanel : public TDialog
{
public:
    /// Pixels of a star drawn on the panel, and of the histogram.
    static constexpr int kStarSize = 44;
    static constexpr int kHistogramWidth = 330;
    static constexpr int kHistogramHeight = 56;
    /// The panel's background behind its pictures.
    static constexpr std::uint32_t kBackground = 0xEFEFEFu;

    /// The panel on "IDD_FINISH"; the window is not created here.
    explicit FinishPanel(TWindow* parent);
    ~FinishPanel() override;

    /// Registers the panel's resource, "IDD_FINISH".
    static void RegisterResources();

    /// Shows `report` (creating the window if needed) and brings the panel forward.
    void ShowReport(const FinishReport& report);
    /// The lines the panel shows for `report`: headline, stars, score, best.
    static std::string Headline(const FinishReport& report);
    static std::string StarsText(const FinishReport& report);
    static std::string BestText(const FinishReport& report);
    /// What the best is of: "Best for this challenge:" in a challenge, else "... arena:".
    static std::string BestLabel(const FinishReport& report);
    /// The next target under the stars drawn large: "Two stars at 700 points"; empty with
    /// three stars and outside a challenge.
    static std::string TargetText(const FinishReport& report);
    /// "Improved from one star to three!" when a challenge's run earned more stars than
    /// the player had; else empty.
    static std::string ImprovedText(const FinishReport& report);
    /// "Better than 97 % of all placements." for `score` among `summary`'s placements.
    static std::string RankText(const SolveSummary& summary, long long score);

    /// The solver's answer for the challenge being played (shown on its finished runs), or
    /// none; set by the application as a challenge starts.
    void SetSolveSummary(std::optional<SolveSummary> summary) { itsSummary = std::move(summary); }
    const std::optional<SolveSummary>& GetSolveSummary() const { return itsSummary; }
    /// Asked as a challenge's report is shown: whether Next has a challenge to go to (the
    /// run's stars are kept by then, so a challenge it opened counts); set by the application.
    std::function<bool()> nextAvailable;

    /// Run by "Try Again", "Next" and "Back to Challenges" after the panel hides; set by the
    /// application.
    std::function<void()> onTryAgain;
    std::function<void()> onNext;
    std::function<void()> onBackToChallenges;

    /// Hides the window instead of destroying it.
    void Destroy(int retVal = 0) override;
    void SetupWindow() override;

    TListBox* Bonuses() const { return pItsBonuses.get(); }
    const FinishReport& Report() const { return itsReport; }

private:
    void Fill();
    /// Centres the panel on its parent (the frame), inside the work area that shows it.
    void PlaceOverParent();
    void SetPicture(int id, std::shared_ptr<const TBitmap> picture);

    std::unique_ptr<TListBox> pItsBonuses;
    FinishReport itsReport;
    std::optional<SolveSummary> itsSummary;
};
