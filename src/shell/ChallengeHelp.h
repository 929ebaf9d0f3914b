#pragma once

#include "challenge/ChallengeProgress.h"

#include <string>
#include <vector>

class ChallengeSession;
struct SolverFigures;
class TDC;
class TGameDocument;
struct TRect;

/// What the player asks for when stuck in a challenge: its hints one step at a time, and a
/// skip to the next challenge. The view's Hint and Skip commands come here; the hint area
/// is drawn over the arena from here, so the view and the document only call in.
class ChallengeHelp
{
public:
    /// Shows the next hint step of the challenge `doc` plays: the area is drawn on the arena
    /// and named in the message bar, the key piece is named there, and the third step puts
    /// the solution's piece into its cell as an undoable step. The message for the bar,
    /// which is also set there.
    static std::string AskHint(TGameDocument& doc);
    /// The message bar's text for hint step `step` (1 to 3) of `session`.
    static std::string HintText(const ChallengeSession& session, int step);
    /// Draws the hint area of the challenge `doc` plays, once its first hint was asked for:
    /// a yellow and black dashed frame round its cells, inside `clip`.
    static void DrawHintArea(TGameDocument& doc, TDC& dc, const TRect& clip);

    /// Whether the challenge `doc` plays may be skipped now (ChallengeSession::MaySkip with
    /// the time since it was started), and not already skipped.
    static bool MaySkip(TGameDocument& doc);
    /// Skips it: the progress keeps it skipped, which opens the next challenge in the
    /// browser. The message for the bar, which is also set there.
    static std::string Skip(TGameDocument& doc);

    /// The pieces standing in the free cells of the challenge `session` plays.
    static int PiecesUsed(const ChallengeSession& session);
    /// The finish panel's lines of a challenge's metrics: this run's ticks and pieces beside
    /// the best of each kept in `record` and, when `figures` (may be null) are known, the
    /// par of each: the best score, the fewest ticks and the fewest pieces for three stars
    /// that any placement reaches.
    static std::vector<std::string> MetricsLines(const ChallengeProgress::Record& record,
                                                 const ChallengeProgress::Run& run,
                                                 const SolverFigures* figures);
    /// The browser's words for a challenge's bests ("best 250 · 93 ticks · 2 pieces") and a
    /// skip; empty when it was never played nor skipped.
    static std::string BrowserText(const ChallengeProgress::Record& record);
    /// "par 480 · 76 ticks · 2 pieces": each metric's par from the solver's figures.
    static std::string ParText(const SolverFigures& figures);
    /// The figures of ParText without the word before them ("200 · 120 ticks · 1 piece").
    static std::string ParFigures(const SolverFigures& figures);
    /// The solver's figures beside the challenge file `path` (SolverFigures::PathBeside);
    /// false when there are none or they are refused.
    static bool FiguresBeside(const std::string& path, SolverFigures& figures);
    /// Puts the par of the challenge at `path` after its browser text `bests`, when the
    /// solver's figures lie beside it.
    static void AddPar(const std::string& path, std::string& bests);
};
