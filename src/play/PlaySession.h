#pragma once

#include "arena/ArenaHost.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ArenaManager;
class QV_Sound;

/// How a run ended, or where it stands.
struct RunResult
{
    /// The ball dropped into the finish tile (within the tick limit, when there is one).
    bool finished = false;
    /// A challenge's run went past its tick limit and was stopped.
    bool outOfTime = false;
    long long score = 0;
    /// Ticks at the normal speed since the reset: a fast-forward tick counts as many as
    /// it rolls updates of the normal speed's.
    long ticks = 0;
    /// Ball updates since the reset.
    long updates = 0;
    /// 0 to 3 in a challenge; 0 outside one.
    int stars = 0;
};

/// One play of one arena: the arena and its ball, the clock (ticks at the normal speed
/// and in fast forward) and the tick limit, and the run's result. Toolkit-free and
/// re-entrant: every session has its own arena, sound and statistics, so sessions in
/// different threads roll at once.
class PlaySession
{
public:
    /// Ball updates of a timer tick at the normal speed (fast forward rolls more).
    static constexpr long kNormalUpdatesPerTick = 3;

    /// A session on a new 13 × 9 arena. `sound` (not owned) plays the arena's sounds; null
    /// gives the session a silent sound object of its own. `host` (not owned, may be null)
    /// is what the arena asks for the statistics window.
    explicit PlaySession(QV_Sound* sound = nullptr, ArenaHost* host = nullptr);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Reads the arena file text `arena` into the session; false with the reason when it is
    /// refused (the arena is then as it was). `notes` receives the file's notes.
    bool Load(std::string_view arena, std::string& notes, std::string& whyNot);

    /// The run's tick limit in ticks at the normal speed; 0 for none.
    void SetTickLimit(long ticks) { itsTickLimit = ticks; }
    long TickLimit() const { return itsTickLimit; }

    // The clock.
    /// Starts the ball at the normal speed (from where it is).
    void Start();
    /// Rolls the ball fast forward.
    void FastForward();
    /// Halts the ball where it is.
    void Stop();
    /// Puts the ball and the arena back as before the run; the clock starts at 0.
    void Reset();
    /// One timer tick: the tiles' timers run and, while the ball runs, it rolls the tick's
    /// updates. Nothing is drawn. Past the tick limit the ball is stopped. True when the run
    /// ended in this tick (the ball dropped into the finish, or the time ran out).
    bool Tick();
    bool IsRunning() const;
    /// Whether the run has ended: finished, or out of time.
    bool Ended() const { return itsEnded; }
    /// The run so far, or how it ended.
    RunResult Result() const;

    ArenaManager& Manager() const { return *pItsManager; }

    /// Called after every update of the ball (after its step and the statistics), for
    /// traces, trails and measurements; empty by default.
    std::function<void()> onUpdate;

private:
    std::unique_ptr<QV_Sound> pItsOwnSound;
    std::unique_ptr<ArenaManager> pItsManager;
    long itsTickLimit = 0;
    long itsUpdates = 0;
    /// The update in which the ball dropped into the finish, or 0.
    long itsFinishUpdate = 0;
    bool itsEnded = false;
    bool itsOutOfTime = false;
};
