#pragma once

class PlaySession;

/// The way back to any tick of a run. The ball's state after n updates depends on the
/// arena and n alone (the tiles' timers only animate pictures), so the exact state at a tick
/// is the one a run from the reset reaches there: the session is reset and rolled there
/// at the normal speed, silently. Rolling is fast enough (a whole run of thousands of ticks
/// in a few milliseconds) that no snapshots are kept.
class RunTimeline
{
public:
    /// The tick at the normal speed that the session's run stands at: its updates since the
    /// reset, three to a tick (a fast-forward tick counts as the ticks it rolls).
    static long TickOf(const PlaySession& session);
    /// Puts `session` into the state a run from its reset at the normal speed has after
    /// `tick` ticks (0: the reset), and halts the ball there. Its sound is silenced while it
    /// rolls; its onUpdate runs for every update. A run that ends earlier (the finish, a tick
    /// limit) stays at its end. Returns the tick reached; an arena without a start tile is
    /// only reset, and gives 0.
    static long Restore(PlaySession& session, long tick);
};
