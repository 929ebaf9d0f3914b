#pragma once

#include "platform/ChildProcess.h"
#include "platform/TDialog.h"
#include "platform/TSize.h"

#include <string>

/// Writes the animation of a run while showing how far it has got, with Cancel. The run is
/// recorded by quorvin-run (beside the game) from a copy of the arena file in a program of
/// its own, so the game's window, its arena and any run in it go on untouched, and
/// Cancel stops it at once without leaving a file. A timer of this dialog reads the
/// recorder's progress.
class ExportProgressDialog : public TDialog
{
public:
    /// How often the recorder's progress is read, in milliseconds.
    static constexpr unsigned kPollMs = 40;

    /// What to export.
    struct Job
    {
        std::string arenaFile; ///< the bytes of the arena file to roll
        std::string path;      ///< the animation to write: .gif or .webp
        TSize size;            ///< its size in pixels
        bool trails = false;
        bool squareTiles = false; ///< laid out as the view lays the arena out
        /// In a challenge, the challenge file's bytes: the run recorded is then the proof's
        /// (arenaFile its solution), and the picture carries the solution's code.
        std::string challengeFile;
    };

    /// How the export ended.
    enum class Outcome
    {
        Running,   ///< not ended yet
        Written,   ///< the file is written
        Cancelled, ///< stopped by the user; no file was written
        Failed,    ///< see Error()
    };

    /// A modal dialog on "IDD_EXPORT_PROGRESS" for `job`; the export starts with the window.
    ExportProgressDialog(TWindow* parent, Job job);
    /// Stops a recorder that still runs and removes the arena copy.
    ~ExportProgressDialog() override;

    /// Writes the arena copy, starts the recorder and the timer.
    void SetupWindow() override;
    /// Reads the recorder's progress into the bar and the text; ends the dialog (OK) when
    /// the recorder has ended.
    void EvTimer(unsigned id) override;
    /// Stops the recorder, waits for it, and ends the dialog (Cancel).
    void CmCancel() override;

    Outcome GetOutcome() const { return itsOutcome; }
    /// Why the export failed, for the player.
    const std::string& Error() const { return itsError; }
    /// The frames recorded so far and the frames of the whole animation (0 until known).
    int FramesDone() const { return itsDone; }
    int Frames() const { return itsFrames; }

    /// The recorder program: quorvin-run beside the executable.
    static std::string RecorderPath();

private:
    void Fail(const std::string& why);
    /// Takes the outcome from the ended recorder.
    void Ended();
    void RemoveArenaCopy();

    Job itsJob;
    ChildProcess itsRecorder;
    std::string itsArenaCopy;
    std::string itsChallengeCopy; ///< the challenge's copy, in a challenge
    Outcome itsOutcome = Outcome::Running;
    std::string itsError;
    int itsDone = 0;
    int itsFrames = 0;
};
