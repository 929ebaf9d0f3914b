/*
 * Runs a separate solver program on a temporary copy of a challenge and shows its progress in a
 * dialog until it ends or is cancelled. SetupWindow writes the copy and starts the solver; the
 * timer then polls it, collecting its standard output as the answer and reading progress from its
 * error output. The shared state is itsOutcome: while it is Running the ticks go on polling, and
 * once it is anything else the next tick removes the copy and closes the dialog.
 */
#include "shell/SolveProgressDialog.h"

#include "ball/QVFuncs.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr unsigned kTimer = 1;

// The path is shared by all dialogs; while it is empty, SolverPath looks for the solver beside the
// executable.
std::string& ChosenSolver()
{
    static std::string path;
    return path;
}

/// Writes `bytes` to a new file in the temporary folder; its path, or empty with the
/// reason in `why`.
std::string WriteTemporary(const std::string& bytes, std::string& why)
{
    const char* folder = std::getenv("TMPDIR");
    // The 4 is the length of ".qvc", the ending that follows the X's of the name. An unset or
    // empty TMPDIR means /tmp.
    return FileService::WriteTemporary(
        bytes, std::string(folder && *folder ? folder : "/tmp") + "/quorvin-solve-XXXXXX.qvc", 4,
        why);
}
} // namespace

SolveProgressDialog::SolveProgressDialog(TWindow* parent, std::string challengeFile)
    : TDialog(parent, "IDD_SOLVE_PROGRESS"), itsChallengeFile(std::move(challengeFile))
{
}

SolveProgressDialog::~SolveProgressDialog()
{
    itsSolver.Terminate();
    itsSolver.Wait(2000);
    RemoveCopy();
}

void SolveProgressDialog::RegisterResources()
{
    using K = ControlKind;
    DialogResource d;
    d.caption = QV_TR_MARK("Solving the Challenge");
    d.cx = 200;
    d.cy = 62;
    d.controls = {
        {K::LeftText, IDC_SOLVE_TEXT, QV_TR_MARK("Counting the placements..."), 8, 6, 184, 11},
        {K::ProgressBar, IDC_SOLVE_BAR, "", 8, 20, 184, 12},
        {K::DefButton, IDCANCEL, QV_TR_MARK("Cancel"), 140, 42, 52, 13},
    };
    Resources::AddDialog("IDD_SOLVE_PROGRESS", d);
}

std::string SolveProgressDialog::SolverPath()
{
    return ChosenSolver().empty() ? QVFuncs::FindBesideExe("quorvin-run") : ChosenSolver();
}

void SolveProgressDialog::SetSolverPath(const std::string& path)
{
    ChosenSolver() = path;
}

// Both numbers must be read and `a` may not exceed `b`, so a share worked out from them stays
// within 100 percent. On false, `done` and `total` are left as they were.
bool SolveProgressDialog::ReadProgress(const std::string& line, unsigned long long& done,
                                       unsigned long long& total)
{
    unsigned long long a = 0, b = 0;
    if (std::sscanf(line.c_str(), " solving: %llu of %llu placements", &a, &b) != 2 || a > b)
        return false;
    done = a;
    total = b;
    return true;
}

// Clearing the path makes a second call do nothing, which matters because the destructor calls
// this again after a tick or Cancel has.
void SolveProgressDialog::RemoveCopy()
{
    if (!itsCopy.empty())
        ::unlink(itsCopy.c_str());
    itsCopy.clear();
}

// Only records the failure; closing is left to EvTimer.
void SolveProgressDialog::Fail(const std::string& why)
{
    itsOutcome = Outcome::Failed;
    itsError = why;
}

void SolveProgressDialog::SetupWindow()
{
    TDialog::SetupWindow();
    // A failure to start is reported by the first tick, once the dialog is up.
    SetTimer(kTimer, kPollMs);
    std::string why;
    itsCopy = WriteTemporary(itsChallengeFile, why);
    if (itsCopy.empty())
    {
        Fail(TrArgs("The challenge could not be copied for the solver: %1.", {why}));
        return;
    }
    if (!itsSolver.Start({SolverPath(), "--solve", itsCopy, "--json", "--progress"}, why))
        Fail(TrArgs("The solver could not be started: %1.", {why}));
}

void SolveProgressDialog::EvTimer(unsigned id)
{
    if (id != kTimer)
        return;
    if (itsOutcome == Outcome::Running)
    {
        // Asked before the output is read: once it says no, the read below comes after the
        // solver's end, so its last lines are not missed.
        const bool running = itsSolver.Running();
        for (const std::string& line : itsSolver.ReadLines())
            itsOutput += line + "\n";
        // The progress is rewritten in place: the last of its lines after a carriage return.
        const std::string& errors = itsSolver.ErrorOutput();
        // With "solving: 1 of 9 placements\rsolving: 2 of 9 placements\r", `end` steps back over
        // the last return and `start` finds the one between, leaving the second text.
        std::size_t end = errors.size();
        while (end > 0 &&
               (errors[end - 1] == '\r' || errors[end - 1] == '\n' || errors[end - 1] == ' '))
            --end;
        const std::size_t start = errors.find_last_of("\r\n", end == 0 ? 0 : end - 1);
        unsigned long long done = 0, total = 0;
        if (ReadProgress(errors.substr(start == std::string::npos ? 0 : start + 1,
                                       end - (start == std::string::npos ? 0 : start + 1)),
                         done, total) &&
            total > 0)
        {
            if (ControlState* bar = Control(IDC_SOLVE_BAR))
            {
                // Whole percent, rounded down: 30 of 120 gives 25, 1 of 3 gives 33. The test of
                // `total` above keeps the division from zero.
                bar->position = int(done * 100 / total);
                ControlChanged(IDC_SOLVE_BAR);
            }
            SetDlgItemText(IDC_SOLVE_TEXT, TrArgs("Placement %1 of %2",
                                                  {std::to_string(done), std::to_string(total)}));
        }
        if (running)
            return;
        Ended();
    }
    KillTimer(kTimer);
    RemoveCopy();
    // Failure also closes with IDCANCEL; itsOutcome and itsError tell it from a cancel.
    CloseWindow(itsOutcome == Outcome::Solved ? IDOK : IDCANCEL);
}

void SolveProgressDialog::Ended()
{
    const int status = itsSolver.ExitStatus();
    // 0: every placement counted; 4: a partial count (the answer says so).
    if (status == 0 || status == 4)
    {
        std::string why;
        if (SolveSummary::Read(itsOutput, itsSummary, why))
        {
            itsOutcome = Outcome::Solved;
            return;
        }
        Fail(TrArgs("The solver's answer cannot be read: %1.", {why}));
        return;
    }
    // The last line of the error output becomes the reason, without the program's name:
    // "quorvin-run: no room\n" gives "no room". If nothing is left, the exit status stands in.
    std::string why = itsSolver.ErrorOutput();
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' '))
        why.pop_back();
    if (const std::size_t line = why.find_last_of("\r\n"); line != std::string::npos)
        why.erase(0, line + 1);
    const std::string prefix = "quorvin-run: ";
    if (why.compare(0, prefix.size(), prefix) == 0)
        why.erase(0, prefix.size());
    if (why.empty())
        why = TrArgs("the solver ended with status %1", {std::to_string(status)});
    Fail(TrArgs("The challenge could not be solved: %1.", {why}));
}

void SolveProgressDialog::CmCancel()
{
    // A failure noted before the first tick stays Failed rather than becoming Cancelled.
    if (itsOutcome == Outcome::Running)
    {
        itsSolver.Terminate();
        itsSolver.Wait(5000);
        itsOutcome = Outcome::Cancelled;
    }
    KillTimer(kTimer);
    RemoveCopy();
    TDialog::CmCancel();
}
