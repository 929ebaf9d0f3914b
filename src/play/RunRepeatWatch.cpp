/*
 * Detects when a run's state comes back exactly, by comparing the state after an update with one
 * or two states kept earlier. The state is read afresh from the manager: twelve words for the ball
 * and a short list for the troughs and the start tile. Update must run once after each update of
 * the arena, since the count it keeps gives both the keeping points and the period. Forget must
 * come before another run, or its states would be compared with the last run's.
 */
#include "play/RunRepeatWatch.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "tiles/StartTile.h"
#include "tiles/TroughTile.h"

#include <algorithm>
#include <bit>
#include <cmath>

RunRepeatWatch::RunRepeatWatch(const ArenaManager& manager) : itsManager(manager)
{
    const Arena& arena = *manager.GetArena();
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
        {
            Tile* t = arena.GetTile(x, y);
            // Most cells are empty or blocks, which keep no state: no cast for them.
            if (!t || t->Type() == kEmptyTile || t->Type() == kBlockTile)
                continue;
            if (auto* trough = dynamic_cast<TroughTile*>(t))
                itsTroughs.push_back(trough);
            else if (auto* start = dynamic_cast<StartTile*>(t))
                pItsStart = start;
        }
    // Comes last because it keeps the first state, which needs the troughs and the start tile
    // already found.
    Forget();
}

void RunRepeatWatch::Forget()
{
    itsUpdates = 0;
    itsNextKeep = 1;
    itsPeriod = 0;
    itsStillKept = false;
    Keep(itsBrent);
}

void RunRepeatWatch::Keep(Kept& kept)
{
    TakeBall(kept.ball);
    TakeTiles(kept.tiles);
    kept.at = itsUpdates;
}

bool RunRepeatWatch::Same(const Kept& kept)
{
    // The offsets tell almost every two states apart: the rest is looked at only when they
    // are the same.
    const Ball& b = *itsManager.GetBall();
    if (std::bit_cast<std::uint64_t>(b.OffsetX()) != kept.ball[0] ||
        std::bit_cast<std::uint64_t>(b.OffsetY()) != kept.ball[1])
        return false;
    std::uint64_t now[kBallWords];
    TakeBall(now);
    if (!std::equal(now, now + kBallWords, kept.ball))
        return false;
    TakeTiles(itsTiles);
    return itsTiles == kept.tiles;
}

void RunRepeatWatch::TakeBall(std::uint64_t (&into)[kBallWords]) const
{
    const Ball& b = *itsManager.GetBall();
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // The casts to 32 bits stop a negative y from spreading its sign over x: (1, -1) becomes
    // 0x00000001FFFFFFFF.
    auto pair = [](TCoordLong t)
    { return (std::uint64_t(std::uint32_t(t.x)) << 32) | std::uint32_t(t.y); };
    into[0] = bits(b.OffsetX());
    into[1] = bits(b.OffsetY());
    into[2] = bits(b.SpeedX());
    into[3] = bits(b.SpeedY());
    into[4] = pair(b.Tile());
    into[5] = bits(b.OldOffset().x);
    into[6] = bits(b.OldOffset().y);
    into[7] = bits(b.OldSpeed().x);
    into[8] = bits(b.OldSpeed().y);
    into[9] = pair(b.OldTile());
    into[10] = itsManager.IsRunning() ? 1 : 0;
    into[11] = std::uint64_t(itsManager.UpdatesPerTick());
}

void RunRepeatWatch::TakeTiles(std::vector<std::int16_t>& into) const
{
    into.clear();
    for (TroughTile* t : itsTroughs)
    {
        into.push_back(std::int16_t(t->CurrentOrientation()));
        into.push_back(std::int16_t(t->BallInTrough()));
    }
    if (pItsStart)
    {
        into.push_back(pItsStart->Launched() ? 1 : 0);
        into.push_back(std::int16_t(pItsStart->LaunchDelay()));
    }
}

bool RunRepeatWatch::Update()
{
    ++itsUpdates;
    // Comparing comes before keeping, or an update would match itself with a period of 0. With a
    // fast ball and a cycle of 3 entered at update 5, the state kept at 8 matches at 11, and the
    // period is 3.
    for (const Kept* kept : {&itsBrent, itsStillKept ? &itsStill : nullptr})
        if (kept && Same(*kept))
        {
            itsPeriod = itsUpdates - kept->at;
            return true;
        }
    if (itsUpdates == itsNextKeep)
    {
        Keep(itsBrent);
        itsNextKeep *= 2;
    }
    const Ball& b = *itsManager.GetBall();
    if (std::fabs(b.SpeedX()) < kStillSpeed && std::fabs(b.SpeedY()) < kStillSpeed)
    {
        if (!itsStillKept || itsUpdates - itsStill.at >= kStillWindow)
        {
            Keep(itsStill);
            itsStillKept = true;
        }
    }
    return false;
}
