#include "export/RunRecorder.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaHost.h"
#include "arena/ArenaManager.h"
#include "arena/BallTrail.h"
#include "arena/HeadlessHost.h"
#include "export/RestRule.h"
#include "export/ScoreBanner.h"
#include "media/QV_Sound.h"
#include "platform/AnimationWriter.h"
#include "platform/Assert.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <sstream>

/// What the recorded arena asks of its owner: no statistics window, no tile bar, no frame;
/// only the trails switch means something.
class RunRecorder::Host : public HeadlessHost
{
public:
    explicit Host(bool trails) : itsTrails(trails) {}
    bool TrailsOn() override { return itsTrails; }

private:
    bool itsTrails;
};

namespace
{
/// The finish tile's pixels, or an empty rectangle when the arena has none.
TRect FinishRect(ArenaManager& manager)
{
    Arena& arena = *manager.GetArena();
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
            if (Tile* t = arena.GetTile(x, y); t && t->Type() == kFinishTile)
                return t->PixelRect();
    return {};
}
} // namespace

RunRecorder::RunRecorder(const RecordSettings& settings)
    : itsSettings(settings), itsSound(std::make_unique<QV_Sound>(QV_Sound::Silent{})),
      itsHost(std::make_unique<Host>(settings.trails))
{
    QV_ASSERT(settings.every >= 1 && settings.ticks >= 0 && settings.size.cx > 0 &&
                  settings.size.cy > 0,
              "RECORDER");
}

RunRecorder::~RunRecorder() = default;

std::unique_ptr<ArenaManager> RunRecorder::NewArena(bool withHost, std::string& whyNot)
{
    auto manager =
        std::make_unique<ArenaManager>(13, 9, itsSound.get(), withHost ? itsHost.get() : nullptr);
    std::istringstream in(itsArenaFile);
    std::string notes;
    if (!ArenaFile::Read(in, *manager, notes, whyNot))
        return nullptr;
    return manager;
}

bool RunRecorder::Load(std::string_view arenaFile, std::string& whyNot)
{
    itsArenaFile.assign(arenaFile);
    itsManager = NewArena(true, whyNot);
    itsLastTick = -1;
    return itsManager != nullptr;
}

void RunRecorder::Start(ArenaManager& manager) const
{
    if (itsSettings.fast)
        manager.FastForward();
    else
        manager.Start();
}

int RunRecorder::FrameCount()
{
    QV_ASSERT(itsManager, "RECORDER");
    if (itsLastTick < 0)
    {
        std::string whyNot;
        std::unique_ptr<ArenaManager> copy = NewArena(false, whyNot);
        QV_ASSERT(copy, "RECORDER");
        // Nothing is drawn: only the tick the run ends on is wanted.
        Start(*copy);
        long ticks = 0;
        itsEndedAtRest = false;
        if (itsSettings.rest)
            itsSettings.rest->Forget();
        while (ticks < itsSettings.ticks)
        {
            copy->Step();
            ++ticks;
            if (!copy->IsRunning())
                break;
            if (itsSettings.rest && itsSettings.rest->Tick(*copy))
            {
                itsEndedAtRest = true;
                break;
            }
        }
        itsLastTick = ticks;
    }
    const long every = itsSettings.every;
    return int(1 + itsLastTick / every + (itsLastTick % every != 0 ? 1 : 0));
}

bool RunRecorder::Record(AnimationWriter& writer, const std::function<void(int, int)>& progress,
                         const std::atomic<bool>* cancel, std::string& whyNot)
{
    const int frames = FrameCount();
    const long last = itsLastTick;
    const long every = itsSettings.every;
    ArenaManager& manager = *itsManager;
    // Trails are drawn as the window's document draws them: the ball at every update.
    BallTrail trail;
    manager.onUpdate = [this, &trail, &manager]
    {
        ++itsUpdates;
        if (itsSettings.trails)
            trail.Note(manager);
    };

    // The first frame is the arena as the view paints it after a reset.
    const TSize size = itsSettings.size;
    manager.SetLayout(itsSettings.squareTiles ? ArenaManager::Layout::Square
                                              : ArenaManager::Layout::Stretch);
    manager.SetArenaPixelSize(size);
    TBitmap surface(size);
    TDC dc(surface);
    TRect all(0, 0, size.cx, size.cy);
    manager.Paint(dc, 1, all);

    int done = 0;
    auto addFrame = [&](long tick)
    {
        bool added;
        if (tick == last)
        {
            // The view's timer goes on after the ball has dropped in: one more tick lets the
            // tiles show it (the finish tile lights up). A run that ran out of ticks is
            // still going and is not advanced.
            if (!manager.IsRunning())
                manager.Timer(dc);
            TBitmap held = surface;
            ScoreBanner::Draw(held, manager.GetStats()->Score(), FinishRect(manager));
            added = writer.AddFrame(held, kHoldMs, whyNot);
        }
        else
            added = writer.AddFrame(surface, int((std::min(tick + every, last) - tick) * kTickMs),
                                    whyNot);
        if (!added)
            return false;
        ++done;
        if (progress)
            progress(done, frames);
        return true;
    };
    auto cancelled = [&]
    {
        if (!cancel || !cancel->load())
            return false;
        itsCancelled = true;
        whyNot = "cancelled";
        return true;
    };

    if (cancelled() || !addFrame(0))
        return false;
    Start(manager);
    while (itsTicks < last)
    {
        if (cancelled())
            return false;
        trail.Clear();
        manager.Timer(dc);
        if (itsSettings.trails)
            trail.Draw(manager, dc);
        ++itsTicks;
        if (itsTicks % every == 0 || itsTicks == last)
            if (!addFrame(itsTicks))
                return false;
        // The same arena rolled the same way ends on the same tick.
        QV_ASSERT(manager.IsRunning() == (itsTicks < last) || itsTicks == itsSettings.ticks ||
                      (itsEndedAtRest && itsTicks == last),
                  "RECORDER");
    }
    QV_ASSERT(done == frames, "RECORDER");
    return true;
}
