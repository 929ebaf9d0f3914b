#pragma once

#include <functional>
#include <string>
#include <string_view>

/// How a traced run goes.
struct RunTraceSettings
{
    /// Timer ticks at most (the run stops earlier when the ball drops into the finish).
    long ticks = 5000;
    /// Fast forward: 45 updates a tick instead of 3.
    bool fast = false;
    /// Every update, sound and message as it happens; without it only the closing END and
    /// STATS lines.
    bool trace = true;
    /// Above 0: the run goes to this tick, the tick it reached is kept (RunTimeline: the
    /// state there is the one a run from the reset reaches), a fresh session is restored
    /// to it and rolls on; only what comes after it is told, END and STATS as a whole run
    /// tells them.
    long fromTick = 0;
};

/// One arena rolled headless from its reset in a play session of its own, told as the lines
/// of quorvin-run's trace, in the order they happen:
///
///     U <n> <tileX> <tileY> <offX> <offY> <vX> <vY>   after update n (numbers as %.17g)
///     S <file> <channel>                              a sound is played
///     M <text>                                        a line for the statistics window
///     END ticks=<t> updates=<u> running=<0|1>
///     STATS distance=<d> speed=<s> time=<t> score=<s> bonus=<b> multiplier=<m> maxrot=<r>
///           catches=<c> maxfreefall=<f>
///
/// The run owns its arena, sound and statistics, so runs in different threads roll at once
/// and tell the same lines as one after the other.
class RunTrace
{
public:
    /// Receives each line, with its LF, as it happens.
    using Sink = std::function<void(std::string_view line)>;

    /// The exit status of quorvin-run for a run: the ball reached the finish tile, the ticks
    /// ran out first, or the arena was refused (then nothing is told).
    static constexpr int kFinished = 0;
    static constexpr int kNotFinished = 1;
    static constexpr int kRefused = 2;

    /// Rolls the arena file text `arena` as `settings` say, telling `out` the lines of its
    /// trace. Returns kFinished or kNotFinished, or kRefused with the reason in `whyNot`.
    static int Roll(std::string_view arena, const RunTraceSettings& settings, const Sink& out,
                    std::string& whyNot);
    /// What Roll returns when a session restored to the tick kept is not where the run was
    /// there (a fault of the program, told in `whyNot`).
    static constexpr int kRestoreDiffers = 8;
    /// The same run's lines as one text; `status` receives what Roll returns (a refused
    /// arena gives an empty text).
    static std::string Text(std::string_view arena, const RunTraceSettings& settings, int& status);

private:
    class Host;
};
