#pragma once

#include <string>

class ArenaManager;

/// What a soak checks after every update of a run: the guarantees the game gives about the
/// ball and the statistics. Also keeps, as a figure and not a fault, the farthest the
/// ball's offsets have strayed outside its tile.
class SoakCheck
{
public:
    /// Empty while the guarantees hold after an update of `manager`'s run; otherwise what
    /// broke. The guarantees: the ball's speeds, offsets and their stored copies are finite
    /// and the speeds within the ball's limit; the statistics' distance and score are
    /// finite; in an arena walled with blocks (`walled`) the ball's tile lies inside the
    /// grid. `run` is the run's number, kept with the farthest stray.
    std::string AfterUpdate(const ArenaManager& manager, bool walled, long run);

    /// The farthest an offset has lain outside 0–10000, in offset units, while the ball's
    /// tile was on the grid; 0 until then.
    double ExcursionUnits() const { return itsExcursionUnits; }
    /// Where that was: run, tile, tile type and orientation, and the ball's offsets and
    /// speeds before and after the update. Empty while ExcursionUnits() is 0.
    const std::string& ExcursionWhere() const { return itsExcursionWhere; }

private:
    void NoteExcursion(const ArenaManager& manager, long run);

    double itsExcursionUnits = 0;
    std::string itsExcursionWhere;
};
