// The runs rolled beside the window's on a thread of their own: jobs submitted faster than
// they roll leave only the newest job's answer, which is what rolling its arenas on this
// thread gives; a job cancelled answers nothing; and the roller stops at once when it goes,
// even in the middle of a long run.

#include "play/RunRoller.h"
#include "play/PlaySession.h"
#include "play/RunPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Arena(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "/r%04d.qva", i);
    std::ifstream in(std::string(QUORVIN_THREAD_ARENAS) + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Waits for the newest answer; false when none comes within a minute.
bool Await(RunRoller& roller, RunRoller::Answer& answer)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!roller.Take(answer))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(RunRoller, TheNewestJobAnswersAsRollingHereWould)
{
    RunRoller roller;
    unsigned long last = 0;
    std::vector<std::string> arenas;
    // Forty jobs one after the other without waiting, each taking what answer is ready.
    for (int i = 0; i < 40; ++i)
    {
        arenas = {Arena(i), Arena(i + 40)};
        last = roller.Submit(arenas, 400);
        RunRoller::Answer early;
        if (roller.Take(early))
        {
            EXPECT_LE(early.job, last) << "an answer is of a job submitted";
        }
    }
    RunRoller::Answer answer;
    ASSERT_TRUE(Await(roller, answer));
    EXPECT_EQ(answer.job, last);
    ASSERT_EQ(answer.paths.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
    {
        RunPath here;
        std::string why;
        const bool rolled = RunPath::Roll(arenas[k], 400, here, why);
        EXPECT_EQ(answer.paths[k].Places(), here.Places());
        EXPECT_EQ(answer.paths[k].Empty(), !rolled || here.Empty());
        EXPECT_EQ(answer.paths[k].Events(), here.Events());
        EXPECT_EQ(answer.paths[k].ScoreAt(400), here.ScoreAt(400));
    }
    EXPECT_FALSE(roller.Take(answer)) << "an answer is taken once";
    EXPECT_FALSE(roller.Busy());
}

TEST(RunRoller, ACancelledJobAnswersNothing)
{
    RunRoller roller;
    roller.Submit({Arena(3)}, RunPath::kMostTicks);
    roller.Cancel();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (roller.Busy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(roller.Busy());
    RunRoller::Answer answer;
    EXPECT_FALSE(roller.Take(answer));
    // It rolls the next job as before.
    const unsigned long next = roller.Submit({Arena(4)}, 50);
    ASSERT_TRUE(Await(roller, answer));
    EXPECT_EQ(answer.job, next);
}

TEST(RunRoller, GoesInTheMiddleOfARunWithoutWaitingForItsEnd)
{
    // Wide arenas rolled for twenty minutes of play each: going, the roller stops the one
    // rolling within a tick and drops the others.
    PlaySession wide;
    wide.NewArena(512, 512);
    const std::string text = wide.Text();
    RunPath whole;
    std::string why;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunPath::Roll(text, RunPath::kMostTicks, whole, why));
    const auto one = std::chrono::steady_clock::now() - start;
    start = std::chrono::steady_clock::now();
    {
        RunRoller roller;
        roller.Submit({text, text, text, text, text, text, text, text}, RunPath::kMostTicks);
        std::this_thread::sleep_for(one / 2);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4 * one)
        << "the roller waited for its eight runs to end";
}
} // namespace
