#pragma once

#include "challenge/Challenge.h"
#include "platform/TDialog.h"
#include "play/DailyChallenge.h"

#include <atomic>
#include <string>
#include <thread>

/// Builds the challenge of a day on a thread of its own while a modal box says so, with
/// Cancel; the game's window goes on drawing meanwhile. The box ends with IDOK once the
/// challenge is built (Built()), with IDCANCEL when cancelled or failed (Error()).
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

    /// Where the game keeps the challenge of `date`: "daily/YYYY-MM-DD.qvc" beside the
    /// progress file, so that a day's challenge is built once.
    static std::string CachePath(const DailyChallenge::Date& date);
    /// Today's date by the local clock.
    static DailyChallenge::Date Today();
    /// The file of today's challenge: built under this box (owned by `parent`) and kept at
    /// CachePath the first time it is asked for, read from there after. False with the
    /// reason for the player (empty when the player cancelled).
    static bool Fetch(TWindow* parent, std::string& path, std::string& whyNot);

private:
    void Join();

    DailyChallenge::Date itsDate;
    Challenge itsChallenge;
    std::string itsError;
    std::thread itsThread;
    std::atomic<bool> itsStop{false};
    std::atomic<bool> itsDone{false};
    bool itsBuilt = false;
};
