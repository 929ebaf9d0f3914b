#include "play/RunTrace.h"

#include "arena/ArenaHost.h"
#include "arena/ArenaManager.h"
#include "arena/HeadlessHost.h"
#include "ball/Ball.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "play/PlaySession.h"
#include "play/RunTimeline.h"
#include "scoring/Stats.h"
#include "scoring/StatsView.h"

#include <cstdio>

/// What the traced arena asks of its owner: a statistics window whose message lines go to
/// the trace, and nothing else.
class RunTrace::Host : public HeadlessHost, public StatsView
{
public:
    /// Message lines go to `out` as "M <text>" when `trace`.
    Host(const Sink& out, bool trace) : itsOut(out), itsTrace(trace) {}
    /// While quiet (a tick being restored), nothing is told.
    bool quiet = false;

    // ArenaHost
    StatsView* GetStatsView() override { return this; }

    // StatsView
    void SetStats(Stats*) override {}
    void Update() override {}
    void ClearMessages() override {}
    void PostMessage(const char* text) override
    {
        if (!itsTrace || quiet)
            return;
        std::string line = "M ";
        line += text;
        line += '\n';
        itsOut(line);
    }
    bool ShowsMessages() const override { return itsTrace; }

private:
    const Sink& itsOut;
    bool itsTrace;
};

namespace
{
/// The ball and the figures, exactly, to compare two sessions.
std::string StateOf(const PlaySession& session)
{
    const Ball& b = *session.Manager().GetBall();
    const Stats& s = *session.Manager().GetStats();
    char line[400];
    std::snprintf(
        line, sizeof line, "%ld %d %d %.17g %.17g %.17g %.17g %lld %ld %lld %ld %ld %ld %ld %ld %d",
        session.Result().updates, b.Tile().x, b.Tile().y, b.OffsetX(), b.OffsetY(), b.SpeedX(),
        b.SpeedY(), (long long)s.DistanceValue(), s.TimeValue(), (long long)s.ScoreValue(),
        s.BonusValue(), s.MultiplierValue(), s.MaxRotationsValue(), s.CatchesValue(),
        s.MaxFreeFallValue(), session.IsRunning() ? 1 : 0);
    return line;
}

/// printf into a line for `out`.
template <typename... Args> void Tell(const RunTrace::Sink& out, const char* format, Args... args)
{
    char line[512];
    const int n = std::snprintf(line, sizeof line, format, args...);
    if (n < 0)
        return;
    if (std::size_t(n) < sizeof line)
    {
        out(std::string_view(line, std::size_t(n)));
        return;
    }
    std::string longer(std::size_t(n) + 1, '\0');
    std::snprintf(longer.data(), longer.size(), format, args...);
    longer.resize(std::size_t(n));
    out(longer);
}
} // namespace

int RunTrace::Roll(std::string_view arena, const RunTraceSettings& settings, const Sink& out,
                   std::string& whyNot)
{
    Host host(out, settings.trace);
    PlaySession session(nullptr, &host);
    if (!session.Load(arena, whyNot))
        return kRefused;
    ArenaManager& manager = session.Manager();
    // The session's own sound: every play is told, none is heard.
    QV_Sound& sound = *manager.GetSound();
    sound.Enable(1);
    long updates = 0;
    if (settings.trace)
    {
        sound.onPlay = [&out, &host](const char* file, int channel)
        {
            if (!host.quiet)
                Tell(out, "S %s %d\n", file, channel);
        };
        const Ball& ball = *manager.GetBall();
        session.onUpdate = [&out, &ball, &updates, &host]
        {
            ++updates;
            if (!host.quiet)
                Tell(out, "U %ld %d %d %.17g %.17g %.17g %.17g\n", updates, ball.Tile().x,
                     ball.Tile().y, ball.OffsetX(), ball.OffsetY(), ball.SpeedX(), ball.SpeedY());
        };
    }

    long ticks = 0;
    bool running = true;
    if (settings.fromTick > 0)
    {
        // The run to the tick, untold: where it stands there is what is kept.
        HeadlessHost silent;
        PlaySession first(nullptr, &silent);
        first.Load(arena, whyNot);
        settings.fast ? first.FastForward() : first.Start();
        while (ticks < std::min(settings.fromTick, settings.ticks))
        {
            first.Tick();
            ++ticks;
            if (!first.IsRunning())
                break;
        }
        running = first.IsRunning();
        // A fast-forward tick rolls fifteen of the normal speed. A run that ended rolled its
        // last tick on past the end (a fast tick does): the tick before is restored, and
        // that last tick rolled again as it was.
        const long stride = settings.fast ? 15 : 1;
        const long kept = (running ? ticks : ticks - 1) * stride;
        host.quiet = true;
        RunTimeline::Restore(session, kept);
        if (!running)
        {
            settings.fast ? session.FastForward() : session.Start();
            session.Tick();
            session.Stop();
        }
        host.quiet = false;
        updates = session.Result().updates;
        first.Stop();
        const std::string there = StateOf(first);
        const std::string restored = StateOf(session);
        if (there != restored)
        {
            whyNot = "the session restored to tick " + std::to_string(ticks) + " is at \"" +
                     restored + "\", the run was at \"" + there + "\"";
            return kRestoreDiffers;
        }
    }

    if (running)
        settings.fast ? session.FastForward() : session.Start();
    while (running && ticks < settings.ticks)
    {
        session.Tick();
        ++ticks;
        if (!session.IsRunning())
            break;
    }

    const Stats& s = *manager.GetStats();
    Tell(out, "END ticks=%ld updates=%ld running=%d\n", ticks, session.Result().updates,
         session.IsRunning() ? 1 : 0);
    Tell(out,
         "STATS distance=%lld speed=%ld time=%ld score=%lld bonus=%ld multiplier=%ld "
         "maxrot=%ld catches=%ld maxfreefall=%ld\n",
         (long long)s.DistanceValue(), s.CurrentSpeedValue(), s.TimeValue(),
         (long long)s.ScoreValue(), s.BonusValue(), s.MultiplierValue(), s.MaxRotationsValue(),
         s.CatchesValue(), s.MaxFreeFallValue());
    return ChallengeCheck::Finished(manager) ? kFinished : kNotFinished;
}

std::string RunTrace::Text(std::string_view arena, const RunTraceSettings& settings, int& status)
{
    std::string text;
    std::string whyNot;
    status = Roll(
        arena, settings, [&text](std::string_view line) { text += line; }, whyNot);
    return text;
}
