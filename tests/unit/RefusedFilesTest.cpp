// A named pipe (or a file far too large) where the game expects an arena, its settings or a
// picture: each is refused at once with the reason, or gives the defaults, instead of holding
// the game before its window shows.

#include "ShellFixture.h"
#include "Watchdog.h"

#include "arena/ArenaFile.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDib.h"
#include "tiles/BlockTile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads the file's type with stat, which does not open it, so the check cannot block on the pipe.
// A path that does not exist gives false.
bool IsPipe(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}
} // namespace

TEST_F(ShellTest, AnArenaThatIsAPipeOrTooLargeIsRefusedWithTheReason)
{
    // Nothing here opens the pipe for writing, so an ordinary open for reading would wait without
    // end; the watchdog therefore starts before the pipe exists.
    Watchdog watchdog("opening a pipe as an arena");
    Start();
    TGameDocument* before = Doc();
    ASSERT_EQ(::mkfifo(ArenaPath("pipe.qva").c_str(), 0600), 0);
    const std::string huge = ArenaPath("huge.qva");
    std::ofstream(huge, std::ios::binary) << "19970705\r\n";
    // Extends the file to one byte past the limit without writing that much data. The temporary
    // stream above has already closed, so its first line is on disk by now.
    ASSERT_EQ(::truncate(huge.c_str(), off_t(ArenaFile::kMaxFileSize) + 1), 0);

    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {
        {"pipe.qva", "Not a regular file (a named pipe)."},
        {"huge.qva", "File too large (more than 64 MiB)."},
    };
    for (const auto& c : cases)
    {
        // Emptied for each case, so that the count of one below covers this refusal alone.
        boxes.boxes.clear();
        app->OpenArenaFile(ArenaPath(c.name));
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name << ": the reason and the refusal in one box";
        EXPECT_EQ(boxes.boxes[0].text,
                  "Unable to open document.\n\n" + ArenaPath(c.name) + "\n" + c.reason);
        EXPECT_EQ(Doc(), before) << "the arena that was open stays open";
    }
}

TEST_F(ShellTest, SettingsThatAreAPipeGiveTheDefaultsAndStayAsTheyAre)
{
    Watchdog watchdog("reading a pipe as the settings");
    std::filesystem::create_directories(std::filesystem::path(home.Ini()).parent_path());
    // The pipe has to be in place before Start(), which creates and initialises the application.
    ASSERT_EQ(::mkfifo(home.Ini().c_str(), 0600), 0);
    windows.screen = TSize(1280, 1024);
    Start();
    EXPECT_EQ(Frame().GetWindowRect(), TRect(TPoint(10, 102), TSize(1024, 819)));
    EXPECT_TRUE(app->SoundIsOn());
    EXPECT_FALSE(app->TrailsAreOn());
    EXPECT_TRUE(boxes.boxes.empty());
    // "<absent>" is the fallback Setting() passes to GetString, so getting it back shows that no
    // value was read from the pipe.
    EXPECT_EQ(Setting("ButtonSettings", "SoundOn"), "<absent>");
    // Writing would put a plain file in the pipe's place: it is refused instead.
    EXPECT_FALSE(TProfile("ButtonSettings", "quorvin.ini").WriteString("SoundOn", "0"));
    EXPECT_TRUE(IsPipe(home.Ini()));
}

TEST(RefusedPicture, APipeInAPicturesPlaceEndsTheProgramNamingItAndWhy)
{
    TempHome home;
    for (const char* name : {"block8.bmp", "block1.bmp"})
        ASSERT_EQ(::mkfifo((home.Path() + "/" + name).c_str(), 0600), 0);
    {
        // The block ends this watchdog before EXPECT_EXIT runs its statement in a child process,
        // which sets up its own.
        Watchdog watchdog("reading a pipe as a picture");
        TDib dib((home.Path() + "/block8.bmp").c_str());
        EXPECT_FALSE(dib.IsOK());
        EXPECT_EQ(dib.Error(), "Not a regular file (a named pipe)");
    }
    const std::string exe = home.Path() + "/quorvin";
    // StoreExePath changes the child alone, so later tests keep their own folder. The child must
    // end with code 3 and the message on stderr; reaching exit(0) fails the test.
    EXPECT_EXIT(
        {
            Watchdog watchdog("drawing a tile whose picture is a pipe");
            QVFuncs::StoreExePath(exe.c_str());
            RecordingWaveMix mix;
            QV_Sound sound;
            BlockTile tile(nullptr, &sound);
            tile.SetPixelRect(TRect(0, 0, 8, 8));
            TBitmap screen(8, 8);
            TDC dc(screen);
            tile.LoadAndDrawImage(dc, TPoint(0, 0));
            std::exit(0); // drawn: not what this case expects
        },
        ::testing::ExitedWithCode(3),
        "\\[Damaged Picture\\] The picture file \"block8\\.bmp\" .*named pipe");
}
