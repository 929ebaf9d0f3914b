#pragma once

class ArenaManager;

/// Tells a recorder, one timer tick at a time, when a run that goes on has come to rest, so
/// that a run which never finishes ends there instead of holding one still picture until its
/// ticks run out. The rule itself lives with the game (the rest notice's); the recorder only
/// asks.
class RestRule
{
public:
    virtual ~RestRule() = default;
    /// Starts over, as for a new run.
    virtual void Forget() = 0;
    /// Looks at `arena` after one of its ticks; true on the tick at which the ball is at rest.
    virtual bool Tick(const ArenaManager& arena) = 0;
};
