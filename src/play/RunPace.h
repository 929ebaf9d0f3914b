#pragma once

/// How often the window's timer steps the play: every tick at the normal speed, every
/// second tick at half speed, every fourth at a quarter. Slow motion only waits between
/// steps; each step is the normal speed's, so a slow run is the normal run tick for tick.
class RunPace
{
public:
    /// Timer ticks per step of the play: 1 (normal), 2 (half speed) or 4 (a quarter);
    /// anything else counts as 1. The next timer tick steps.
    void SetDivisor(int divisor);
    int Divisor() const { return itsDivisor; }
    /// Called on every timer tick: whether this one steps the play.
    bool Due();

private:
    int itsDivisor = 1;
    int itsWaited = 0;
};
