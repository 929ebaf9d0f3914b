/*
 * Rolls an arena in a session of its own and records it at two rates: the update hook adds the
 * ball's place after each update, and the tick loop adds one score a tick. The later queries read
 * only these lists, and FirstParting compares the places of two rolls.
 */
#include "play/RunPath.h"

#include "arena/ArenaManager.h"
#include "arena/HeadlessHost.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "play/PlaySession.h"
#include "scoring/Stats.h"

#include <algorithm>

namespace
{
long long RunningScore(const Stats& s)
{
    return (long long)s.BonusValue() * s.MultiplierValue();
}
} // namespace

bool RunPath::Roll(std::string_view arena, long tickLimit, RunPath& path, std::string& whyNot,
                   const std::atomic<bool>* cancel)
{
    // A refused arena thus leaves an empty path, not the caller's earlier one.
    path = RunPath();
    HeadlessHost host;
    PlaySession session(nullptr, &host);
    if (!session.Load(arena, whyNot))
        return false;
    ArenaManager& manager = session.Manager();
    manager.GetSound()->Enable(0);
    const long limit = tickLimit > 0 ? std::min(tickLimit, kMostTicks) : kMostTicks;
    const Ball& ball = *manager.GetBall();
    const Stats& stats = *manager.GetStats();
    RunEvents events;
    // Room for three places a tick, capped at 4000 ticks so that a long limit does not claim its
    // full memory up front.
    path.itsPlaces.reserve(std::size_t(std::min(limit, 4000L)) * 3);
    path.itsScores.reserve(std::size_t(std::min(limit, 4000L)) + 1);
    // The reset's score takes index 0, so index t is the score after t ticks.
    path.itsScores.push_back(0);
    session.onUpdate = [&]
    {
        path.itsPlaces.push_back({ball.Tile(), ball.OffsetX(), ball.OffsetY()});
        events.Observe(session);
    };
    session.Start();
    for (long t = 0; t < limit; ++t)
    {
        if (cancel && cancel->load(std::memory_order_relaxed))
        {
            path = RunPath();
            whyNot = "cancelled";
            return false;
        }
        const bool ended = session.Tick();
        path.itsScores.push_back(session.Ended() ? (long long)stats.ScoreValue()
                                                 : RunningScore(stats));
        // A ball that has stopped ends the roll too, even when Tick reports no end.
        if (ended || !session.IsRunning())
            break;
    }
    path.itsFinished = session.Result().finished;
    path.itsFinalScore = path.itsScores.back();
    path.itsEvents = events.Events();
    path.itsPlaces.shrink_to_fit();
    path.itsScores.shrink_to_fit();
    return true;
}

long RunPath::Ticks() const
{
    return long(itsScores.size()) - 1;
}

long long RunPath::ScoreAt(long tick) const
{
    // Ticks() is -1 for an empty path, so this test must come before the index. With 301 scores,
    // ScoreAt(500) reads index 300.
    if (itsScores.empty() || tick <= 0)
        return 0;
    return itsScores[std::size_t(std::min(tick, Ticks()))];
}

std::size_t RunPath::Bytes() const
{
    return itsPlaces.capacity() * sizeof(Place) + itsScores.capacity() * sizeof(long long) +
           itsEvents.capacity() * sizeof(RunEvent) + sizeof(*this);
}

std::optional<RunPath::Parting> RunPath::FirstParting(const RunPath& a, const RunPath& b)
{
    const std::size_t n = std::max(a.itsPlaces.size(), b.itsPlaces.size());
    if (n == 0)
        return std::nullopt;
    // Past its end a run lends its last place; an empty path counts as standing at a default
    // Place.
    auto at = [](const RunPath& p, std::size_t i)
    { return p.itsPlaces.empty() ? Place{} : p.itsPlaces[std::min(i, p.itsPlaces.size() - 1)]; };
    for (std::size_t i = 0; i < n; ++i)
    {
        const Place pa = at(a, i);
        const Place pb = at(b, i);
        if (!(pa == pb))
        {
            Parting p;
            p.update = long(i) + 1;
            // Rounds up: update 3 gives tick 1, update 4 gives (4 + 2) / 3 = 2.
            p.tick = (p.update + PlaySession::kNormalUpdatesPerTick - 1) /
                     PlaySession::kNormalUpdatesPerTick;
            p.cell = pa.cell;
            p.otherCell = pb.cell;
            return p;
        }
    }
    return std::nullopt;
}
