// The repeat watch on its own: a ball lying still is a repeat at once, and a trough's
// orientation and hold are part of the state that must come back.

#include "play/RunRepeatWatch.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "play/PlaySession.h"
#include "tiles/Tile.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/// Rolls a new 13 × 9 arena (its ball drops from the start tile onto the floor) with a
/// straight trough far from the ball, turned by `turn` after each update; the updates until
/// the watch sees a repeat and its period, or 0 when none came in `limit` updates.
std::pair<long, long> RollUntilRepeat(const std::function<void(Tile&)>& turn, long limit = 20000)
{
    PlaySession session;
    session.NewArena(13, 9);
    std::string why;
    EXPECT_TRUE(session.PlaceTile({1, 1}, kStraightTile, false, "Place", why)) << why;
    Tile& trough = *session.Manager().GetArena()->GetTile(1, 1);
    session.Reset();
    RunRepeatWatch watch(session.Manager());
    long updates = 0;
    long found = 0;
    session.onUpdate = [&]
    {
        ++updates;
        turn(trough);
        if (!found && watch.Update())
            found = updates;
    };
    session.Start();
    while (!found && updates < limit)
        session.Tick();
    session.onUpdate = nullptr;
    return {found, found ? watch.Period() : 0};
}

TEST(RunRepeatWatchTest, ABallAtRestRepeatsAndATurningTroughIsPartOfTheState)
{
    const auto [still, stillPeriod] = RollUntilRepeat([](Tile&) {});
    ASSERT_GT(still, 0) << "the ball never came to rest";
    EXPECT_LE(stillPeriod, 2);

    // The trough turns a quarter every update: the state comes back only when it has
    // turned all the way round, after 4 updates, though the ball lies still.
    const auto [turning, turningPeriod] =
        RollUntilRepeat([](Tile& t) { t.CurrentOrientation((t.CurrentOrientation() + 1) % 4); });
    ASSERT_GT(turning, 0);
    EXPECT_EQ(turningPeriod % 4, 0) << "a turned trough was taken for the same state";

    // It also takes or lets go of the ball each time it has turned all the way round: the
    // state comes back after 8 updates, not 4.
    const auto [holding, holdingPeriod] = RollUntilRepeat(
        [](Tile& t)
        {
            auto& trough = static_cast<TroughTile&>(t);
            if (trough.CurrentOrientation() == 3)
                trough.BallInTrough(trough.BallInTrough() ? 0 : 1);
            trough.CurrentOrientation((trough.CurrentOrientation() + 1) % 4);
        });
    ASSERT_GT(holding, 0);
    EXPECT_EQ(holdingPeriod % 8, 0) << "a trough's hold was left out of the state";
}
} // namespace
