#pragma once

#include "platform/ChildProcess.h"
#include "platform/TDialog.h"
#include "play/SolveSummary.h"

#include <string>

/// Counts every placement of a challenge's pieces while showing how far it has got, with
/// Cancel: quorvin-run --solve (beside the game) solves a copy of the challenge file in a
/// program of its own, as an export records, so the game's window goes on and Cancel stops
/// it at once. A timer of this dialog reads the solver's progress from its error output and
/// its answer (one JSON object) from its output.
class SolveProgressDialog : public TDialog
{
public:
    /// How often the solver's progress is read, in milliseconds.
    static constexpr unsigned kPollMs = 40;

    /// How the solve ended.
    enum class Outcome
    {
        Running,
        Solved,    ///< Summary() holds the answer
        Cancelled, ///< stopped by the user
        Failed,    ///< see Error()
    };

    /// A modal dialog on "IDD_SOLVE_PROGRESS" solving the challenge file `challengeFile`
    /// (its bytes); the solve starts with the window.
    SolveProgressDialog(TWindow* parent, std::string challengeFile);
    /// Stops a solver that still runs and removes the challenge's copy.
    ~SolveProgressDialog() override;

    /// Registers the dialog's resource.
    static void RegisterResources();
    /// The solver program: quorvin-run beside the executable, unless SetSolverPath chose one.
    static std::string SolverPath();
    /// Makes `path` the solver program (tests); empty goes back to the one beside the game.
    static void SetSolverPath(const std::string& path);
    /// The placements done and all placements of a line of the solver's progress
    /// ("solving: 12 of 400 placements (3.0 %), ..."); false when it is no such line.
    static bool ReadProgress(const std::string& line, unsigned long long& done,
                             unsigned long long& total);

    void SetupWindow() override;
    /// Reads the progress into the bar and the text; ends the dialog when the solver ended.
    void EvTimer(unsigned id) override;
    /// Stops the solver, waits for it, and ends the dialog (Cancel).
    void CmCancel() override;

    Outcome GetOutcome() const { return itsOutcome; }
    const std::string& Error() const { return itsError; }
    const SolveSummary& Summary() const { return itsSummary; }

private:
    void Fail(const std::string& why);
    void Ended();
    void RemoveCopy();

    std::string itsChallengeFile;
    std::string itsCopy;
    ChildProcess itsSolver;
    std::string itsOutput;
    Outcome itsOutcome = Outcome::Running;
    std::string itsError;
    SolveSummary itsSummary;
};
