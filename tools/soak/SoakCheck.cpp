#include "SoakCheck.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"

#include <cmath>
#include <cstdio>

std::string SoakCheck::AfterUpdate(const ArenaManager& manager, bool walled, long run)
{
    const Ball& ball = *manager.GetBall();
    const double ballValues[] = {ball.SpeedX(),      ball.SpeedY(),     ball.OffsetX(),
                                 ball.OffsetY(),     ball.OldSpeed().x, ball.OldSpeed().y,
                                 ball.OldOffset().x, ball.OldOffset().y};
    for (double v : ballValues)
        if (!std::isfinite(v))
            return "a speed or offset of the ball is not finite";
    if (std::fabs(ball.SpeedX()) > Ball::kSpeedLimit ||
        std::fabs(ball.SpeedY()) > Ball::kSpeedLimit)
        return "a speed is beyond the ball's limit";
    const Stats& stats = *manager.GetStats();
    // The distance is a whole number of offset units, always finite; the score is a real.
    if (!std::isfinite(stats.ScoreValue()))
        return "the score is not finite";

    const Arena& arena = *manager.GetArena();
    const TCoordLong at = ball.Tile();
    const bool onGrid = at.x >= 0 && at.y >= 0 && at.x < arena.Width() && at.y < arena.Height();
    if (!onGrid)
    {
        // Without a wall the ball may roll off the grid; a wall of blocks keeps it in.
        if (!walled)
            return {};
        char text[160];
        std::snprintf(
            text, sizeof text,
            "the ball has left a walled grid of %d x %d: tile (%d, %d), offsets %.1f %.1f",
            arena.Width(), arena.Height(), at.x, at.y, ball.OffsetX(), ball.OffsetY());
        return text;
    }
    NoteExcursion(manager, run);
    return {};
}

void SoakCheck::NoteExcursion(const ArenaManager& manager, long run)
{
    const Ball& ball = *manager.GetBall();
    const TCoordLong at = ball.Tile();
    // Past the left or top edge the tile stays 0 for a while and the offset goes negative:
    // the ball is leaving the grid, not straying inside it.
    if ((at.x == 0 && ball.OffsetX() < 0) || (at.y == 0 && ball.OffsetY() < 0))
        return;
    // Wall bounces and troughs handing the ball to each other may leave an offset outside
    // 0–10000 until a later move puts the ball in the tile it lies in.
    for (double offset : {ball.OffsetX(), ball.OffsetY()})
    {
        const double outside = offset < 0 ? -offset : offset > 10000 ? offset - 10000 : 0;
        if (outside <= itsExcursionUnits)
            continue;
        const TCoordLong old = ball.OldTile();
        Tile* tile = manager.GetArena()->GetTile(at.x, at.y);
        char text[320];
        std::snprintf(
            text, sizeof text,
            "run %ld, tile (%d, %d) type %d orientation %d, offsets %.1f %.1f, speeds "
            "%.1f %.1f; before the update tile (%d, %d), offsets %.1f %.1f, speeds %.1f %.1f",
            run, at.x, at.y, tile ? tile->Type() : 0, tile ? tile->CurrentOrientation() : 0,
            ball.OffsetX(), ball.OffsetY(), ball.SpeedX(), ball.SpeedY(), old.x, old.y,
            ball.OldOffset().x, ball.OldOffset().y, ball.OldSpeed().x, ball.OldSpeed().y);
        itsExcursionUnits = outside;
        itsExcursionWhere = text;
    }
}
