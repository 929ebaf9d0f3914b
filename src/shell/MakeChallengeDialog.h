#pragma once

#include "challenge/Challenge.h"
#include "platform/TDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TListBox;

/// "Make Challenge": the open arena, a working solution, becomes a challenge. The dialog
/// lists the arena's tiles (not its walls, start or finish); the ones the author marks are
/// taken out and become the player's pieces. The targets are suggested from the solution's
/// own score, rolled without showing it; title, chapter and lesson are typed in. Save asks
/// for a .qvc file and writes it atomically, with the solution stored.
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

    /// The dialog on `solution` (an arena file's bytes, as the game writes it).
    MakeChallengeDialog(TWindow* parent, std::string solution);
    ~MakeChallengeDialog() override;

    /// The challenge of `solution` with the cells `take` emptied and their tiles as pieces
    /// (pieces that differ only in their turn counted together), the solution stored, the
    /// other fields from `fields`. False with the reason when the solution does not earn
    /// three stars in it.
    static bool Build(const std::string& solution, const std::vector<std::pair<int, int>>& take,
                      const Challenge& fields, Challenge& out, std::string& whyNot);

    void SetupWindow() override;
    /// Save: checks the fields, builds and proves the challenge, asks for the file and writes
    /// it; false (the dialog stays) with the reason in a message box when any step fails.
    bool CanClose() override;
    void EvListSelection(int id, bool activated) override;
    /// Marks the chosen line's tile as a piece, or as fixed again.
    void CmToggle();

    const std::vector<Candidate>& Candidates() const { return itsCandidates; }
    /// The solution's own run: whether it reached the finish, and its score.
    bool SolutionFinishes() const { return itsFinished; }
    long long SolutionScore() const { return itsScore; }
    /// The file written by the last successful Save.
    const std::string& SavedPath() const { return itsSavedPath; }
    TListBox* Cells() const { return pItsCells.get(); }

private:
    static std::string Line(const Candidate& c);
    void Refuse(const std::string& why);

    std::string itsSolution;
    std::vector<Candidate> itsCandidates;
    bool itsFinished = false;
    long long itsScore = 0;
    std::string itsSavedPath;
    std::unique_ptr<TListBox> pItsCells;
};
