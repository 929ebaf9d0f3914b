/*
 * Gets the file of today's challenge, building it on a worker thread behind a modal box when the
 * file is not there yet. Fetch looks for the file first and runs the box only without one:
 * SetupWindow starts a timer and the thread, the thread leaves its progress under a lock, and the
 * timer's ticks show it. Once itsDone is set, a tick joins the thread and closes the box, and
 * Fetch writes a successful result to the file. Cancel and the destructor set itsStop and join.
 */
#include "shell/DailyChallengeDialog.h"

#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "shell/FigureText.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace
{
constexpr unsigned kTimer = 1;

std::optional<DailyChallenge::Date>& ChosenToday()
{
    static std::optional<DailyChallenge::Date> date;
    return date;
}
} // namespace

DailyChallengeDialog::DailyChallengeDialog(TWindow* parent, DailyChallenge::Date date)
    : TDialog(parent, "IDD_EXPORT_PROGRESS"), itsDate(date)
{
}

// The thread's lambda uses this object's members, so it has to end before they are destroyed; a
// std::thread destroyed while joinable would also end the program. After a normal close Join finds
// nothing to do.
DailyChallengeDialog::~DailyChallengeDialog()
{
    itsStop = true;
    Join();
}

void DailyChallengeDialog::Join()
{
    if (itsThread.joinable())
        itsThread.join();
}

void DailyChallengeDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetCaption(Tr("Challenge of the Day"));
    SetDlgItemText(IDC_EXPORT_TEXT,
                   TrArgs("Building the challenge of %1...", {DailyChallenge::DateText(itsDate)}));
    if (ControlState* bar = Control(IDC_EXPORT_BAR))
    {
        bar->position = 0;
        ControlChanged(IDC_EXPORT_BAR);
    }
    SetTimer(kTimer, kPollMs);
    // The count may be 0 when it is unknown. Build is given one less than the cores, but at least
    // 1: 8 gives 7, while 1 and 0 both give 1.
    const unsigned cores = std::thread::hardware_concurrency();
    itsThread = std::thread(
        [this, cores]
        {
            Challenge built;
            std::string why;
            auto progress = [this](const DailyChallenge::Progress& p)
            {
                std::lock_guard<std::mutex> lock(itsProgressLock);
                itsProgress = p;
            };
            itsBuilt = DailyChallenge::Build(itsDate, int(cores > 1 ? cores - 1 : 1), built, why,
                                             nullptr, &itsStop, progress);
            itsChallenge = std::move(built);
            itsError = why;
            // Set last: the timer reads the plain members above only after it has seen this flag,
            // so they need no lock.
            itsDone = true;
        });
}

std::string DailyChallengeDialog::ProgressText(const DailyChallenge::Progress& p, int& percent)
{
    percent = 0;
    if (p.proving)
    {
        percent = 100;
        return Tr("Proving the challenge's solution...");
    }
    if (p.placements == 0)
        return TrArgs(Tr("Trying track %1..."), {std::to_string(p.candidate)});
    // Rounds down, so 3 of 8 gives 37; the return above keeps the divisor from being zero.
    percent = int(std::min(p.placementsDone, p.placements) * 100 / p.placements);
    return TrArgs(Tr("Track %1: placement %2 of %3"),
                  {std::to_string(p.candidate), FigureText::Count(p.placementsDone),
                   FigureText::Count(p.placements)});
}

void DailyChallengeDialog::ShowProgress()
{
    DailyChallenge::Progress p;
    {
        // Held for the copy only, so the build's thread does not wait while the text and bar are
        // updated.
        std::lock_guard<std::mutex> lock(itsProgressLock);
        p = itsProgress;
    }
    // Nothing is told before the first track is drawn: the opening text stays.
    if (p.candidate == 0)
        return;
    int percent = 0;
    const std::string text = ProgressText(p, percent);
    if (text == itsShownText)
        return;
    itsShownText = text;
    SetDlgItemText(IDC_EXPORT_TEXT, text);
    if (ControlState* bar = Control(IDC_EXPORT_BAR))
    {
        bar->position = percent;
        ControlChanged(IDC_EXPORT_BAR);
    }
}

void DailyChallengeDialog::EvTimer(unsigned id)
{
    if (id != kTimer)
        return;
    ShowProgress();
    if (!itsDone)
        return;
    KillTimer(kTimer);
    Join();
    CloseWindow(itsBuilt ? IDOK : IDCANCEL);
}

void DailyChallengeDialog::CmCancel()
{
    itsStop = true;
    KillTimer(kTimer);
    Join();
    // Cleared after Join, since the thread writes itsError too; the empty text is how Fetch's
    // caller knows that the player cancelled.
    itsError.clear();
    CloseWindow(IDCANCEL);
}

std::string DailyChallengeDialog::CachePath(const DailyChallenge::Date& date)
{
    std::string folder = ChallengeProgress::DefaultPath();
    // Keeps the slash. Without one, rfind gives npos and npos + 1 wraps to 0, so the whole name
    // goes and the path becomes relative.
    folder.erase(folder.rfind('/') + 1);
    return folder + "daily/" + DailyChallenge::DateText(date) + ".qvc";
}

void DailyChallengeDialog::SetToday(std::optional<DailyChallenge::Date> date)
{
    ChosenToday() = date;
}

DailyChallenge::Date DailyChallengeDialog::Today()
{
    if (ChosenToday())
        return *ChosenToday();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool DailyChallengeDialog::Fetch(TWindow* parent, std::string& path, std::string& whyNot)
{
    // Read once, so that the file's name and the challenge built belong to the same day even when
    // midnight passes during the build.
    const DailyChallenge::Date today = Today();
    path = CachePath(today);
    if (FileService::Exists(path))
        return true;
    DailyChallengeDialog box(parent, today);
    if (box.Execute() != IDOK)
    {
        whyNot = box.Error();
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::string why;
    if (!FileService::WriteAtomically(path, box.Built().Format(), why))
    {
        whyNot = TrArgs("Today's challenge could not be kept in %1: %2.", {path, why});
        return false;
    }
    return true;
}
