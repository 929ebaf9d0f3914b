#pragma once

#include "platform/TPoint.h"

#include <vector>

class ArenaManager;
class TDC;

/// The ball's trail as one unbroken line. With trails on the arena leaves the ball once a
/// tick where it has got to; a tick of 3 (or 45) updates moves it further than that, so the
/// places of the updates in between are noted and the ball is drawn at each of them after
/// the tick, and then once more where it is, on top. The window's document and the run
/// recorder draw trails this way.
class BallTrail
{
public:
    /// Notes where `manager` draws its ball now (its tile and offsets in pixels); call after
    /// every update.
    void Note(ArenaManager& manager);
    /// After a tick: draws the ball at each place noted but the last (a place repeated
    /// once only), then the ball where it is, and forgets the places. With fewer than two
    /// places it only forgets them.
    void Draw(ArenaManager& manager, TDC& dc);
    /// Forgets the places noted.
    void Clear() { itsPlaces.clear(); }

private:
    std::vector<TPoint> itsPlaces;
};
