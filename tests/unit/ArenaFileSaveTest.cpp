/*
 * Runs saving and loading of arena files against real files on disk, checking the bytes written,
 * what a failed save leaves behind and the reason handed to the caller. SetUp makes a temporary
 * folder with one known file, and TearDown deletes it. The failure tests provoke genuine system
 * errors through permissions, a file size limit, missing paths, a pipe and a device, then compare
 * the file, the notes or the arena with their state before the call. Expected contents come from
 * ArenaFile::Format, so the layout itself is not spelled out here.
 */
#include "ArenaFileFixture.h"
#include "Watchdog.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

/// A fresh folder holding "old.qva" with known bytes.
class ArenaFileSave : public ArenaFileFixture
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // folder's name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "quorvin-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        itsFolder = pattern;
        itsPath = (itsFolder / "old.qva").string();
        std::ofstream(itsPath, std::ios::binary) << kOldBytes;
    }

    void TearDown() override
    {
        // The immutable flag has to go first: while it is set, neither the permission change nor
        // the removal below works, even for root.
        if (itsImmutable)
            std::system(("chattr -i '" + itsFolder.string() + "'").c_str());
        // Undoes MakeFolderReadOnly for an ordinary user, who could not delete entries from a
        // folder without write permission.
        fs::permissions(itsFolder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(itsFolder);
    }

    static std::string Contents(const std::string& path)
    {
        // A file that cannot be opened gives an empty string, because the iterator is then at its
        // end from the start.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// The names in the folder: a failed save must leave no temporary file behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(itsFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    void ExpectOldFileIntact()
    {
        EXPECT_EQ(Contents(itsPath), kOldBytes);
        EXPECT_EQ(Names(), std::vector<std::string>{"old.qva"});
    }

    /// Makes the folder refuse new entries, also to root; false if that cannot be done.
    bool MakeFolderReadOnly()
    {
        fs::permissions(itsFolder, fs::perms::owner_read | fs::perms::owner_exec);
        // Permission bits do not stop root, so root also needs the immutable attribute. TearDown
        // and the error expected by the read-only test both depend on whether setting it worked.
        if (::geteuid() == 0)
            itsImmutable =
                std::system(("chattr +i '" + itsFolder.string() + "' 2>/dev/null").c_str()) == 0;
        // Tries the effect instead of relying on the steps above, since chattr may be absent or
        // unsupported by the file system. A probe that does get created is removed again.
        const std::string probe = (itsFolder / "probe").string();
        if (FILE* f = std::fopen(probe.c_str(), "w"))
        {
            std::fclose(f);
            std::remove(probe.c_str());
            return false;
        }
        return true;
    }

    static constexpr const char* kOldBytes = "19970705\r\n1 1\r\n\r\n 6 0 0 10\r\n1";
    fs::path itsFolder;
    std::string itsPath;
    bool itsImmutable = false;
};

TEST_F(ArenaFileSave, SaveReplacesTheFileAndLoadReadsItBack)
{
    ::chmod(itsPath.c_str(), 0640);
    std::string whyNot;
    ASSERT_TRUE(ArenaFile::Save(itsPath, itsManager, "saved notes", whyNot)) << whyNot;
    EXPECT_EQ(Contents(itsPath), ArenaFile::Format(itsManager, "saved notes"));
    EXPECT_EQ(Names(), std::vector<std::string>{"old.qva"});
    struct stat info;
    ASSERT_EQ(::stat(itsPath.c_str(), &info), 0);
    // The mask drops the file type bits. Under the common umask 022 a new file would get 0644, so
    // finding 0640 shows that the old file's mode was kept.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const std::string fresh = (itsFolder / "new.qva").string();
    ASSERT_TRUE(ArenaFile::Save(fresh, itsManager, "", whyNot)) << whyNot;

    // Differs from the saved state, so the checks below pass only if Load really sets gravity back
    // to 1.
    itsManager.GravityOn(0);
    std::string notes;
    ASSERT_TRUE(ArenaFile::Load(itsPath, itsManager, notes, whyNot)) << whyNot;
    EXPECT_EQ(notes, "saved notes");
    EXPECT_EQ(itsManager.GravityOn(), 1);
    EXPECT_EQ(ArenaFile::Format(itsManager, ""), Contents(fresh));
}

TEST_F(ArenaFileSave, SavingThroughALinkReplacesItsTarget)
{
    const std::string link = (itsFolder / "link.qva").string();
    // The target is relative, and the system resolves it from the link's own folder, not from the
    // working directory.
    ASSERT_EQ(::symlink("old.qva", link.c_str()), 0);
    std::string whyNot;
    ASSERT_TRUE(ArenaFile::Save(link, itsManager, "", whyNot)) << whyNot;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(itsPath), ArenaFile::Format(itsManager, ""));
}

TEST_F(ArenaFileSave, ReadOnlyFolderKeepsTheOldFile)
{
    if (!MakeFolderReadOnly())
        GTEST_SKIP() << "this machine lets us write into a read-only folder";
    std::string whyNot;
    EXPECT_FALSE(ArenaFile::Save(itsPath, itsManager, "notes", whyNot));
    // An immutable folder refuses a new entry with EPERM, missing write permission with EACCES.
    const std::string reason = std::strerror(itsImmutable ? EPERM : EACCES);
    EXPECT_NE(whyNot.find(reason), std::string::npos) << whyNot;
    EXPECT_NE(whyNot.find(itsPath), std::string::npos) << whyNot;
    ExpectOldFileIntact();
}

TEST_F(ArenaFileSave, WriteErrorKeepsTheOldFile)
{
    // A file size limit makes the system refuse the write part way, like a full disk.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Once ignored, the write that passes the limit fails
    // with EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Far below the file's size: 117 cells take at least 8 bytes each, 936 in all. Only the soft
    // limit is lowered, so the old value can be put back without privileges.
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string whyNot;
    // The result is checked after the limit is lifted, because the limit holds for the whole
    // process, including test output sent to a file.
    const bool saved = ArenaFile::Save(itsPath, itsManager, "notes", whyNot);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(whyNot.find(std::strerror(EFBIG)), std::string::npos) << whyNot;
    ExpectOldFileIntact();
}

TEST_F(ArenaFileSave, MissingFilesAndFoldersSayWhy)
{
    std::string whyNot;
    const std::string nowhere = (itsFolder / "no such folder" / "a.qva").string();
    EXPECT_FALSE(ArenaFile::Save(nowhere, itsManager, "", whyNot));
    EXPECT_NE(whyNot.find(std::strerror(ENOENT)), std::string::npos) << whyNot;

    const std::string before = ArenaFile::Format(itsManager, "");
    // A marker value: a failed Load must leave the caller's notes and the arena as they were.
    std::string notes = "kept";
    EXPECT_FALSE(ArenaFile::Load(nowhere, itsManager, notes, whyNot));
    EXPECT_NE(whyNot.find(std::strerror(ENOENT)), std::string::npos) << whyNot;
    EXPECT_FALSE(ArenaFile::Load(itsFolder.string(), itsManager, notes, whyNot));
    EXPECT_NE(whyNot.find(std::strerror(EISDIR)), std::string::npos) << whyNot;
    EXPECT_EQ(notes, "kept");
    EXPECT_EQ(ArenaFile::Format(itsManager, ""), before);
}

TEST_F(ArenaFileSave, LoadRefusesWhatIsNoArenaFileWithoutWaitingOrReadingIt)
{
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so a Load that went ahead could hang the test run.
    Watchdog watchdog("loading a pipe or a device as an arena");
    const std::string pipe = (itsFolder / "pipe.qva").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A file one byte over the limit, with no disk behind it: refused by its size alone.
    const std::string huge = (itsFolder / "huge.qva").string();
    {
        // The inner block closes the stream, so these bytes are on file before truncate sets the
        // length.
        std::ofstream(huge, std::ios::binary) << "19970705\r\n";
    }
    ASSERT_EQ(::truncate(huge.c_str(), off_t(ArenaFile::kMaxFileSize) + 1), 0);

    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {pipe, "Not a regular file (a named pipe)"},
        {"/dev/zero", "Not a regular file (a device)"},
        {huge, "File too large (more than 64 MiB)"},
    };
    const std::string before = ArenaFile::Format(itsManager, "");
    for (const auto& c : cases)
    {
        std::string notes = "kept";
        std::string whyNot;
        EXPECT_FALSE(ArenaFile::Load(c.path, itsManager, notes, whyNot)) << c.path;
        EXPECT_EQ(whyNot, "The arena file " + c.path + " could not be read: " + c.reason + ".");
        EXPECT_EQ(notes, "kept");
        EXPECT_EQ(ArenaFile::Format(itsManager, ""), before);
    }
}

} // namespace
