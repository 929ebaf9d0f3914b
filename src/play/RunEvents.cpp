#include "play/RunEvents.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/Translate.h"
#include "play/PlaySession.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>

namespace
{
long TickOfUpdate(long update)
{
    return (update + PlaySession::kNormalUpdatesPerTick - 1) / PlaySession::kNormalUpdatesPerTick;
}
} // namespace

int RunEvents::Observe(const PlaySession& session)
{
    ArenaManager& manager = session.Manager();
    const Stats& stats = *manager.GetStats();
    const Ball& ball = *manager.GetBall();
    // The statistics count the updates since the reset: one a ball update.
    const long update = stats.TimeValue();
    if (update <= 1 || update != itsLastUpdate + 1)
    {
        // A run from its reset (or one picked up part way): what came before is the reset's.
        Tile* start = manager.GetStartTile();
        itsCell = start ? start->ArenaPosition() : ball.Tile();
        itsCatches = 0;
        itsBonus = 0;
        itsFall = 0;
    }
    itsLastUpdate = update;
    const TCoordLong was = itsCell;
    const long catches = stats.CatchesValue();
    const long bonus = stats.BonusValue();
    const long fall = stats.CurrentFreeFallDistance();
    const long fallBefore = itsFall;
    const bool caught = catches > itsCatches;
    const long bonusGained = bonus - itsBonus;
    itsCell = ball.Tile();
    itsCatches = catches;
    itsBonus = bonus;
    itsFall = fall;
    if (update <= itsFurthest)
        return 0;
    itsFurthest = update;

    const std::size_t before = itsEvents.size();
    auto note = [&](RunEvent::Kind kind, long value)
    {
        RunEvent e;
        e.kind = kind;
        e.update = update;
        e.tick = TickOfUpdate(update);
        e.cell = ball.Tile();
        e.offsetX = long(std::clamp(ball.OffsetX(), -1e5, 1e5));
        e.offsetY = long(std::clamp(ball.OffsetY(), -1e5, 1e5));
        e.value = value;
        itsEvents.push_back(e);
    };
    // A fall ends when the ball is no longer falling, or when a new fall starts over at a
    // contact (its distance then begins again below where it was).
    if (fallBefore >= kShortestFall && (fall == 0 || fall < fallBefore))
        note(RunEvent::Kind::FreeFall, fallBefore / 10000);
    if (caught)
        note(RunEvent::Kind::Catch, bonusGained);
    // The finish adds its bonuses too, and only the finish sets the score; a bonus without
    // a catch before then is a tile turned again: the one the ball has just left, or the
    // one it is in.
    else if (bonusGained > 0 && stats.ScoreValue() == 0)
    {
        long turns = 0;
        for (TCoordLong cell : {was, itsCell})
            if (const Tile* t = manager.TileAt(cell.x, cell.y))
                turns = std::max(turns, t->RotationCount());
        note(RunEvent::Kind::Rotation, std::max(turns, 2L));
    }
    if (!(itsCell == was))
    {
        Tile* from = manager.TileAt(was.x, was.y);
        Tile* to = manager.TileAt(itsCell.x, itsCell.y);
        const bool neighbour = std::abs(itsCell.x - was.x) + std::abs(itsCell.y - was.y) == 1;
        if (from && to && from->Type() == kWormHoleTile && to->Type() == kWormHoleTile &&
            !neighbour)
            note(RunEvent::Kind::Wormhole, 0);
    }
    return int(itsEvents.size() - before);
}

void RunEvents::Clear()
{
    itsEvents.clear();
    itsFurthest = 0;
    itsLastUpdate = 0;
}

void RunEvents::ForgetAfter(long update)
{
    itsEvents.erase(std::remove_if(itsEvents.begin(), itsEvents.end(),
                                   [update](const RunEvent& e) { return e.update > update; }),
                    itsEvents.end());
    itsFurthest = std::min(itsFurthest, std::max(update, 0L));
}

long RunEvents::FurthestTick() const
{
    return TickOfUpdate(itsFurthest);
}

const char* RunEvents::KindName(RunEvent::Kind kind)
{
    switch (kind)
    {
    case RunEvent::Kind::Catch:
        return QV_TR_MARK("catch");
    case RunEvent::Kind::Rotation:
        return QV_TR_MARK("rotation");
    case RunEvent::Kind::Wormhole:
        return QV_TR_MARK("wormhole");
    case RunEvent::Kind::FreeFall:
        return QV_TR_MARK("free fall");
    }
    return "";
}

std::string RunEvents::Label(const RunEvent& event)
{
    const std::string value = std::to_string(event.value);
    switch (event.kind)
    {
    case RunEvent::Kind::Catch:
        return TrArgs("catch +%1", {value});
    case RunEvent::Kind::Rotation:
        return TrArgs("rotation \u00d7%1", {value});
    case RunEvent::Kind::FreeFall:
        return TrArgs(event.value == 1 ? QV_TR_MARK("free fall %1 tile")
                                       : QV_TR_MARK("free fall %1 tiles"),
                      {value});
    case RunEvent::Kind::Wormhole:
        break;
    }
    return Tr(KindName(event.kind));
}
