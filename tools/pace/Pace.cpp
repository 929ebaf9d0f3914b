// Measures how fast the game rolls a run at normal speed, half speed and a quarter, and
// whether its sounds keep in step: the game itself (its window on the Qt backend, its mixer
// on SDL2_mixer), with the mixer wrapped so that every sound's start is noted. Run it under
// Xvfb with SDL_AUDIODRIVER=dummy or disk (scripts/slow-motion-pace.sh does).
//
// For each speed the arena is reset and rolled by the speed's own command (Roll, Half Speed,
// Quarter Speed) until the ball finishes; a poll every 2 ms notes when the run's update count
// changes, and each sound's start is noted with the update count and the time. Printed per
// speed: the run's updates over its seconds (first update to last), the ratio to the normal
// speed's rate, the steps' mean and largest interval, the sounds started, their rate and its
// ratio to the normal speed's, the sounds out of step (started at another update, or in
// another step of the run, than at the normal speed) and the largest lag from a sound's start
// to the end of the step it started in.
//
// usage: quorvin-pace ARENA.qva [SPEED...]   (speeds 1, 2 and 4; all three when none given)

#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include "platform/FileService.h"
#include "platform/PictureCodec.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/WaveMix.h"
#include "platform/WindowSystem.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"
#include "play/PlaySession.h"
#include "shell/CommandIds.h"
#include "shell/TGameDocument.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t, Clock::time_point from)
{
    return std::chrono::duration<double>(t - from).count();
}

/// The game's mixer with every sound's start noted: its time and the run's update count.
class NotingWaveMix : public WaveMixApi
{
public:
    explicit NotingWaveMix(WaveMixApi& real) : itsReal(real) {}

    struct Start
    {
        Clock::time_point at;
        long update = 0;
    };
    std::vector<Start> starts;
    /// The run's update count now; none until the game is up.
    std::function<long()> updates;

    HANDLE Init() override { return itsReal.Init(); }
    HANDLE ConfigureInit(const MIXCONFIG* config) override { return itsReal.ConfigureInit(config); }
    unsigned Activate(HANDLE session, int activate) override
    {
        return itsReal.Activate(session, activate);
    }
    unsigned OpenChannel(HANDLE session, int channel, std::uint32_t flags) override
    {
        return itsReal.OpenChannel(session, channel, flags);
    }
    unsigned CloseChannel(HANDLE session, int channel, std::uint32_t flags) override
    {
        return itsReal.CloseChannel(session, channel, flags);
    }
    LPMIXWAVE OpenWave(HANDLE session, const char* fileName, unsigned instance,
                       std::uint32_t flags) override
    {
        return itsReal.OpenWave(session, fileName, instance, flags);
    }
    unsigned FreeWave(HANDLE session, LPMIXWAVE wave) override
    {
        return itsReal.FreeWave(session, wave);
    }
    unsigned Play(const std::uint8_t* playParams) override
    {
        starts.push_back({Clock::now(), updates ? updates() : -1});
        return itsReal.Play(playParams);
    }
    unsigned FlushChannel(HANDLE session, int channel, std::uint32_t flags) override
    {
        return itsReal.FlushChannel(session, channel, flags);
    }
    unsigned CloseSession(HANDLE session) override { return itsReal.CloseSession(session); }
    void Pump() override { itsReal.Pump(); }
    unsigned GetInfo(WAVEMIXINFO* info) override { return itsReal.GetInfo(info); }

private:
    WaveMixApi& itsReal;
};

/// One run at one speed, as measured.
struct Measured
{
    int speed = 1;
    long firstUpdate = 0;
    long lastUpdate = 0;
    Clock::time_point first;
    Clock::time_point last;
    std::vector<double> steps; ///< seconds between changes of the update count
    /// Each change of the update count as the poll saw it: when, and the count then.
    std::vector<std::pair<Clock::time_point, long>> changes;
    std::vector<NotingWaveMix::Start> sounds;
    bool finished = false;

    double Rate() const
    {
        const double s = Seconds(last, first);
        return s > 0 ? double(lastUpdate - firstUpdate) / s : 0;
    }
    double RunSeconds() const { return Seconds(last, first); }
};

unsigned CommandOf(int speed)
{
    return speed == 2 ? CM_SLOW_HALF : speed == 4 ? CM_SLOW_QUARTER : CM_PLAY;
}

/// Drives the game: waits for its first paint, then rolls the arena at each speed in turn.
class Driver
{
public:
    Driver(QuorvinApp& app, NotingWaveMix& mixer, std::vector<int> speeds)
        : itsApp(app), itsMixer(mixer), itsSpeeds(std::move(speeds))
    {
    }

    void Painted() { itsPaintedAt = Clock::now(); }

    /// Called every 2 ms on the game's thread.
    void Poll()
    {
        const Clock::time_point now = Clock::now();
        TGameDocument* doc = Document();
        if (!doc || itsPaintedAt == Clock::time_point() || Seconds(now, itsPaintedAt) < 1.0)
            return;
        if (!itsMixer.updates)
            itsMixer.updates = [this]
            {
                TGameDocument* d = Document();
                return d ? d->Play().Result().updates : -1L;
            };
        if (!itsRolling)
        {
            if (itsNext >= itsSpeeds.size() || Seconds(now, itsEndedAt) < 0.5)
                return;
            itsApp.RouteCommand(CM_RESET);
            itsRun = Measured();
            itsRun.speed = itsSpeeds[itsNext++];
            itsSoundsBefore = itsMixer.starts.size();
            itsSeen = doc->Play().Result().updates;
            itsApp.RouteCommand(CommandOf(itsRun.speed));
            itsRolling = true;
            return;
        }
        const long updates = doc->Play().Result().updates;
        if (updates != itsSeen)
        {
            if (itsRun.firstUpdate == 0)
            {
                itsRun.firstUpdate = updates;
                itsRun.first = now;
            }
            else
                itsRun.steps.push_back(Seconds(now, itsRun.last));
            itsRun.lastUpdate = updates;
            itsRun.last = now;
            itsRun.changes.emplace_back(now, updates);
            itsSeen = updates;
        }
        if (itsRun.firstUpdate != 0 && !doc->Play().IsRunning())
        {
            itsRun.finished = doc->Play().Result().finished;
            itsRun.sounds.assign(itsMixer.starts.begin() + long(itsSoundsBefore),
                                 itsMixer.starts.end());
            itsDone.push_back(itsRun);
            itsRolling = false;
            itsEndedAt = now;
            if (itsNext >= itsSpeeds.size())
                GetWindowSystem().Quit(0);
        }
    }

    const std::vector<Measured>& Done() const { return itsDone; }

private:
    TGameDocument* Document()
    {
        TDocManager* docs = itsApp.GetDocManager();
        return docs ? dynamic_cast<TGameDocument*>(docs->GetCurrentDoc()) : nullptr;
    }

    QuorvinApp& itsApp;
    NotingWaveMix& itsMixer;
    std::vector<int> itsSpeeds;
    std::size_t itsNext = 0;
    bool itsRolling = false;
    Measured itsRun;
    long itsSeen = 0;
    std::size_t itsSoundsBefore = 0;
    Clock::time_point itsPaintedAt;
    Clock::time_point itsEndedAt;
    std::vector<Measured> itsDone;
};

void Report(const std::vector<Measured>& runs)
{
    const Measured* normal = nullptr;
    for (const Measured& m : runs)
        if (m.speed == 1)
            normal = &m;
    std::printf("speed  updates  seconds  updates/s  to normal  step mean/max ms  sounds  "
                "sounds/s  to normal  sounds out of step  largest lag ms\n");
    for (const Measured& m : runs)
    {
        double mean = 0;
        double longest = 0;
        for (double s : m.steps)
        {
            mean += s;
            longest = std::max(longest, s);
        }
        mean = m.steps.empty() ? 0 : mean / double(m.steps.size());
        // Sounds counted within the run: from its first update's tick to its last.
        const double seconds = m.RunSeconds();
        const double soundRate = seconds > 0 ? double(m.sounds.size()) / seconds : 0;
        // A sound is in step when it starts at the update it starts at at the normal speed
        // and in the same step of the run (the n-th time the update count moves on). The
        // poll runs on the game's thread, between steps, so the step a sound starts in is
        // the first change the poll sees after it; its lag is how much later the poll saw
        // that change (at most a poll's 2 ms and the rest of the step's work).
        auto stepOf = [](const Measured& run, const NotingWaveMix::Start& sound)
        {
            std::size_t s = 0;
            while (s < run.changes.size() && run.changes[s].first < sound.at)
                ++s;
            return s;
        };
        int off = 0;
        double lag = 0;
        for (std::size_t i = 0; i < m.sounds.size(); ++i)
        {
            const std::size_t step = stepOf(m, m.sounds[i]);
            if (normal &&
                (i >= normal->sounds.size() || normal->sounds[i].update != m.sounds[i].update ||
                 stepOf(*normal, normal->sounds[i]) != step))
                ++off;
            if (step < m.changes.size())
                lag = std::max(lag, Seconds(m.changes[step].first, m.sounds[i].at) * 1000);
        }
        if (normal && normal->sounds.size() > m.sounds.size())
            off += int(normal->sounds.size() - m.sounds.size());
        const double toNormal = normal && normal->Rate() > 0 ? m.Rate() / normal->Rate() : 0;
        const double normalSounds = normal && normal->RunSeconds() > 0
                                        ? double(normal->sounds.size()) / normal->RunSeconds()
                                        : 0;
        std::printf("%5d  %7ld  %7.2f  %9.2f  %9.3f  %7.1f/%-7.1f  %7zu  %8.2f  %9.3f  %19d  "
                    "%14.1f%s\n",
                    m.speed, m.lastUpdate - m.firstUpdate, seconds, m.Rate(), toNormal, mean * 1000,
                    longest * 1000, m.sounds.size(), soundRate,
                    normalSounds > 0 ? soundRate / normalSounds : 0, off, lag,
                    m.finished ? "" : "  (did not finish)");
    }
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: quorvin-pace ARENA.qva [SPEED...]\n");
        return 2;
    }
    std::vector<int> speeds;
    for (int i = 2; i < argc; ++i)
    {
        const int s = std::atoi(argv[i]);
        if (s != 1 && s != 2 && s != 4)
        {
            std::fprintf(stderr, "quorvin-pace: a speed is 1, 2 or 4, not %s\n", argv[i]);
            return 2;
        }
        speeds.push_back(s);
    }
    if (speeds.empty())
        speeds = {1, 2, 4};
    // The normal speed is what the others are compared with: it rolls first.
    std::stable_sort(speeds.begin(), speeds.end());

    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    int status = 0;
    std::vector<Measured> runs;
    {
        int qtArgc = 1;
        QtWindowSystem windows(qtArgc, argv);
        SdlWaveMix sdl;
        sdl.SetWaveDirectory(FileService::ExecutableFolder());
        NotingWaveMix mixer(sdl);
        SetWaveMix(&mixer);
        QuorvinApp app;
        app.SetStartupFile(argv[1]);
        Driver driver(app, mixer, speeds);
        windows.AfterFirstPaint([&driver] { driver.Painted(); });
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&driver] { driver.Poll(); });
        poll.start(2);
        status = app.Run();
        poll.stop();
        runs = driver.Done();
        SetWaveMix(nullptr);
    }
    SetPictureCodec(nullptr);
    Report(runs);
    if (runs.size() != speeds.size())
    {
        std::fprintf(stderr, "quorvin-pace: %zu of %zu runs measured\n", runs.size(),
                     speeds.size());
        return 1;
    }
    return status;
}
