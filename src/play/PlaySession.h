#pragma once

#include "arena/ArenaHost.h"
#include "ball/TCoordLong.h"
#include "challenge/ChallengeCheck.h"
#include "platform/TRect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ArenaEditor;
class ArenaManager;
class Challenge;
class ChallengeSession;
class QV_Sound;
class TileBlock;

/// How a run ended, or where it stands.
struct RunResult
{
    /// The ball dropped into the finish tile (within the tick limit, when there is one).
    bool finished = false;
    /// A challenge's run went past its tick limit and was stopped.
    bool outOfTime = false;
    long long score = 0;
    /// Ticks at the normal speed since the reset: a fast-forward tick counts as many as it
    /// rolls updates of the normal speed's. A finished run counts to the tick of its finish.
    long ticks = 0;
    /// Ball updates since the reset.
    long updates = 0;
    /// 0 to 3 in a challenge; 0 outside one.
    int stars = 0;
};

/// One play of one arena: the arena and its ball, the notes, the clock (ticks at the normal
/// speed and in fast forward) and a challenge's tick limit, every change to the cells with
/// its undo, and the run's result. The game's document, the runner's proof and every
/// headless tool drive this one class, so that one rule gives one answer.
///
/// Toolkit-free and re-entrant: every session has its own arena, sound and statistics, so
/// sessions in different threads roll at once. Nothing here draws: an edit changes cells,
/// and whoever shows the arena draws them again.
class PlaySession
{
public:
    /// Ball updates of a timer tick at the normal speed (fast forward rolls more).
    static constexpr long kNormalUpdatesPerTick = 3;
    /// Size of the notes buffer, terminator included.
    static constexpr int kNotesSize = 2048;

    /// A session on a new 13 × 9 arena with empty notes. `sound` (not owned) plays the
    /// arena's sounds; null gives the session a silent sound object of its own. `host` (not
    /// owned, may be null) is what the arena asks for the statistics window and the tile bar.
    explicit PlaySession(QV_Sound* sound = nullptr, ArenaHost* host = nullptr);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Reads the arena file text `arena` (a sandbox arena: any challenge ends) with its
    /// notes; false with the reason when it is refused (the arena and notes are then as they
    /// were). The history starts afresh.
    bool Load(std::string_view arena, std::string& whyNot);
    /// Reads the arena file from `in` as Load does; `line` (when given) receives the line
    /// where a damaged file went wrong.
    bool Read(std::istream& in, std::string& whyNot, int* line = nullptr);
    /// The arena file's text of the arena and its notes, as a save writes it.
    std::string Text() const;

    // The clock.
    /// Starts the ball at the normal speed (from where it is).
    void Start();
    /// Rolls the ball fast forward.
    void FastForward();
    /// Halts the ball where it is.
    void Stop();
    /// Puts the ball and the arena back as before the run; the clock starts at 0. An arena
    /// without a start tile gets one (see ArenaManager::Reset).
    void Reset();
    /// One timer tick: the tiles' timers run and, while the ball runs, it rolls the tick's
    /// updates. Nothing is drawn. A challenge's run past its tick limit is stopped. True when
    /// the run ended in this tick: the ball dropped into the finish, or the time ran out.
    bool Tick();
    bool IsRunning() const;
    /// Whether the run has ended: finished, or out of time.
    bool Ended() const { return itsEnded; }
    /// The run so far, or how it ended; in a challenge with its stars.
    RunResult Result() const;
    /// The run's tick limit in ticks at the normal speed; 0 for none. A challenge sets its
    /// own.
    void SetTickLimit(long ticks) { itsTickLimit = ticks; }
    long TickLimit() const { return itsTickLimit; }

    // Editing. Every change of the cells goes through here, so that it can be refused and
    // taken back; a refusal gives the reason as a sentence for the player.
    /// Whether the cell (x, y) may be changed now (not while the ball rolls in it).
    bool CanEdit(long x, long y, std::string& why) const;
    /// Runs `edit`, which changes the cells `cells` (and whatever the arena changes with
    /// them), as the undoable step `name` (or as part of the step already open). When one of
    /// the cells may not be changed nothing is done and the answer is false.
    bool EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                   const std::function<void()>& edit, std::string& why);
    /// Opens a step that collects the edits until EndStep (a paint stroke).
    void BeginStep(const std::string& name);
    /// Opens the newest step again under `name`, to carry it on (a click that becomes a
    /// stroke); a new step when the newest cannot be carried on.
    void ContinueStep(const std::string& name);
    /// Closes the open step; what it changed can then be undone at once. True when it
    /// changed anything.
    bool EndStep();
    /// The cells a tile of `type` put at `cell` changes: the cell itself, and for a start or
    /// finish tile every other tile of its kind, which becomes a block (an arena has one
    /// start and at most one finish tile).
    std::vector<TCoordLong> CellsOfPlacing(TCoordLong cell, int type) const;
    /// Places a tile of `type` at `cell` as a click does (a tile of that kind already there
    /// turns when `turnSame`), as part of the step open or the step `name`. False when the
    /// cell holds no tile, when nothing would change, or when it is refused (`why`).
    bool PlaceTile(TCoordLong cell, int type, bool turnSame, const std::string& name,
                   std::string& why);
    /// Switches the arena's gravity, as an undoable step.
    void SetGravity(bool on);
    /// Runs `edit`, which may change the notes and answers whether it did, as an undoable
    /// step.
    void EditNotes(const std::function<bool()>& edit);
    /// Resizes the arena to `width` × `height` cells as ArenaResize does, as one undoable
    /// step. Refused while the ball rolls and in a challenge.
    bool ResizeArena(int width, int height, bool centred, std::string& why);
    /// Makes the arena a new one of `width` × `height` cells: a block wall, empty inside,
    /// the start tile at the right, empty notes; the history starts afresh.
    void NewArena(int width, int height);
    /// The cells of the rectangle `cells` (right and bottom exclusive, inside the arena) as
    /// a block, for the clipboard.
    TileBlock Cells(const TRect& cells) const;
    /// Puts `block` with its top left cell at (x, y), as the undoable step "Paste"; the part
    /// outside the arena is left out. A start or finish tile of the block takes the place of
    /// the arena's own (which becomes a block).
    bool PasteCells(const TileBlock& block, int x, int y, std::string& why);
    /// Empties the cells of `cells` but the start tile, as the undoable step `name`.
    bool ClearCells(const TRect& cells, const std::string& name, std::string& why);
    /// Turns the block of `cells` a quarter turn clockwise about its top left cell, each tile
    /// with it, as one undoable step; cells it leaves become empty. Refused when the turned
    /// block does not fit in the arena.
    bool TurnCells(const TRect& cells, std::string& why);
    /// Takes back the last step; false when there is none, or refused while the ball rolls.
    bool Undo(std::string& why);
    /// Does the last undone step again; refused as Undo is.
    bool Redo(std::string& why);
    bool CanUndo() const;
    bool CanRedo() const;
    /// The names of the steps Undo and Redo would take ("Place Elbow"), or empty.
    std::string UndoName() const;
    std::string RedoName() const;
    /// Whether the arena is as it was last saved or opened, by the history.
    bool AtSaved() const;
    /// The arena is what its file holds now.
    void MarkSaved();

    /// The tile kind a click places (a type code); the tile bar shows it.
    int ChosenKind() const;
    void ChooseKind(int type);

    // Challenges.
    /// Turns the session into a play of `challenge` (its progress identity `id`): its arena
    /// replaces the open one with its notes, its tick limit is the run's, the history starts
    /// afresh and its first kind of piece is chosen. False with the reason when the
    /// challenge's arena is refused (then nothing changed).
    bool StartChallenge(const Challenge& challenge, const std::string& id, std::string& why);
    /// The challenge being played, or null in the sandbox.
    ChallengeSession* CurrentChallenge() const { return pItsChallenge.get(); }
    /// A click on cell (x, y) in a challenge: places the chosen piece in a free empty cell, or
    /// turns a piece placed before; each an undoable step. False with the reason when the
    /// cell is fixed, no such piece is left, or the ball rolls in it.
    bool PlacePiece(int x, int y, std::string& why);
    /// A right click in a challenge: the piece at (x, y) goes back to the pieces left, as an
    /// undoable step. False with the reason when there is no piece to take back (`why` empty
    /// for a free empty cell, which needs no word).
    bool TakeBackPiece(int x, int y, std::string& why);
    /// Puts the arena of `solution` (an arena file of this challenge with its pieces placed,
    /// as ChallengeCheck::Placement accepts) into the challenge's free cells as one undoable
    /// step "Place Solution", the wormholes in its sequence. False with the reason when it is
    /// not a placement of this challenge's pieces.
    bool PlaceSolution(std::string_view solution, std::string& why);
    /// Whether cell (x, y) is fixed by the challenge (not free, not a block): the cells the
    /// view marks. False outside a challenge.
    bool IsFixedMark(int x, int y) const;
    /// The cells IsFixedMark answers true for, column by column (they never change in a
    /// challenge); empty outside one.
    const std::vector<TCoordLong>& FixedMarks() const { return itsFixedMarks; }

    /// The record of cell (x, y) as the editor keeps it ("5 1 0 200"); empty outside.
    std::string CellRecord(int x, int y) const;
    /// Whether the arena holds a finish tile.
    bool HasFinishTile() const;

    ArenaManager& Manager() const { return *pItsManager; }
    ArenaEditor& Editor() const { return *pItsEditor; }
    /// The notes, at most kNotesSize − 1 characters and a terminator.
    char* Notes() { return itsNotes.data(); }
    const char* Notes() const { return itsNotes.data(); }

    /// Called after every update of the ball (after its step and the statistics), for
    /// traces, trails and measurements; empty by default.
    std::function<void()> onUpdate;

    /// Proves `arenaFile` a solution of `challenge`: checks its placement, then rolls it
    /// from its reset at the normal speed within the challenge's tick limit and scores it.
    /// False with the reason when the placement or the arena is refused.
    static bool Prove(const Challenge& challenge, std::string_view arenaFile,
                      ChallengeResult& result, std::string& whyNot);
    /// Rolls the session's arena from its reset at the normal speed until the run ends or
    /// `tickLimit` ticks have passed (the session's own limit is set to it).
    ChallengeResult Roll(long tickLimit);

private:
    void SetNotes(const std::string& notes);
    /// The clock and the run's end start over; the arena is not touched.
    void ResetClock();
    /// The pieces left are counted again from the free cells.
    void PiecesChanged();
    /// Puts the piece `record` into cell (x, y); the caller makes it an undoable step.
    void PutPiece(int x, int y, const std::string& record);

    std::unique_ptr<QV_Sound> pItsOwnSound;
    std::unique_ptr<ArenaManager> pItsManager;
    std::vector<char> itsNotes;
    std::unique_ptr<ArenaEditor> pItsEditor;
    std::unique_ptr<ChallengeSession> pItsChallenge;
    std::vector<TCoordLong> itsFixedMarks;
    long itsTickLimit = 0;
    /// The updates of the clock: the arena's count since the clock was last reset, so that
    /// an onUpdate reading the result sees its own update counted.
    long Updates() const;
    /// The arena's count of updates when the clock was last reset.
    long itsUpdatesBefore = 0;
    /// The update in which the ball dropped into the finish, or 0.
    long itsFinishUpdate = 0;
    bool itsEnded = false;
    bool itsOutOfTime = false;
};
