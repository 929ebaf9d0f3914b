// Saving over the arena's own file when the system refuses the write part way (a full
// disk): the old file stays whole, the arena stays marked changed, and the box says why.
// The same faults run on the Qt windows in tests/qt.

#include "SaveFaultCases.h"
#include "ShellFixture.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

TEST_F(ShellTest, SaveThatFailsPartWayKeepsTheFileAndSaysWhy)
{
    Start();
    windows.QueueFile(ArenaPath("keep.qva"));
    app->RouteCommand(CM_FILESAVEAS);
    const std::string before = ReadFile(ArenaPath("keep.qva"));
    ASSERT_FALSE(before.empty());
    Click(407);
    ASSERT_TRUE(Doc()->IsDirty());

    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = 64; // shorter than the file
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    app->RouteCommand(CM_FILESAVE);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(Doc()->IsDirty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(std::strerror(EFBIG)), std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_EQ(ReadFile(ArenaPath("keep.qva")), before);
    // Nothing half-written is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(ShellTest, EverySaveFaultIsHandledOnTheHeadlessWindows)
{
    Start();
    savefaults::ExpectEveryFaultHandled(*Doc(), boxes);
}
