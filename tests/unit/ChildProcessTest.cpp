// Another program run beside this one: its output line by line without waiting, its error
// output, its exit status, and stopping it.

#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
/// Polls `child` until it ends (at most ten seconds); every line it wrote.
std::vector<std::string> LinesUntilEnd(ChildProcess& child)
{
    std::vector<std::string> all;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // `running` is taken before the lines are read, so the pass that first finds the child ended
    // still collects what it wrote last. Asking after the read could lose lines written between
    // the two calls.
    for (bool running = true; running && std::chrono::steady_clock::now() < deadline;)
    {
        running = child.Running();
        for (std::string& line : child.ReadLines())
            all.push_back(std::move(line));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return all;
}

// The script breaks "two" across a pause, so a half line must be held back until its newline
// comes. The empty line is kept, and "last" counts as a line although no newline follows it.
TEST(ChildProcess, LinesErrorsAndExitStatus)
{
    ChildProcess child;
    std::string why;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c",
                             "printf 'one\\ntw'; sleep 0.05; printf 'o\\n\\nlast'; "
                             "echo oops >&2; exit 3"},
                            why))
        << why;
    EXPECT_EQ(LinesUntilEnd(child), (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.ExitStatus(), 3);
    EXPECT_EQ(child.ErrorOutput(), "oops\n");
    // LinesUntilEnd has taken the lines already, and each is handed out once.
    EXPECT_TRUE(child.ReadLines().empty());
}

TEST(ChildProcess, ReadsWithoutWaitingAndStopsWhenAsked)
{
    ChildProcess child;
    std::string why;
    // exec puts sleep in the shell's place, so the process started is the one that sleeps. It
    // would run for 30 seconds; ending within 10 shows that it was stopped.
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "echo ready; exec sleep 30"}, why)) << why;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    while (lines.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        lines = child.ReadLines();
    EXPECT_EQ(lines, std::vector<std::string>{"ready"});
    EXPECT_TRUE(child.Running());
    child.Terminate();
    child.Wait(5000);
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.ExitStatus(), -1) << "ended by the signal";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(ChildProcess, WaitKillsAChildThatWillNotStop)
{
    ChildProcess child;
    std::string why;
    // The shell ignores TERM before it writes "ready", so waiting for that line makes sure the
    // trap is set. An earlier signal could end the shell and leave Wait nothing to kill.
    ASSERT_TRUE(
        child.Start({"/bin/sh", "-c", "trap '' TERM; echo ready; while :; do sleep 1; done"}, why));
    while (child.ReadLines().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    child.Terminate();
    const auto start = std::chrono::steady_clock::now();
    child.Wait(200);
    EXPECT_FALSE(child.Running());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(ChildProcess, AProgramThatIsNotThereIsRefused)
{
    ChildProcess child;
    std::string why;
    EXPECT_FALSE(child.Start({"/no/such/program"}, why));
    EXPECT_NE(why.find("/no/such/program"), std::string::npos) << why;
    EXPECT_FALSE(child.Running());
    EXPECT_FALSE(child.Start({}, why));
}
} // namespace
