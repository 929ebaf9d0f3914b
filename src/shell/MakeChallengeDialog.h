#pragma once

#include "challenge/Challenge.h"
#include "platform/TDialog.h"
#include "platform/TRect.h"
#include "play/SolveSummary.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// "Make Challenge": the open arena, a working solution, becomes a challenge. The dialog
/// shows the arena as a board; a click on one of its tiles (not a wall, the start or the
/// finish) marks it as a piece, taken out for the player, and a click again keeps it fixed.
/// The pieces are stored turned to their first orientation, so that the player's first
/// click does not place the answer. The targets are suggested from the solution's own score,
/// rolled without showing it; title, chapter and lesson are typed in. Solve counts every
/// placement of the marked pieces in another program (quorvin-run --solve, with a progress
/// bar and Cancel) and tells the best possible score, the placements earning each number of
/// stars, and what makes the challenge weak. Save asks for a .qvc file, starting in the
/// player's challenges folder with a name made from the title, and writes it atomically,
/// with the solution stored.
class MakeChallengeDialog : public TDialog
{
public:
    /// A tile that can become a piece: its cell and record.
    struct Candidate
    {
        int x = 0;
        int y = 0;
        std::string record;
        bool piece = false;
    };

    /// Share of the solution's score suggested for two stars, in percent.
    static constexpr int kTwoStarPercent = 70;
    /// The board's largest size in pixels, and its largest cell.
    static constexpr int kBoardWidth = 400;
    static constexpr int kBoardHeight = 240;
    static constexpr int kMaxCell = 40;
    /// Three stars count as easy when more than one placement in this many earns them.
    static constexpr int kEasyOneIn = 20;

    /// The dialog on `solution` (an arena file's bytes, as the game writes it).
    MakeChallengeDialog(TWindow* parent, std::string solution);
    ~MakeChallengeDialog() override;

    /// Registers the dialog's resource, "IDD_MAKE_CHALLENGE".
    static void RegisterResources();

    /// The challenge of `solution` with the cells `take` emptied and their tiles as pieces
    /// turned to their first orientation (pieces that differ only in their turn counted
    /// together), the solution stored, the other fields from `fields`. False with the reason
    /// when the solution does not earn three stars in it.
    static bool Build(const std::string& solution, const std::vector<std::pair<int, int>>& take,
                      const Challenge& fields, Challenge& out, std::string& whyNot);
    /// `record` (a cell's record, "5 1 0 200") turned to orientation 0.
    static std::string TurnedToFirst(const std::string& record);
    /// A file name for a challenge titled `title`: its letters and digits in small letters,
    /// the rest as single dashes ("Over the Wall!" gives "over-the-wall.qvc"); "challenge.qvc"
    /// when nothing is left.
    static std::string FileNameFor(const std::string& title);
    /// What the solver's answer tells the author of a challenge whose solution scores
    /// `solutionScore` with `solutionPieces` pieces: the best possible score and the
    /// three-star target it suggests, the placements earning each number of stars, and the
    /// warnings (three stars with fewer pieces; three stars too easy; a partial count).
    static std::string SolveReport(const SolveSummary& summary, long long solutionScore,
                                   int solutionPieces);
    /// The three-star target to suggest from `summary`: the best score when the solution
    /// reaches it, else the solution's score (the stored solution must earn three stars).
    static long long SuggestedThreeStars(const SolveSummary& summary, long long solutionScore);

    void SetupWindow() override;
    /// Save: checks the fields, builds and proves the challenge, asks for the file and writes
    /// it; false (the dialog stays) with the reason in a message box when any step fails.
    bool CanClose() override;
    /// A click on the board marks or unmarks the tile there.
    void EvPictureClick(int id, int x, int y, bool right) override;
    /// Marks the tile at cell (x, y) as a piece, or as fixed again; a cell that cannot be a
    /// piece beeps and changes nothing. True when it changed.
    bool Toggle(int x, int y);
    /// Solve: builds the challenge from the fields and counts its placements; the answer
    /// goes below the fields and the three-star target suggested into its field.
    void CmSolve();

    const std::vector<Candidate>& Candidates() const { return itsCandidates; }
    /// The solution's own run: whether it reached the finish, and its score.
    bool SolutionFinishes() const { return itsFinished; }
    long long SolutionScore() const { return itsScore; }
    /// The file written by the last successful Save.
    const std::string& SavedPath() const { return itsSavedPath; }
    /// The board picture's cell size in pixels and the pixel at the middle of cell (x, y).
    int CellSize() const { return itsCell; }
    TPoint CellMiddle(int x, int y) const;
    /// The pieces marked, as the dialog sums them up ("Pieces: 1 Straight, 2 Cross").
    std::string PiecesText() const;
    /// The last Solve's answer, when it gave one.
    const std::optional<SolveSummary>& LastSolve() const { return itsSolve; }

private:
    void Refuse(const std::string& why);
    void DrawBoard();
    /// The fields as typed; false (after saying why) when one is not valid.
    bool ReadFields(Challenge& fields);
    std::vector<std::pair<int, int>> Taken() const;

    std::string itsSolution;
    std::vector<Candidate> itsCandidates;
    bool itsFinished = false;
    long long itsScore = 0;
    std::string itsSavedPath;
    int itsColumns = 0;
    int itsRows = 0;
    int itsCell = 1;
    std::shared_ptr<TBitmap> pItsArenaPicture;
    std::optional<SolveSummary> itsSolve;
};
