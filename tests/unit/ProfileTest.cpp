/*
 * Checks when TProfile touches the settings file, by comparing the file's inode and modification
 * time around writes, and when it reads the file again after something else has rewritten it.
 */
#include "BmpFiles.h"

#include "platform/TProfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace
{
// The structure starts out zeroed, so a file that is not there gives zeros rather than leftover
// values.
struct stat Identity(const std::string& path)
{
    struct stat st
    {
    };
    stat(path.c_str(), &st);
    return st;
}
} // namespace

TEST(Profile, AnUnchangedValueIsNotWrittenAgain)
{
    bmpfiles::TempDir dir;
    const std::string path = dir.File("quorvin.ini");
    TProfile buttons("ButtonSettings", path);
    ASSERT_TRUE(buttons.WriteString("SoundOn", "1"));
    struct stat before = Identity(path);
    EXPECT_TRUE(buttons.WriteString("SoundOn", "1"));
    EXPECT_TRUE(TProfile("buttonsettings", path).WriteInt("soundon", 1)) << "names ignore case";
    struct stat after = Identity(path);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_TRUE(buttons.WriteString("SoundOn", "0"));
    // A change is written as a new file put in place of the old one, which is why the inode tells
    // whether anything was written.
    EXPECT_NE(Identity(path).st_ino, before.st_ino) << "a changed value replaces the file";
    EXPECT_EQ(TProfile("ButtonSettings", path).GetInt("SoundOn", 7), 0);
}

TEST(Profile, AFileChangedBehindTheProgramsBackIsReadAgain)
{
    bmpfiles::TempDir dir;
    const std::string path = dir.File("quorvin.ini");
    TProfile position("ScreenPosition", path);
    ASSERT_TRUE(position.WriteInt("Width", 640));
    EXPECT_EQ(position.GetInt("Width"), 640);
    // The same size, rewritten in place: only the modification time tells.
    std::ofstream(path) << "[ScreenPosition]\nWidth=480\n";
    // Moves the modification time a full second on, so the test does not depend on how finely the
    // file system keeps time; the access time stays.
    struct timespec later[2] = {{0, UTIME_OMIT}, {Identity(path).st_mtim.tv_sec + 1, 0}};
    utimensat(AT_FDCWD, path.c_str(), later, 0);
    EXPECT_EQ(position.GetInt("Width"), 480);
    std::ofstream(path) << "[ScreenPosition]\nWidth=1024\nHeight=9\n";
    EXPECT_EQ(position.GetInt("Height"), 9);
    EXPECT_EQ(position.GetInt("Width"), 1024);
}
