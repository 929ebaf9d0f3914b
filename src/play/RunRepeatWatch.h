#pragma once

#include <cstdint>
#include <vector>

class ArenaManager;
class StartTile;
class TroughTile;

/// Watches a run, update by update, for its whole state coming back exactly. A run whose
/// state repeats goes round the same updates for ever, so it never reaches the finish: the
/// solver stops it there with the answer it would have had at the tick limit.
///
/// The state is what decides where the ball goes next: the ball (tile, offsets and speeds,
/// with the stored copies, compared bit for bit so that −0 is not 0), each trough's current
/// orientation and whether it holds the ball, and the start tile's launch. Nothing else in
/// the arena changes what an update does: the other tiles' timers only animate pictures,
/// the gravity tiles and the wormhole sequence are fixed for the run, and the statistics
/// and sounds decide the score, never the ball.
///
/// Brent's method: the state is kept at updates 1, 2, 4, 8, … and every update is compared
/// with the one kept, the ball first; a run that enters a cycle of λ updates at update μ is
/// seen by about update 2·max(μ, λ) + λ, at a cost of a few comparisons an update. A ball
/// that comes to rest (lying still or rocking by a fraction of an offset unit) is seen
/// sooner: while it moves less than kStillSpeed an update its state is kept as well, for
/// kStillWindow updates at a time, so that a rest is seen within a few updates of its start
/// instead of at the next power of two.
class RunRepeatWatch
{
public:
    /// Watches the arena of `manager` (not owned), whose tiles must stay in place while the
    /// watch is used; the run starts from the reset.
    explicit RunRepeatWatch(const ArenaManager& manager);

    /// Looks at the state after an update; true once the state is one seen before.
    bool Update();
    /// Starts over, as for a new run of the same arena.
    void Forget();
    /// After Update answered true: the updates after which the state comes back (1 for a
    /// ball lying still).
    long Period() const { return itsPeriod; }

private:
    static constexpr int kBallWords = 12;
    /// A ball slower than this on both axes may be coming to rest.
    static constexpr double kStillSpeed = 2.0;
    /// Updates a state kept for a rest is compared with the following ones: rocking in place
    /// repeats within a few.
    static constexpr long kStillWindow = 16;
    /// A state kept, and the update it was kept after.
    struct Kept
    {
        std::uint64_t ball[kBallWords] = {};
        std::vector<std::int16_t> tiles;
        long at = 0;
    };
    void TakeBall(std::uint64_t (&into)[kBallWords]) const;
    void TakeTiles(std::vector<std::int16_t>& into) const;
    void Keep(Kept& kept);
    /// Whether the state now is `kept`.
    bool Same(const Kept& kept);

    const ArenaManager& itsManager;
    std::vector<TroughTile*> itsTroughs;
    StartTile* pItsStart = nullptr;
    Kept itsBrent;
    Kept itsStill;
    bool itsStillKept = false;
    std::vector<std::int16_t> itsTiles;
    long itsUpdates = 0;
    long itsNextKeep = 1;
    long itsPeriod = 0;
};
