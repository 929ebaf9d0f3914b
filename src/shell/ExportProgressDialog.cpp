/*
 * Runs quorvin-run as a child process and mirrors its progress in a modal dialog. SetupWindow
 * writes the job's bytes to temporary files, builds the command line around them and starts the
 * recorder; from then on EvTimer reads its output lines until it has ended. itsOutcome is the
 * shared state: it begins as Running, Fail, Ended and CmCancel move it on, and the next tick or
 * the cancel itself closes the dialog. The recorder reads the temporary copies, so they go only
 * after it has ended, failed to start, or been told to stop and waited for.
 */
#include "shell/ExportProgressDialog.h"

#include "ball/QVFuncs.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr unsigned kTimer = 1;

/// Removes the copies "quorvin-export-PID-XXXXXX" of ours in `folder` whose game is gone
/// (killed during an export, it could not remove them).
void RemoveStaleCopies(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir))
    {
        long pid = 0;
        int end = 0;
        // The name must match to its last character. The suppressed field is not counted, so a
        // match returns 1, and `end` stays 0 when nothing follows the id, which the test for the
        // closing null then rejects. Ids of 0 and below are refused before kill, for which they
        // mean process groups. Signal 0 only probes: success or EPERM means the process exists, so
        // ESRCH alone lets the file go.
        if (std::sscanf(e->d_name, "quorvin-export-%ld-%*6[^/]%n", &pid, &end) != 1 ||
            e->d_name[end] != '\0' || pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat info;
        // lstat does not follow a symbolic link, so a link with a fitting name is left alone, as
        // is another user's file.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid())
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

/// Writes `bytes` to a new file in the temporary folder, named with this process's id; its
/// path, or empty with the reason in `why`.
std::string WriteTemporary(const std::string& bytes, std::string& why)
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::string where = folder && *folder ? folder : "/tmp";
    RemoveStaleCopies(where);
    // The process id in the name is what a later RemoveStaleCopies reads back to learn whether the
    // owner still runs.
    return FileService::WriteTemporary(
        bytes, where + "/quorvin-export-" + std::to_string(::getpid()) + "-XXXXXX", 0, why);
}
} // namespace

ExportProgressDialog::ExportProgressDialog(TWindow* parent, Job job)
    : TDialog(parent, "IDD_EXPORT_PROGRESS"), itsJob(std::move(job))
{
}

ExportProgressDialog::~ExportProgressDialog()
{
    // The recorder is stopped before its input files are removed. After a normal end the paths are
    // already empty and the removal does nothing.
    itsRecorder.Terminate();
    itsRecorder.Wait(2000);
    RemoveArenaCopy();
}

std::string ExportProgressDialog::RecorderPath()
{
    return QVFuncs::FindBesideExe("quorvin-run");
}

void ExportProgressDialog::RemoveArenaCopy()
{
    for (std::string* copy : {&itsArenaCopy, &itsChallengeCopy})
    {
        if (!copy->empty())
            ::unlink(copy->c_str());
        // An emptied path marks the copy as gone, so the tick, the cancel and the destructor may
        // each call this.
        copy->clear();
    }
}

// Only records the failure. The dialog stays up until EvTimer finds the outcome no longer Running
// and closes it with IDCANCEL.
void ExportProgressDialog::Fail(const std::string& why)
{
    itsOutcome = Outcome::Failed;
    itsError = why;
}

void ExportProgressDialog::SetupWindow()
{
    TDialog::SetupWindow();
    // A failure to start is reported by the first tick, once the dialog is up.
    SetTimer(kTimer, kPollMs);
    std::string why;
    itsArenaCopy = WriteTemporary(itsJob.arenaFile, why);
    if (itsArenaCopy.empty())
    {
        Fail(TrArgs("The arena could not be copied for the recording: %1.", {why}));
        return;
    }
    // The size is passed as one word: 640 by 480 pixels becomes "640x480".
    std::vector<std::string> command = {RecorderPath(),
                                        "--record",
                                        itsJob.path,
                                        "--size",
                                        std::to_string(itsJob.size.cx) + "x" +
                                            std::to_string(itsJob.size.cy),
                                        "--progress"};
    if (itsJob.trails)
        command.push_back("--trails");
    if (itsJob.squareTiles)
        command.push_back("--square-tiles");
    if (itsJob.challengeFile.empty())
        command.push_back(itsArenaCopy);
    else
    {
        // The proof's run, so that the picture carries the solution's code and proves it.
        itsChallengeCopy = WriteTemporary(itsJob.challengeFile, why);
        if (itsChallengeCopy.empty())
        {
            Fail(TrArgs("The challenge could not be copied for the recording: %1.", {why}));
            return;
        }
        for (const std::string& word : {std::string("--challenge"), itsChallengeCopy,
                                        std::string("--solution"), itsArenaCopy})
            command.push_back(word);
    }
    if (!itsRecorder.Start(command, why))
        Fail(TrArgs("The recorder could not be started: %1.", {why}));
}

void ExportProgressDialog::EvTimer(unsigned id)
{
    if (id != kTimer)
        return;
    if (itsOutcome == Outcome::Running)
    {
        // Sampled before the lines are read: when this says the recorder has ended, the read below
        // still picks up its last output before Ended runs.
        const bool running = itsRecorder.Running();
        for (const std::string& line : itsRecorder.ReadLines())
        {
            int done = 0;
            int frames = 0;
            char rest = 0;
            // Exactly two conversions are wanted. "PROGRESS 30 120" gives 2 and is taken;
            // "PROGRESS 30 120x" also fills `rest`, gives 3 and is ignored, as is a count beyond
            // the total.
            if (std::sscanf(line.c_str(), "PROGRESS %d %d%c", &done, &frames, &rest) == 2 &&
                done >= 0 && frames > 0 && done <= frames)
            {
                itsDone = done;
                itsFrames = frames;
            }
        }
        // The total stays 0 until a valid line has come, so this also guards the division below.
        if (itsFrames > 0)
        {
            if (ControlState* bar = Control(IDC_EXPORT_BAR))
            {
                // A percentage, rounded down: 30 of 120 frames gives 25.
                bar->position = int(long(itsDone) * 100 / itsFrames);
                ControlChanged(IDC_EXPORT_BAR);
            }
            SetDlgItemText(IDC_EXPORT_TEXT, TrArgs("Frame %1 of %2", {std::to_string(itsDone),
                                                                      std::to_string(itsFrames)}));
        }
        if (running)
            return;
        Ended();
    }
    // Reached on the tick that sees the recorder end, or on the first tick after a failed start.
    KillTimer(kTimer);
    RemoveArenaCopy();
    CloseWindow(itsOutcome == Outcome::Written ? IDOK : IDCANCEL);
}

void ExportProgressDialog::Ended()
{
    const int status = itsRecorder.ExitStatus();
    // 0: the ball reached the finish; 1: the ticks ran out. Either way the run is written.
    if (status == 0 || status == 1)
    {
        itsOutcome = Outcome::Written;
        return;
    }
    std::string why = itsRecorder.ErrorOutput();
    // Trailing line ends go first, or the search for the last line would stop at the final newline
    // and leave nothing. "a\nquorvin-run: disk full\n" is cut to its last line, then loses the
    // program's name and becomes "disk full".
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
        why.pop_back();
    if (const std::size_t line = why.rfind('\n'); line != std::string::npos)
        why.erase(0, line + 1);
    const std::string prefix = "quorvin-run: ";
    if (why.compare(0, prefix.size(), prefix) == 0)
        why.erase(0, prefix.size());
    if (why.empty())
        why = TrArgs("the recorder ended with status %1", {std::to_string(status)});
    Fail(TrArgs("The animation could not be written: %1.", {why}));
}

void ExportProgressDialog::CmCancel()
{
    // An outcome already set, such as a failed start cancelled before the first tick, is kept.
    if (itsOutcome == Outcome::Running)
    {
        itsRecorder.Terminate();
        itsRecorder.Wait(5000);
        const int status = itsRecorder.ExitStatus();
        // The recorder may have finished the file just before it heard the request.
        itsOutcome = status == 0 || status == 1 ? Outcome::Written : Outcome::Cancelled;
    }
    KillTimer(kTimer);
    RemoveArenaCopy();
    // The dialog ends as cancelled even when the outcome became Written, so a caller has to ask
    // GetOutcome.
    TDialog::CmCancel();
}
