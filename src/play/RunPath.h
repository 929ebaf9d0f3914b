#pragma once

#include "ball/TCoordLong.h"
#include "play/RunEvents.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where a run's ball was after each of its updates, and its score tick by tick: a run
/// rolled headless from an arena's text at the normal speed, to be drawn faintly beside
/// another run (the best run's ghost, the run before an edit) and compared with it. Only the
/// arena's text is needed to make it again: a run is the same every time.
class RunPath
{
public:
    /// The ball after one update: its cell and its offsets, exactly.
    struct Place
    {
        TCoordLong cell;
        double offsetX = 0;
        double offsetY = 0;
        bool operator==(const Place&) const = default;
    };
    /// Where two runs part: the first update (and its tick) after which their balls are not
    /// in the same place, and the cell each is in then (a run that has ended stays where it
    /// ended).
    struct Parting
    {
        long update = 0;
        long tick = 0;
        TCoordLong cell;      ///< the first run's
        TCoordLong otherCell; ///< the second run's
    };

    /// Ticks a path is rolled to at most, unless asked for fewer: 20 minutes of play.
    static constexpr long kMostTicks = 21818;

    /// Rolls the arena file text `arena` from its reset at the normal speed, silently, until
    /// the run ends or `tickLimit` ticks have passed (at most kMostTicks; 0 or less: that
    /// many). Stops early, with false and `whyNot` "cancelled", when `cancel` becomes true;
    /// false with the reason when the arena is refused. Thread-safe: each roll has its own
    /// session.
    static bool Roll(std::string_view arena, long tickLimit, RunPath& path, std::string& whyNot,
                     const std::atomic<bool>* cancel = nullptr);

    /// The places, one an update: Places()[u - 1] is where the ball was after update u.
    const std::vector<Place>& Places() const { return itsPlaces; }
    /// Updates and ticks at the normal speed that the run rolled.
    long Updates() const { return long(itsPlaces.size()); }
    long Ticks() const;
    /// The score the run had after `tick` ticks: its bonus times its multiplier until it
    /// ends, then its final score (the run's last for ticks past its end).
    long long ScoreAt(long tick) const;
    bool Finished() const { return itsFinished; }
    long long FinalScore() const { return itsFinalScore; }
    const std::vector<RunEvent>& Events() const { return itsEvents; }
    /// Bytes the path holds.
    std::size_t Bytes() const;
    bool Empty() const { return itsPlaces.empty(); }

    /// Where `a` and `b` part, comparing update by update up to the longer of the two (a
    /// shorter run stays where it ended); none when they are the same run.
    static std::optional<Parting> FirstParting(const RunPath& a, const RunPath& b);

private:
    std::vector<Place> itsPlaces;
    /// The score after each tick (index 0: the reset).
    std::vector<long long> itsScores;
    std::vector<RunEvent> itsEvents;
    bool itsFinished = false;
    long long itsFinalScore = 0;
};
