// The file service: what it refuses to read and why (never waiting on a pipe or a device),
// the limit on a file's size both by its size and while reading, what a save leaves in the
// folder, and the case-blind lookup.

#include "SaveFolder.h"
#include "Watchdog.h"

#include "platform/FileService.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

void Write(const std::string& path, const std::string& bytes)
{
    // The unnamed stream dies at the end of this statement, which flushes and closes the file, so
    // what follows sees the full bytes and Age() can set a time that no later write replaces.
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Sets the file's modification time `seconds` into the past.
void Age(const std::string& path, int seconds)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(FileService, ReadRefusesWhatIsNoRegularFileOrTooLargeWithoutWaiting)
{
    // Opening a pipe without a writer blocks and /dev/zero has no end, so a mistake here would
    // hang rather than fail. The watchdog is declared before the folder and therefore still stands
    // while the folder is destroyed.
    Watchdog watchdog("reading a pipe, a device or a growing file");
    SaveFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    Write(folder.File("eleven"), "eleven byte");
    // The system says this file is empty, but it is not: the limit must hold while reading.
    struct stat proc;
    ASSERT_EQ(::stat("/proc/self/status", &proc), 0);
    ASSERT_EQ(proc.st_size, 0);

    // The limit itself is still allowed: "eleven byte" holds 11 bytes, so it is refused at 10 here
    // and accepted at 11 below. The reasons for the folder and the missing file are taken from
    // strerror, so they follow the system's own wording.
    const struct
    {
        const char* what;
        std::string path;
        std::size_t maxBytes;
        std::string reason;
    } cases[] = {
        {"pipe", folder.File("pipe"), 1000, "Not a regular file (a named pipe)"},
        {"device", "/dev/zero", 1000, "Not a regular file (a device)"},
        {"folder", folder.Path().string(), 1000, std::strerror(EISDIR)},
        {"missing", folder.File("none"), 1000, std::strerror(ENOENT)},
        {"too large by its size", folder.File("eleven"), 10, "File too large (more than 10 bytes)"},
        {"grows past the limit", "/proc/self/status", 16, "File too large (more than 16 bytes)"},
    };
    for (const auto& c : cases)
    {
        // Filled anew for each case, to show that a refused read leaves the caller's bytes alone,
        // even where part of the file was read before the limit was passed.
        std::string bytes = "untouched";
        std::string whyNot;
        EXPECT_FALSE(FileService::ReadRegularFile(c.path, c.maxBytes, bytes, whyNot)) << c.what;
        EXPECT_EQ(whyNot, c.reason) << c.what;
        EXPECT_EQ(bytes, "untouched") << c.what;
    }

    std::string bytes;
    std::string whyNot;
    ASSERT_TRUE(FileService::ReadRegularFile(folder.File("eleven"), 11, bytes, whyNot)) << whyNot;
    EXPECT_EQ(bytes, "eleven byte");
    // A reported size of 0 must not be taken for the end of the file: reading goes on until the
    // data ends, as long as it stays within the limit.
    ASSERT_TRUE(FileService::ReadRegularFile("/proc/self/status", 1 << 20, bytes, whyNot));
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

TEST(FileService, ASaveRemovesOnlyItsOwnTargetsStaleTemporaries)
{
    SaveFolder folder;
    // A temporary is hidden, carries the target's full name and ends in six letters or digits.
    // AbC12 has five and AbC1-3 has a hyphen, so both stay. Age decides the rest: 120 seconds is
    // old enough to remove, 5 is not.
    const struct
    {
        const char* name;
        int age;
        bool removed;
    } entries[] = {
        {".a.qva.AbC123", 120, true},  // a killed save of a.qva
        {".a.qva.Zz9zz9", 3600, true}, // another one
        {".a.qva.XyZ789", 5, false},   // young: a save that may still be at work
        {".b.qva.AbC123", 120, false}, // another file's
        {".a.qva.AbC12", 120, false},  // not a name mkstemp makes
        {".a.qva.AbC1-3", 120, false},
        {"a.qva.AbC123", 120, false}, // not hidden: the user's own file
    };
    for (const auto& e : entries)
    {
        Write(folder.File(e.name), "left behind");
        // Has to come after Write(), which stamps the file with the present time.
        Age(folder.File(e.name), e.age);
    }
    // Name and age both fit a stale temporary here, so being a folder is the one thing that keeps
    // this entry.
    ASSERT_EQ(::mkdir(folder.File(".a.qva.Dir123").c_str(), 0700), 0);
    Age(folder.File(".a.qva.Dir123"), 120);

    std::string whyNot;
    ASSERT_TRUE(FileService::WriteAtomically(folder.File("a.qva"), "new", whyNot)) << whyNot;
    for (const auto& e : entries)
        EXPECT_EQ(FileService::Exists(folder.File(e.name)), !e.removed) << e.name;
    EXPECT_TRUE(FileService::Exists(folder.File(".a.qva.Dir123")));
    EXPECT_EQ(SaveFolder::Contents(folder.File("a.qva")), "new");
}

TEST(FileService, SavingOverAPipeOrAFolderIsRefusedAndLeavesIt)
{
    Watchdog watchdog("saving over a pipe");
    SaveFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("pipe.qva").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.File("folder.qva").c_str(), 0700), 0);
    std::string whyNot;
    EXPECT_FALSE(FileService::WriteAtomically(folder.File("pipe.qva"), "x", whyNot));
    EXPECT_EQ(whyNot, "Not a regular file (a named pipe)");
    EXPECT_FALSE(FileService::WriteAtomically(folder.File("folder.qva"), "x", whyNot));
    EXPECT_EQ(whyNot, std::strerror(EISDIR));
    struct stat info;
    // A save that renamed its temporary over the pipe would leave a regular file under this name.
    // The list of names below also shows that the refused saves left no temporary behind.
    ASSERT_EQ(::stat(folder.File("pipe.qva").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.qva", "pipe.qva"}));
}

TEST(FileService, LinksAreFollowedToTheirEndEvenWhereNothingIsYet)
{
    SaveFolder folder;
    ASSERT_EQ(::mkdir(folder.File("sub").c_str(), 0700), 0);
    // link.qva -> sub/hop.qva -> new.qva (relative to sub/), which does not exist yet.
    ASSERT_EQ(::symlink("sub/hop.qva", folder.File("link.qva").c_str()), 0);
    ASSERT_EQ(::symlink("new.qva", folder.File("sub/hop.qva").c_str()), 0);
    // This link names itself, so following it never reaches a file and the save must give up with
    // ELOOP.
    ASSERT_EQ(::symlink("loop.qva", folder.File("loop.qva").c_str()), 0);

    // The mask belongs to the whole process. It is put back right after the save and before the
    // first ASSERT, which could leave the test early. With 027 the expected mode is 0666 & ~027 =
    // 0640, whereas a file straight from mkstemp would have 0600.
    const mode_t oldMask = ::umask(027);
    std::string whyNot;
    const bool saved = FileService::WriteAtomically(folder.File("link.qva"), "bytes", whyNot);
    ::umask(oldMask);
    ASSERT_TRUE(saved) << whyNot;
    EXPECT_EQ(SaveFolder::Contents(folder.File("sub/new.qva")), "bytes");
    struct stat info;
    // Asks about the link itself, which stat would follow. Had the save replaced the link instead
    // of writing through it, a regular file would stand here.
    ASSERT_EQ(::lstat(folder.File("link.qva").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(folder.File("sub/new.qva").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "a new file: 0666 less the umask";

    EXPECT_FALSE(FileService::WriteAtomically(folder.File("loop.qva"), "bytes", whyNot));
    EXPECT_EQ(whyNot, std::strerror(ELOOP));
}

TEST(FileService, CaseBlindLookup)
{
    SaveFolder folder;
    Write(folder.File("Bell.wav"), "");
    Write(folder.File("ball8.bmp"), "");
    const std::string dir = folder.Path().string();
    // The result carries the spelling found on disk, not the one asked for. A missing '/' after
    // the folder is added, and a folder that does not exist gives the joined path as well.
    const struct
    {
        std::string folder;
        const char* name;
        std::string found;
    } cases[] = {
        {dir + "/", "ball8.bmp", dir + "/ball8.bmp"}, // as spelled
        {dir, "BELL.WAV", dir + "/Bell.wav"},         // other case, folder without '/'
        {dir + "/", "bell.Wav", dir + "/Bell.wav"},
        {dir + "/", "none.wav", dir + "/none.wav"}, // nothing matches: the joined path
        {dir + "/no such/", "Bell.wav", dir + "/no such/Bell.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileService::FindCaseBlind(c.folder, c.name), c.found) << c.name;
}

TEST(FileService, ExecutablePathIsTheTestProgram)
{
    const std::string exe = FileService::ExecutablePath();
    // Guards the subtraction below: with a shorter path the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GT(exe.size(), std::strlen("/quorvin_tests"));
    EXPECT_EQ(exe.substr(exe.size() - std::strlen("/quorvin_tests")), "/quorvin_tests");
    // Holds only if the folder keeps its closing '/', so callers can append a file name directly.
    EXPECT_EQ(FileService::ExecutableFolder() + "quorvin_tests", exe);
}

} // namespace
