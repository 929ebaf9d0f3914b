#pragma once

#include "ball/TCoordLong.h"

#include <cstdint>
#include <string>
#include <vector>

class PlaySession;

/// Something worth a mark on the timeline and a word over the arena.
struct RunEvent
{
    enum class Kind : std::uint8_t
    {
        Catch,    ///< a trough caught the ball after a fall: `value` is the bonus it earned
        Rotation, ///< a tile turned again under the ball: `value` is its count of turns
        Wormhole, ///< the ball went through a wormhole to `cell`
        FreeFall, ///< a free fall ended: `value` is its length in whole tiles
    };
    Kind kind = Kind::Catch;
    /// The update after which it had happened (1 is the run's first), and its tick at the
    /// normal speed (the tick that rolled that update: 1 for updates 1 to 3).
    long update = 0;
    long tick = 0;
    /// The ball's cell and offsets (0-10000) then.
    TCoordLong cell;
    long offsetX = 0;
    long offsetY = 0;
    long value = 0;

    bool operator==(const RunEvent&) const = default;
};

/// Watches a run from outside, update by update, and notes its events: catches, the bonus
/// of a tile turned again, wormhole jumps and free falls of two tiles or more. It reads the
/// ball and the statistics only, so the run is what it is unwatched. A run gone back to an
/// earlier tick (RunTimeline rolls it again from the reset) notes nothing twice: the events
/// up to the furthest update seen are kept, and only what lies beyond it is new.
class RunEvents
{
public:
    /// A free fall shorter than this, in offset units, is not an event (two tiles).
    static constexpr long kShortestFall = 20000;

    /// Looks at `session` after one of its updates; returns how many events it added (0 for
    /// an update noted before).
    int Observe(const PlaySession& session);
    /// Forgets every event: a new run.
    void Clear();
    /// Forgets what lies after update `update`: the run from there is no longer known (the
    /// arena was changed).
    void ForgetAfter(long update);

    const std::vector<RunEvent>& Events() const { return itsEvents; }
    /// The furthest update and tick at the normal speed that the run has been seen at.
    long FurthestUpdate() const { return itsFurthest; }
    long FurthestTick() const;

    /// The label a callout shows for `event` ("catch +50", "rotation ×2", "free fall 6
    /// tiles", "wormhole").
    static const char* KindName(RunEvent::Kind kind);
    static std::string Label(const RunEvent& event);

private:
    std::vector<RunEvent> itsEvents;
    long itsFurthest = 0;
    // The run as the previous update left it.
    long itsLastUpdate = 0;
    TCoordLong itsCell;
    long itsCatches = 0;
    long itsBonus = 0;
    long itsFall = 0;
};
