#pragma once

// The ways saving an arena document can go wrong on disk, and the two that must go right,
// run through the document's own save on whichever window system is installed: a folder
// that refuses new files, the file size limit reached part way (as a full disk does), a
// symbolic link to the file, a file with permissions of its own.

#include "SaveFolder.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "platform/null/RecordingMessageBox.h"
#include "shell/TGameDocument.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

namespace savefaults
{

enum class Fault
{
    ReadOnlyFolder,
    FileSizeLimit,
    ThroughLink,
    OwnPermissions,
};

struct Case
{
    const char* what;
    Fault fault;
    bool saves;
};

inline constexpr Case kCases[] = {
    {"read_only_folder", Fault::ReadOnlyFolder, false},
    {"file_size_limit", Fault::FileSizeLimit, false},
    {"through_a_link", Fault::ThroughLink, true},
    {"own_permissions", Fault::OwnPermissions, true},
};

/// Saves `doc` over its own file under each fault in turn. The box the player sees must
/// give the system's reason, the file must stay whole and the document marked changed;
/// the saves that can succeed must replace the file the player meant and keep its mode.
inline void ExpectEveryFaultHandled(TGameDocument& doc, RecordingMessageBox& boxes)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        SaveFolder folder;
        const std::string file = folder.File("old.qva");
        doc.SetDocPath(file.c_str());
        ASSERT_TRUE(doc.Commit(true));
        std::string path = file;
        if (c.fault == Fault::ThroughLink)
        {
            path = folder.File("link.qva");
            ASSERT_EQ(::symlink("old.qva", path.c_str()), 0);
            doc.SetDocPath(path.c_str());
        }
        if (c.fault == Fault::OwnPermissions)
        {
            ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
        }
        if (c.fault == Fault::ReadOnlyFolder && !folder.MakeReadOnly())
        {
            std::printf("[  NOTE    ] %s left out: this machine lets us write into a read-only "
                        "folder\n",
                        c.what);
            continue;
        }
        const std::vector<std::string> namesBefore = folder.Names();
        const std::string before = SaveFolder::Contents(file);
        ArenaManager& manager = *doc.TheArenaManager();
        manager.GravityOn(manager.GravityOn() ? 0 : 1);
        doc.SetDirty();
        boxes.boxes.clear();

        struct rlimit old;
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_DFL); // the writer must ignore it itself
        if (c.fault == Fault::FileSizeLimit)
        {
            struct rlimit tight = old;
            tight.rlim_cur = 64; // shorter than the file
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        }
        const bool saved = doc.Commit(false);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        if (c.saves)
        {
            EXPECT_TRUE(saved);
            EXPECT_FALSE(doc.IsDirty());
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(SaveFolder::Contents(file), ArenaFile::Format(manager, doc.Notes()));
            EXPECT_EQ(folder.Names(), namesBefore);
            struct stat info;
            ASSERT_EQ(::lstat(path.c_str(), &info), 0);
            if (c.fault == Fault::ThroughLink)
            {
                EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
            }
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            if (c.fault == Fault::OwnPermissions)
            {
                EXPECT_EQ(info.st_mode & 07777, 0604u);
            }
        }
        else
        {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(doc.IsDirty());
            EXPECT_EQ(SaveFolder::Contents(file), before);
            EXPECT_EQ(folder.Names(), namesBefore) << "nothing half-written is left beside it";
            ASSERT_EQ(boxes.boxes.size(), 1u);
            const int reason = c.fault == Fault::FileSizeLimit ? EFBIG : folder.ReadOnlyError();
            EXPECT_NE(boxes.boxes[0].text.find(std::strerror(reason)), std::string::npos)
                << boxes.boxes[0].text;
            EXPECT_NE(boxes.boxes[0].text.find(path), std::string::npos) << boxes.boxes[0].text;
        }
    }
}

} // namespace savefaults
