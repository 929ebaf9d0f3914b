#pragma once

#include "challenge/Challenge.h"
#include "platform/TDialog.h"
#include "play/DailyChallenge.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

/// Builds the challenge of a day on a thread of its own while a modal box says so: its bar
/// shows how far the solve of the track being tried has got (then the proof of the kept
/// one), its text which track that is; Cancel stops the build and ends the box at once. The
/// game's window goes on drawing meanwhile. The box ends with IDOK once the challenge is
/// built (Built()), with IDCANCEL when cancelled or failed (Error()).
class DailyChallengeDialog : public TDialog
{
public:
    static constexpr unsigned kPollMs = 100;

    /// The box on "IDD_EXPORT_PROGRESS" for the challenge of `date`.
    DailyChallengeDialog(TWindow* parent, DailyChallenge::Date date);
    /// Stops a build that still runs and waits for it.
    ~DailyChallengeDialog() override;

    /// Starts the build and the timer.
    void SetupWindow() override;
    /// Ends the box when the build has ended.
    void EvTimer(unsigned id) override;
    /// Stops the build and ends the box.
    void CmCancel() override;

    const Challenge& Built() const { return itsChallenge; }
    const std::string& Error() const { return itsError; }
    /// Whether the build's thread is still there (it is joined when the box ends).
    bool Building() const { return itsThread.joinable(); }

    /// The text for the build's progress `p`, and the bar's position (0 to 100) in `percent`.
    static std::string ProgressText(const DailyChallenge::Progress& p, int& percent);

    /// Where the game keeps the challenge of `date`: "daily/YYYY-MM-DD.qvc" beside the
    /// progress file, so that a day's challenge is built once.
    static std::string CachePath(const DailyChallenge::Date& date);
    /// Today's date by the local clock, or the one SetToday chose.
    static DailyChallenge::Date Today();
    /// Makes `date` today's date (tests); nullopt goes back to the local clock.
    static void SetToday(std::optional<DailyChallenge::Date> date);
    /// The file of today's challenge: built under this box (owned by `parent`) and kept at
    /// CachePath the first time it is asked for, read from there after. False with the
    /// reason for the player (empty when the player cancelled).
    static bool Fetch(TWindow* parent, std::string& path, std::string& whyNot);

private:
    void Join();
    /// Shows the build's latest progress in the bar and the text.
    void ShowProgress();

    DailyChallenge::Date itsDate;
    Challenge itsChallenge;
    std::string itsError;
    std::thread itsThread;
    std::atomic<bool> itsStop{false};
    std::atomic<bool> itsDone{false};
    bool itsBuilt = false;
    /// Written by the build's thread, read by the box's timer.
    std::mutex itsProgressLock;
    DailyChallenge::Progress itsProgress;
    std::string itsShownText;
};
