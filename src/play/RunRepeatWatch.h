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
/// seen by about update 2·max(μ, λ) + λ, at a cost of a few comparisons an update.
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
    long Period() const { return itsUpdates - itsKeptAt; }

private:
    static constexpr int kBallWords = 12;
    void TakeBall(std::uint64_t (&into)[kBallWords]) const;
    void TakeTiles(std::vector<std::int16_t>& into) const;

    const ArenaManager& itsManager;
    std::vector<TroughTile*> itsTroughs;
    StartTile* pItsStart = nullptr;
    std::uint64_t itsKeptBall[kBallWords] = {};
    std::vector<std::int16_t> itsKeptTiles;
    std::vector<std::int16_t> itsTiles;
    long itsUpdates = 0;
    long itsKeptAt = 0;
    long itsNextKeep = 1;
};
