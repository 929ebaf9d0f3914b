// Play sessions are re-entrant: random arenas rolled in eight threads at once tell, byte for
// byte, the traces they tell rolled one after the other, in normal play and fast forward.

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "play/PlaySession.h"
#include "play/RunTrace.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kArenas = 100;
/// The arenas the build draws, of which the first kArenas the reader takes are rolled.
constexpr int kDrawn = 150;
constexpr int kThreads = 8;

/// The arenas the build drew with tools/arenagen/randomqva.py.
std::vector<std::string> Arenas()
{
    std::vector<std::string> arenas;
    // The generator now and then rounds a gravity tile's reach past what a tile may hold
    // (2e+05); the reader refuses those arenas, and the next ones drawn take their places.
    for (int i = 0; i < kDrawn && int(arenas.size()) < kArenas; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/r%04d.qva", i);
        std::ifstream in(std::string(QUORVIN_THREAD_ARENAS) + name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in)
            return {};
        PlaySession session;
        std::string why;
        if (!session.Load(bytes.str(), why))
            continue;
        arenas.push_back(bytes.str());
    }
    return arenas;
}

/// One run of the test: arena `arena` at the normal speed or in fast forward. Short runs,
/// so that the test stays quick under ThreadSanitizer: long enough for the ball to meet
/// the tiles around its start (a few hundred to a few thousand updates).
struct TracedRun
{
    int arena;
    bool fast;

    RunTraceSettings Settings() const
    {
        RunTraceSettings s;
        s.fast = fast;
        s.ticks = fast ? 60 : 240;
        return s;
    }
};

/// The first line in which `got` differs from `want`, for the message.
std::string FirstDifference(const std::string& want, const std::string& got)
{
    std::istringstream a(want);
    std::istringstream b(got);
    std::string la;
    std::string lb;
    for (int line = 1;; ++line)
    {
        const bool moreA = bool(std::getline(a, la));
        const bool moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB)
            return "no line differs";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": want \"" + (moreA ? la : "(end)") +
                   "\", got \"" + (moreB ? lb : "(end)") + "\"";
    }
}
} // namespace

TEST(ReentrantRun, RandomArenasRolledInEightThreadsAtOnceTellTheSameTraces)
{
    const std::vector<std::string> arenas = Arenas();
    ASSERT_EQ(int(arenas.size()), kArenas) << "the arenas in " << QUORVIN_THREAD_ARENAS;

    // The set must be varied enough to say something: every kind of tile, troughs that turn
    // after a pass, and several arenas each with gravity tiles, wormholes and bumpers.
    std::set<int> kinds;
    int turning = 0;
    int withGravity = 0;
    int withWormHoles = 0;
    int withBumpers = 0;
    for (const std::string& bytes : arenas)
    {
        PlaySession session;
        std::string why;
        ASSERT_TRUE(session.Load(bytes, why)) << why;
        const Arena& arena = *session.Manager().GetArena();
        std::set<int> here;
        for (int x = 0; x < arena.Width(); ++x)
            for (int y = 0; y < arena.Height(); ++y)
            {
                Tile* t = arena.GetTile(x, y);
                here.insert(t->Type());
                turning += t->RotationMode() != 0 && t->Type() != kBlockTile;
            }
        kinds.insert(here.begin(), here.end());
        withGravity += here.count(kGravityTile) != 0;
        withWormHoles += here.count(kWormHoleTile) != 0;
        withBumpers += here.count(kBumperTile) != 0;
    }
    EXPECT_EQ(kinds.size(), 14u);
    EXPECT_GT(turning, 100);
    EXPECT_GE(withGravity, 20);
    EXPECT_GE(withWormHoles, 20);
    EXPECT_GE(withBumpers, 20);

    std::vector<TracedRun> runs;
    for (int i = 0; i < kArenas; ++i)
        for (bool fast : {false, true})
            runs.push_back({i, fast});

    // One after the other.
    std::vector<std::string> alone(runs.size());
    std::vector<int> aloneStatus(runs.size());
    int finished = 0;
    int withSounds = 0;
    int withMessages = 0;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        alone[r] =
            RunTrace::Text(arenas[std::size_t(runs[r].arena)], runs[r].Settings(), aloneStatus[r]);
        ASSERT_NE(aloneStatus[r], RunTrace::kRefused) << "arena " << runs[r].arena;
        const std::string lines = "\n" + alone[r];
        ASSERT_NE(lines.find("\nU 1 "), std::string::npos) << "arena " << runs[r].arena;
        finished += aloneStatus[r] == RunTrace::kFinished;
        withSounds += lines.find("\nS ") != std::string::npos;
        withMessages += lines.find("\nM ") != std::string::npos;
    }
    // Runs that end at the finish, play sounds and send messages are among them.
    EXPECT_GT(finished, 0);
    EXPECT_GT(withSounds, 100);
    EXPECT_GT(withMessages, 0);

    // Eight at once: the threads start together and take the runs in turn, so that every
    // run rolls beside others, the long and the short mixed.
    std::atomic<std::size_t> next{0};
    std::vector<std::string> faults(runs.size());
    std::latch ready(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                ready.arrive_and_wait();
                for (std::size_t r = next++; r < runs.size(); r = next++)
                {
                    int status = -1;
                    const std::string trace = RunTrace::Text(arenas[std::size_t(runs[r].arena)],
                                                             runs[r].Settings(), status);
                    if (trace != alone[r] || status != aloneStatus[r])
                        faults[r] = "status " + std::to_string(status) + " against " +
                                    std::to_string(aloneStatus[r]) + ", " +
                                    FirstDifference(alone[r], trace);
                }
            });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t r = 0; r < runs.size(); ++r)
        EXPECT_EQ(faults[r], "") << "arena r" << runs[r].arena
                                 << (runs[r].fast ? " fast" : " normal");
}
