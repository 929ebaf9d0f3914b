#include "shell/DailyChallengeDialog.h"

#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"

#include <ctime>
#include <filesystem>

namespace
{
constexpr unsigned kTimer = 1;
}

DailyChallengeDialog::DailyChallengeDialog(TWindow* parent, DailyChallenge::Date date)
    : TDialog(parent, "IDD_EXPORT_PROGRESS"), itsDate(date)
{
}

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
    SetTimer(kTimer, kPollMs);
    const unsigned cores = std::thread::hardware_concurrency();
    itsThread = std::thread(
        [this, cores]
        {
            Challenge built;
            std::string why;
            itsBuilt = DailyChallenge::Build(itsDate, int(cores > 1 ? cores - 1 : 1), built, why,
                                             nullptr, &itsStop);
            itsChallenge = std::move(built);
            itsError = why;
            itsDone = true;
        });
}

void DailyChallengeDialog::EvTimer(unsigned id)
{
    if (id != kTimer || !itsDone)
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
    itsError.clear();
    CloseWindow(IDCANCEL);
}

std::string DailyChallengeDialog::CachePath(const DailyChallenge::Date& date)
{
    std::string folder = ChallengeProgress::DefaultPath();
    folder.erase(folder.rfind('/') + 1);
    return folder + "daily/" + DailyChallenge::DateText(date) + ".qvc";
}

DailyChallenge::Date DailyChallengeDialog::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool DailyChallengeDialog::Fetch(TWindow* parent, std::string& path, std::string& whyNot)
{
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
