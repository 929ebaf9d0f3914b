#include "play/RunTimeline.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "play/PlaySession.h"
#include "tiles/Tile.h"

long RunTimeline::TickOf(const PlaySession& session)
{
    return session.Result().updates / PlaySession::kNormalUpdatesPerTick;
}

long RunTimeline::Restore(PlaySession& session, long tick)
{
    // The reset places the ball by turning its last position into the start tile's frame
    // and setting the offsets there; a position outside the tile (a ball that left the
    // grid) moves it to a neighbour first, and the ball would start in the wrong cell. A
    // ball put in the middle of the start tile lies, reset, where a run from the file starts.
    if (Tile* start = session.Manager().GetStartTile())
    {
        Ball* ball = session.Manager().GetBall();
        ball->SetTile(start->ArenaPosition());
        ball->SetOffset(5000, 5000);
        ball->SetSpeed(0, 0);
    }
    session.Reset();
    if (tick <= 0 || !session.Manager().GetStartTile())
        return 0;
    QV_Sound* sound = session.Manager().GetSound();
    const int wasEnabled = sound ? sound->Enabled() : 0;
    if (sound)
        sound->Enable(0);
    session.Start();
    for (long t = 0; t < tick; ++t)
        if (session.Tick() || !session.IsRunning())
            break;
    session.Stop();
    if (sound)
        sound->Enable(wasEnabled);
    return TickOf(session);
}
