/*
 * Runs one arena for play: it loads and saves the text, rolls the ball tick by tick, and makes
 * edits that can be undone. The arena manager holds the tiles and the ball, the arena editor
 * records changes as history steps, and an optional challenge session limits which pieces may go
 * where. Most edits go through EditCells, which checks the cells, opens a step, touches the cells,
 * runs the change and closes the step. Closing a step that changed something recounts the
 * challenge's pieces. The clock is kept as a difference from the arena's own update count, so
 * ResetClock must follow whatever puts the ball back.
 */
#include "play/PlaySession.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/Challenge.h"
#include "media/QV_Sound.h"
#include "platform/Translate.h"
#include "play/ArenaEditor.h"
#include "play/ArenaResize.h"
#include "play/ChallengeSession.h"
#include "play/TileBlock.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{
// The record's text starts with the type, and atoi stops at the first character after the number:
// "12 1 0" gives 12. Text without a leading number gives 0.
int TypeOfRecord(const std::string& record)
{
    return std::atoi(record.c_str());
}
} // namespace

// Without a sound from the caller the session owns a silent one, made before the arena manager
// that is handed its pointer. The editor is given the address of the notes buffer, so that buffer
// keeps its fixed size and is written in place from then on.
PlaySession::PlaySession(QV_Sound* sound, ArenaHost* host) : itsNotes(kNotesSize, '\0')
{
    if (!sound)
    {
        pItsOwnSound = std::make_unique<QV_Sound>(QV_Sound::Silent{});
        sound = pItsOwnSound.get();
    }
    pItsManager = std::make_unique<ArenaManager>(13, 9, sound, host);
    pItsEditor = std::make_unique<ArenaEditor>(*pItsManager, itsNotes.data(), kNotesSize);
}

PlaySession::~PlaySession()
{
    // The editor notes the tiles the arena replaces: it goes before the arena.
    pItsEditor.reset();
}

// Copies into the existing buffer instead of assigning a new string, because the editor holds a
// pointer to its bytes. Notes longer than kNotesSize − 1 bytes are cut there, which leaves room
// for the closing zero.
void PlaySession::SetNotes(const std::string& notes)
{
    const std::size_t n = std::min(notes.size(), std::size_t(kNotesSize - 1));
    std::memcpy(itsNotes.data(), notes.data(), n);
    itsNotes[n] = '\0';
}

// Replaces the session's arena and, once the read has succeeded, drops what belonged to the old
// one: challenge, fixed marks, tick limit and history. Clearing the history also makes the loaded
// state the saved one. A failed read returns before any of these are touched.
bool PlaySession::Read(std::istream& in, std::string& whyNot, int* line)
{
    std::string notes;
    if (!ArenaFile::Read(in, *pItsManager, notes, whyNot, line))
        return false;
    SetNotes(notes);
    pItsChallenge.reset();
    itsFixedMarks.clear();
    itsTickLimit = 0;
    pItsEditor->History().Clear();
    // Reading the arena has put the ball on its start tile.
    ResetClock();
    return true;
}

bool PlaySession::Load(std::string_view arena, std::string& whyNot)
{
    std::istringstream in{std::string(arena)};
    return Read(in, whyNot);
}

std::string PlaySession::Text() const
{
    return ArenaFile::Text(*pItsManager, itsNotes.data());
}

// ---- The clock -----------------------------------------------------------------------------

void PlaySession::Start()
{
    pItsManager->Start();
}

void PlaySession::FastForward()
{
    pItsManager->FastForward();
}

void PlaySession::Stop()
{
    pItsManager->Stop();
}

// The arena is stopped and put back first, and the clock is restarted last, so that its base is
// the arena's update count after the reset.
void PlaySession::Reset()
{
    pItsManager->Stop();
    pItsManager->Reset();
    ResetClock();
}

// Takes the arena's present update count as the session's zero: with a base of 500 and an arena
// count of 620, Updates gives 120. The finish and time-out marks are cleared with it, since they
// would otherwise make Tick treat the new run as ended.
void PlaySession::ResetClock()
{
    itsUpdatesBefore = pItsManager->UpdatesRolled();
    itsFinishUpdate = 0;
    itsEnded = false;
    itsOutOfTime = false;
}

bool PlaySession::IsRunning() const
{
    return pItsManager->IsRunning();
}

// Advances the arena by one step and returns true just once per run, in the tick that ends it by a
// finish or by the time limit. Later ticks return false because itsEnded is set, until ResetClock
// clears it. A ball that stops without finishing also gives false, so a caller must look at
// IsRunning as well.
bool PlaySession::Tick()
{
    // The session's hook reaches the arena only while there is one, so that an update
    // without it costs nothing more; the updates are counted from the arena's count.
    if (bool(onUpdate) != bool(pItsManager->onUpdate))
        pItsManager->onUpdate = onUpdate ? std::function<void()>(
                                               [this]
                                               {
                                                   // The wrapper looks the hook up at each call, so
                                                   // swapping one hook for another needs no new
                                                   // installation; the outer test only compares whether
                                                   // there is one.
                                                   if (onUpdate)
                                                       onUpdate();
                                               })
                                         : nullptr;
    const bool wasRunning = pItsManager->IsRunning();
    const long before = pItsManager->UpdatesRolled();
    pItsManager->Step();
    // The first of the session's updates after which the ball was found stopped.
    const long stopped = pItsManager->StoppedInUpdate();
    // StoppedInUpdate may still tell of a stop from an earlier tick, so it counts only if it lies
    // within the updates this step rolled. It is stored relative to the session's own zero.
    if (itsFinishUpdate == 0 && stopped > before && stopped <= pItsManager->UpdatesRolled())
        itsFinishUpdate = stopped - itsUpdatesBefore;
    if (!wasRunning || itsEnded)
        return false;
    if (!pItsManager->IsRunning() && ChallengeCheck::Finished(*pItsManager))
    {
        // The finish came in one of this tick's updates. A fast-forward tick rolls the
        // normal speed's ticks one after the other, so the limit is held to the update in
        // which the ball dropped in, and both speeds give one answer.
        const long finishTick =
            (itsFinishUpdate + kNormalUpdatesPerTick - 1) / kNormalUpdatesPerTick;
        // The tick is rounded up, so a finish in a tick's first update counts that whole tick. If
        // a tick had 10 updates, update 21 would fall in tick 3: in time for a limit of 3, too
        // late for a limit of 2. A limit of 0 means no limit.
        itsOutOfTime = itsTickLimit > 0 && finishTick > itsTickLimit;
        itsEnded = true;
        return true;
    }
    // A stop that was no finish is forgotten, so that a later finish in this run can record its
    // own update.
    itsFinishUpdate = 0;
    // The running test matters here: a ball that has already stopped by itself is not turned into
    // a time-out.
    if (itsTickLimit > 0 && Updates() >= itsTickLimit * kNormalUpdatesPerTick &&
        pItsManager->IsRunning())
    {
        pItsManager->Stop();
        itsOutOfTime = true;
        itsEnded = true;
        return true;
    }
    return false;
}

long PlaySession::Updates() const
{
    return pItsManager->UpdatesRolled() - itsUpdatesBefore;
}

// Reads the run's state without changing it, so it can be asked for while the ball still rolls:
// finished is then false and the ticks are those so far. Stars are filled in only when a challenge
// is set.
RunResult PlaySession::Result() const
{
    RunResult r;
    r.finished = itsEnded && !itsOutOfTime;
    r.outOfTime = itsOutOfTime;
    r.score = (long long)pItsManager->GetStats()->ScoreValue();
    r.updates = Updates();
    // A run that ended counts its ticks to its end: a fast-forward tick rolls on past it.
    const long updates = itsEnded && !itsOutOfTime ? itsFinishUpdate : Updates();
    r.ticks = (updates + kNormalUpdatesPerTick - 1) / kNormalUpdatesPerTick;
    // A fast-forward tick can roll several normal ticks past the limit before the time-out is
    // noticed, so the count is held to the limit.
    if (itsOutOfTime && itsTickLimit > 0)
        r.ticks = std::min(r.ticks, itsTickLimit);
    if (pItsChallenge)
        r.stars = ChallengeCheck::Stars(pItsChallenge->GetChallenge(), r.finished, r.score);
    return r;
}

// Plays the arena from its start to the end of the run without waiting between ticks. The loop
// ends when Tick reports an end or when the ball has stopped elsewhere; with a tick limit of 0
// only the ball's own stop can end it. The limit stays set on the session afterwards.
ChallengeResult PlaySession::Roll(long tickLimit)
{
    Reset();
    SetTickLimit(tickLimit);
    Start();
    while (!Tick() && IsRunning())
    {
    }
    const RunResult run = Result();
    Stop();
    ChallengeResult result;
    result.finished = run.finished;
    result.score = run.score;
    result.ticks = run.ticks;
    return result;
}

// Works in a session of its own, so no open arena is disturbed. The placement is checked before
// the arena is loaded and rolled.
bool PlaySession::Prove(const Challenge& challenge, std::string_view arenaFile,
                        ChallengeResult& result, std::string& whyNot)
{
    if (!ChallengeCheck::Placement(challenge, arenaFile, whyNot))
        return false;
    PlaySession session;
    if (!session.Load(arenaFile, whyNot))
        return false;
    // A challenge without a limit gets the default one, because Roll takes 0 as no limit and a
    // ball that circles for ever would keep it in its loop.
    result = session.Roll(challenge.tickLimit > 0 ? challenge.tickLimit
                                                  : ChallengeCheck::kDefaultTickLimit);
    // The scratch session has no challenge set, so Roll cannot give stars; they are worked out
    // here.
    result.stars = ChallengeCheck::Stars(challenge, result.finished, result.score);
    return true;
}

// ---- Editing -------------------------------------------------------------------------------

bool PlaySession::CanEdit(long x, long y, std::string& why) const
{
    // The ball would be shut inside whatever took the place of the tile it rolls in.
    const Ball* ball = pItsManager->GetBall();
    // Only the ball's own cell is closed, and only while it rolls; other cells may be edited
    // during a run.
    if (pItsManager->IsRunning() && ball->Tile().x == x && ball->Tile().y == y)
    {
        why = Tr("The ball is rolling in this tile: stop the ball to change it.");
        return false;
    }
    return true;
}

// The common way to change cells as one step. The cells are checked first, so a refusal on the
// last one still leaves the arena unchanged. The list must name each cell the edit alters, as
// these are the ones the editor is told of. The edit is called before this returns, so it may hold
// references to the caller's locals.
bool PlaySession::EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                            const std::function<void()>& edit, std::string& why)
{
    for (const TCoordLong& c : cells)
        if (!CanEdit(c.x, c.y, why))
            return false;
    // A step that is already open, such as a stroke over many cells, belongs to whoever opened it:
    // this call adds to it and leaves the closing to them.
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin(name);
    // Touching comes before the edit, while the cells still hold their old tiles; afterwards the
    // state to go back to would be lost.
    for (const TCoordLong& c : cells)
        pItsEditor->Touch(int(c.x), int(c.y));
    edit();
    if (own)
        EndStep();
    return true;
}

void PlaySession::BeginStep(const std::string& name)
{
    pItsEditor->Begin(name);
}

// Reopens the last step where the editor allows it, and otherwise begins a new one, so a step is
// asked for in both cases.
void PlaySession::ContinueStep(const std::string& name)
{
    if (!pItsEditor->Continue(name))
        pItsEditor->Begin(name);
}

// The recount is tied to a real change: a step in which nothing altered leaves the challenge's
// counts as they are.
bool PlaySession::EndStep()
{
    const bool changed = pItsEditor->End();
    if (changed)
        PiecesChanged();
    return changed;
}

// Lists the cells that placing a type alters. For the start and finish tiles this includes any
// other cell holding that type, since the arena keeps one of each and the old one gives way.
// Leaving it out would put a change outside the undo step.
std::vector<TCoordLong> PlaySession::CellsOfPlacing(TCoordLong cell, int type) const
{
    std::vector<TCoordLong> cells{cell};
    if (type != kStartTile && type != kFinishTile)
        return cells;
    const Arena* arena = pItsManager->GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (Tile* t = arena->GetTile(x, y);
                t && t->Type() == type && !(x == cell.x && y == cell.y))
                cells.emplace_back(x, y);
    return cells;
}

// Returns false without a reason when there is no tile at the cell, or when the same type is
// already there and the caller did not ask to turn it.
bool PlaySession::PlaceTile(TCoordLong cell, int type, bool turnSame, const std::string& name,
                            std::string& why)
{
    Tile* t = pItsManager->TileAt(cell.x, cell.y);
    if (!t || (!turnSame && t->Type() == type))
        return false;
    return EditCells(
        name, CellsOfPlacing(cell, type), [&] { pItsManager->PlaceTile(cell, type, turnSame); },
        why);
}

void PlaySession::SetGravity(bool on)
{
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin(on ? "Gravity On" : "Gravity Off");
    pItsEditor->TouchGravity();
    pItsManager->GravityOn(on ? 1 : 0);
    if (own)
        EndStep();
}

// The callback's answer, not a comparison of texts, decides whether a step is kept. Inside a step
// opened elsewhere the answer is ignored, and the opener decides.
void PlaySession::EditNotes(const std::function<bool()>& edit)
{
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin("Edit Notes");
    pItsEditor->TouchNotes();
    // The notes dialog decides what is a change: line ends it tidies are none.
    const bool changed = edit();
    if (own && changed)
        EndStep();
    else if (own)
        pItsEditor->Cancel();
}

bool PlaySession::ResizeArena(int width, int height, bool centred, std::string& why)
{
    if (pItsManager->IsRunning())
    {
        why = Tr("Stop the ball to resize the arena.");
        return false;
    }
    if (pItsChallenge)
    {
        why = Tr("A challenge's arena keeps its size.");
        return false;
    }
    // A stroke still open is closed as its own step, so the resize does not become part of it.
    pItsEditor->End();
    // The new text is made from the arena as it stands, so it must be built before LoadArenaText
    // replaces that arena.
    const std::string text = ArenaResize::Text(*pItsManager, *pItsEditor, width, height, centred);
    pItsEditor->Begin("Resize Arena");
    pItsEditor->TouchArena();
    pItsEditor->LoadArenaText(text);
    EndStep();
    Reset();
    return true;
}

// Starts over with an empty history, unlike ResizeArena, whose change can be undone. The scratch
// arena has its own silent sound and no notes buffer. Its locals are declared so that the editor
// goes before the arena and the arena before the sound.
void PlaySession::NewArena(int width, int height)
{
    // The new arena's wall, its inside and its start tile, moved out to the size asked.
    QV_Sound silent(QV_Sound::Silent{});
    ArenaManager fresh(13, 9, &silent, nullptr);
    ArenaEditor editor(fresh, nullptr, 0);
    pItsEditor->LoadArenaText(ArenaResize::Text(fresh, editor, width, height, false));
    pItsManager->GravityOn(1);
    itsNotes[0] = '\0';
    pItsChallenge.reset();
    itsFixedMarks.clear();
    itsTickLimit = 0;
    // Cleared after the arena has been replaced, so the new arena is the saved state and nothing
    // leads back to the old one.
    pItsEditor->History().Clear();
    Reset();
}

// Copies the cells column by column: a block 2 wide and 3 high gives (0,0), (0,1), (0,2), then
// (1,0) and so on. The right and bottom edges are not included. The rectangle must lie within the
// arena, as it is not clipped here.
TileBlock PlaySession::Cells(const TRect& cells) const
{
    std::vector<std::string> texts;
    for (int x = cells.left; x < cells.right; ++x)
        for (int y = cells.top; y < cells.bottom; ++y)
            texts.push_back(pItsEditor->CellText(x, y));
    return TileBlock(cells.right - cells.left, cells.bottom - cells.top, std::move(texts));
}

// Pastes the part of the block that falls inside the arena. In an arena 13 wide, a block 4 wide
// pasted at x 11 fills columns 11 and 12; pasted at x −1 it starts at column 0 with the block's
// second column. Returns false without a reason when nothing falls inside.
bool PlaySession::PasteCells(const TileBlock& block, int x0, int y0, std::string& why)
{
    const Arena* arena = pItsManager->GetArena();
    const int right = std::min(arena->Width(), x0 + block.Width());
    const int bottom = std::min(arena->Height(), y0 + block.Height());
    auto inside = [&](int x, int y) { return x >= x0 && x < right && y >= y0 && y < bottom; };
    std::vector<TCoordLong> cells;
    std::vector<TCoordLong> replaced;
    for (int x = std::max(x0, 0); x < right; ++x)
        for (int y = std::max(y0, 0); y < bottom; ++y)
        {
            cells.emplace_back(x, y);
            // The arena keeps one start and one finish tile: a pasted one replaces the old.
            const int type = TypeOfRecord(block.Cell(x - x0, y - y0));
            if (type == kStartTile || type == kFinishTile)
                for (const TCoordLong& other : CellsOfPlacing(TCoordLong(x, y), type))
                    if (!inside(int(other.x), int(other.y)) &&
                        std::find_if(replaced.begin(), replaced.end(),
                                     [&](const TCoordLong& r) {
                                         // Each cell to be replaced is listed once, even if the
                                         // block holds several start or finish tiles that all
                                         // point to it.
                                         return r.x == other.x && r.y == other.y;
                                     }) == replaced.end())
                        replaced.push_back(other);
        }
    if (cells.empty())
        return false;
    cells.insert(cells.end(), replaced.begin(), replaced.end());
    return EditCells(
        "Paste", cells,
        [&]
        {
            std::vector<std::pair<int, int>> order;
            // Wormholes under the pasted area are left out, as their cells are about to be
            // overwritten; the rest keep their order.
            for (const auto& at : pItsEditor->WormholeOrder())
                if (!inside(at.first, at.second))
                    order.push_back(at);
            // The pasted wormholes follow the arena's, in the block's own sequence.
            std::vector<std::pair<long, std::pair<int, int>>> pasted;
            for (int x = std::max(x0, 0); x < right; ++x)
                for (int y = std::max(y0, 0); y < bottom; ++y)
                {
                    const std::string& text = block.Cell(x - x0, y - y0);
                    pItsEditor->SetCell(x, y, text);
                    TileRecord record;
                    if (TileRecordFromText(text, record) && record.type == kWormHoleTile)
                        pasted.push_back({record.integer, {x, y}});
                }
            // The record's integer gives a wormhole's place in the block: 4, 1, 2 are appended as
            // 1, 2, 4. Equal numbers keep the column-by-column order in which they were found.
            std::stable_sort(pasted.begin(), pasted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& p : pasted)
                order.push_back(p.second);
            for (const TCoordLong& c : replaced)
                pItsEditor->SetCell(int(c.x), int(c.y), PlainRecordText(kBlockTile));
            // The sequence is set last, when the wormholes it names are in their cells.
            pItsEditor->SetWormholeOrder(order);
        },
        why);
}

// Empties the cells of the rectangle, right and bottom edges not included, which must lie within
// the arena. A rectangle holding only the start tile still returns true, but leaves no change to
// undo.
bool PlaySession::ClearCells(const TRect& cells, const std::string& name, std::string& why)
{
    std::vector<TCoordLong> touched;
    for (int x = cells.left; x < cells.right; ++x)
        for (int y = cells.top; y < cells.bottom; ++y)
            if (pItsManager->TileAt(x, y)->Type() != kStartTile)
                touched.emplace_back(x, y);
    // The ball always has its start tile, so it stays.
    return EditCells(
        name, touched,
        [&]
        {
            for (const TCoordLong& c : touched)
                pItsEditor->SetCell(int(c.x), int(c.y), PlainRecordText(kEmptyTile));
        },
        why);
}

// Turns the selection a quarter clockwise about its top left corner, so a block w by h comes to
// fill h by w. It refuses when that shape would leave the arena or cover a tile outside the
// selection that is not empty.
bool PlaySession::TurnCells(const TRect& cells, std::string& why)
{
    const Arena* arena = pItsManager->GetArena();
    const int w = cells.right - cells.left;
    const int h = cells.bottom - cells.top;
    if (cells.left + h > arena->Width() || cells.top + w > arena->Height())
    {
        why = Tr("The turned selection would not fit in the arena.");
        return false;
    }
    // A copy is taken first, because the edit empties the old cells before it writes the turned
    // ones.
    const TileBlock block = Cells(cells);
    std::vector<TCoordLong> touched;
    for (int x = cells.left; x < cells.left + std::max(w, h); ++x)
        for (int y = cells.top; y < cells.top + std::max(w, h); ++y)
        {
            const bool inside = x < cells.right && y < cells.bottom;
            // The square around both shapes also has a corner that belongs to neither, and that is
            // skipped. For 3 by 2 the square is 3 by 3, and the cell at (2,2) is left alone.
            if (!inside && !(x < cells.left + h && y < cells.top + w))
                continue;
            // The turned block must not cover a tile outside the selection unasked.
            if (!inside && pItsManager->TileAt(x, y)->Type() != kEmptyTile)
            {
                why = Tr("The turned selection would cover tiles outside it: make room, or select "
                         "them too.");
                return false;
            }
            touched.emplace_back(x, y);
        }
    return EditCells(
        "Turn Selection", touched,
        [&]
        {
            // Block cell (c, r) goes to (h − 1 − r, c); the wormholes keep their sequence.
            auto turned = [&](int x, int y) {
                // With w 3 and h 2, cell (0,0) goes to (1,0) and cell (2,1) goes to (0,2).
                return std::make_pair(cells.left + h - 1 - (y - cells.top),
                                      cells.top + (x - cells.left));
            };
            // Read while the wormholes are still in place. Only the positions change; each entry
            // keeps its rank in the sequence.
            std::vector<std::pair<int, int>> order = pItsEditor->WormholeOrder();
            for (auto& at : order)
                if (at.first >= cells.left && at.first < cells.right && at.second >= cells.top &&
                    at.second < cells.bottom)
                    at = turned(at.first, at.second);
            for (const TCoordLong& c : touched)
                pItsEditor->SetCell(int(c.x), int(c.y), PlainRecordText(kEmptyTile));
            for (int c = 0; c < w; ++c)
                for (int r = 0; r < h; ++r)
                {
                    TileRecord record;
                    if (!TileRecordFromText(block.Cell(c, r), record))
                        continue;
                    // The tile turns with its cell, and the orientation wraps round from 3 to 0.
                    record.orientation = std::int16_t((record.orientation + 1) % 4);
                    const auto [x, y] = turned(cells.left + c, cells.top + r);
                    pItsEditor->SetCell(x, y, TileRecordText(record));
                }
            pItsEditor->SetWormholeOrder(order);
        },
        why);
}

bool PlaySession::CanUndo() const
{
    return !pItsManager->IsRunning() && pItsEditor->History().CanUndo();
}

bool PlaySession::CanRedo() const
{
    return !pItsManager->IsRunning() && pItsEditor->History().CanRedo();
}

std::string PlaySession::UndoName() const
{
    return pItsEditor->History().UndoName();
}

std::string PlaySession::RedoName() const
{
    return pItsEditor->History().RedoName();
}

// Needs a stopped ball, since a step may change any cell, the ball's own included. A step still
// open is closed first, so it is the one taken back. With nothing to undo it returns false and
// gives no reason.
bool PlaySession::Undo(std::string& why)
{
    if (pItsManager->IsRunning())
    {
        why = Tr("Stop the ball to undo.");
        return false;
    }
    pItsEditor->End();
    if (!pItsEditor->Undo())
        return false;
    PiecesChanged();
    return true;
}

bool PlaySession::Redo(std::string& why)
{
    if (pItsManager->IsRunning())
    {
        why = Tr("Stop the ball to redo.");
        return false;
    }
    pItsEditor->End();
    if (!pItsEditor->Redo())
        return false;
    // Undo and Redo do not pass through EndStep, so the challenge's counts are renewed here.
    PiecesChanged();
    return true;
}

bool PlaySession::AtSaved() const
{
    return pItsEditor->History().AtSaved();
}

void PlaySession::MarkSaved()
{
    pItsEditor->History().MarkSaved();
}

int PlaySession::ChosenKind() const
{
    return pItsManager->CurrentTileType();
}

void PlaySession::ChooseKind(int type)
{
    pItsManager->CurrentTileType(type);
}

// ---- Challenges ----------------------------------------------------------------------------

bool PlaySession::StartChallenge(const Challenge& challenge, const std::string& id,
                                 std::string& why)
{
    if (!Load(challenge.arena, why))
        return false;
    // Set after Load, which drops any earlier challenge and its tick limit. The fixed marks are
    // gathered after this, because IsFixedMark answers false while no challenge is set.
    pItsChallenge = std::make_unique<ChallengeSession>(challenge, id);
    itsTickLimit = challenge.tickLimit;
    const Arena* arena = pItsManager->GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (IsFixedMark(x, y))
                itsFixedMarks.emplace_back(x, y);
    PiecesChanged();
    // The first kind of piece is chosen, so that a click places something.
    if (!pItsChallenge->Stocks().empty())
        ChooseKind(TypeOfRecord(pItsChallenge->Stocks().front().record));
    return true;
}

// A click on a challenge cell: an empty free cell gets a piece of the chosen kind, and a piece
// already there is turned. A challenge must be set before this is called.
bool PlaySession::PlacePiece(int x, int y, std::string& why)
{
    const std::string before = CellRecord(x, y);
    const std::string empty = PlainRecordText(kEmptyTile);
    if (before.empty() || !pItsChallenge->IsFree(x, y))
    {
        // Called only for the reason it writes to why; the answer is no in any case. An empty
        // record means the cell lies outside the arena.
        pItsChallenge->MayEdit(x, y, before, empty, why);
        return false;
    }
    const TCoordLong pos(x, y);
    const int placed = TypeOfRecord(before);
    if (placed != kEmptyTile)
    {
        // A click on a piece placed before turns it, as in the sandbox.
        if (QV_Sound* sound = pItsManager->GetSound())
            sound->Play("place.wav", 0, 0);
        // Turning uses up no piece, so the stock is not asked. The turnSame flag is needed, as
        // PlaceTile otherwise refuses a type that is already there.
        return PlaceTile(pos, placed, true, std::string("Turn ") + ArenaEditor::KindName(placed),
                         why);
    }
    const std::string record = pItsChallenge->PieceToPlace(ChosenKind());
    if (record.empty())
    {
        why = Tr("None of these pieces is left: choose another piece on the tile bar, or take one "
                 "away with a right click.");
        return false;
    }
    if (!pItsChallenge->MayEdit(x, y, before, record, why))
        return false;
    return EditCells(
        std::string("Place ") + ArenaEditor::KindName(TypeOfRecord(record)), {pos},
        [&] { PutPiece(x, y, record); }, why);
}

// Puts an empty tile where a piece was. The counts are not adjusted here: closing the step
// recounts them from the arena. A challenge must be set.
bool PlaySession::TakeBackPiece(int x, int y, std::string& why)
{
    const std::string before = CellRecord(x, y);
    const std::string empty = PlainRecordText(kEmptyTile);
    if (before.empty() || !pItsChallenge->MayEdit(x, y, before, empty, why))
        return false;
    const int placed = TypeOfRecord(before);
    if (placed == kEmptyTile)
    {
        // A click on an empty cell is no mistake, so it gives false with no message.
        why.clear();
        return false;
    }
    return EditCells(
        std::string("Take Back ") + ArenaEditor::KindName(placed), {TCoordLong(x, y)},
        [&] { PutPiece(x, y, empty); }, why);
}

// Lays a solution into the challenge as one step that can be undone. The text is checked against
// the challenge and loaded into a second session, and only then are cells changed here.
bool PlaySession::PlaceSolution(std::string_view solution, std::string& why)
{
    if (!pItsChallenge)
    {
        why = Tr("No challenge is being played.");
        return false;
    }
    if (!ChallengeCheck::Placement(pItsChallenge->GetChallenge(), solution, why))
        return false;
    PlaySession placed;
    if (!placed.Load(solution, why))
        return false;
    std::vector<TCoordLong> cells;
    // Only the free cells that differ are edited, so pieces already in the right place are not
    // replaced.
    for (const auto& [x, y] : pItsChallenge->FreeCells())
        if (CellRecord(x, y) != placed.CellRecord(x, y))
            cells.emplace_back(x, y);
    return EditCells(
        "Place Solution", cells,
        [&]
        {
            for (const TCoordLong& c : cells)
                pItsEditor->SetCell(int(c.x), int(c.y), placed.CellRecord(int(c.x), int(c.y)));
            // Copying the cells alone would leave the wormholes in the order of this arena's
            // editing, so the solution's whole sequence is taken over.
            pItsEditor->SetWormholeOrder(placed.Editor().WormholeOrder());
        },
        why);
}

// Builds a tile from a record and puts it in the arena. It is meant to run inside EditCells, which
// has touched the cell by then. An unreadable record changes nothing.
void PlaySession::PutPiece(int x, int y, const std::string& record)
{
    // The record is a piece's, checked when the challenge was read.
    TileRecord cell;
    if (!TileRecordFromText(record, cell))
        return;
    Tile* tile = pItsManager->NewTile(cell.type);
    tile->LoadThySelf(cell);
    tile->StartOrientation(tile->CurrentOrientation());
    if (QV_Sound* sound = pItsManager->GetSound())
        sound->Play("place.wav", 0, 0);
    pItsManager->AddTile(x, y, tile);
    // Comes after AddTile, because it is given only the position and must find the new tile there.
    pItsManager->SpecialProcessing(TCoordLong(x, y));
}

// Counts afresh from the arena's cells instead of adding and subtracting, so placing, undoing and
// redoing share one path and cannot drift apart.
void PlaySession::PiecesChanged()
{
    if (pItsChallenge)
        pItsChallenge->Recount([this](int x, int y) { return pItsEditor->CellText(x, y); });
}

// Marks the cells the player may not change, except plain block tiles. An empty tile in a cell
// that is not free does count as fixed.
bool PlaySession::IsFixedMark(int x, int y) const
{
    if (!pItsChallenge)
        return false;
    Tile* tile = pItsManager->TileAt(x, y);
    return tile && !pItsChallenge->IsFree(x, y) && tile->Type() != kBlockTile;
}

// Gives an empty text for a position outside the arena, which PlacePiece and TakeBackPiece use as
// their bounds check.
std::string PlaySession::CellRecord(int x, int y) const
{
    const Arena* arena = pItsManager->GetArena();
    if (x < 0 || y < 0 || x >= arena->Width() || y >= arena->Height())
        return {};
    return pItsEditor->CellText(x, y);
}

bool PlaySession::HasFinishTile() const
{
    const Arena* arena = pItsManager->GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (Tile* tile = arena->GetTile(x, y); tile && tile->Type() == kFinishTile)
                return true;
    return false;
}
