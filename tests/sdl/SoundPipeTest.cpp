// A named pipe where a game sound should be: refused at once with the reason (SDL would open
// it and wait for a writer for ever), found by the case-blind lookup like any sound, and the
// other sounds still open.

#include "../unit/Watchdog.h"
#include "WavFiles.h"

#include "platform/sdl/SdlWaveMix.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

TEST(SdlSound, APipeInASoundsPlaceIsRefusedWithTheReason)
{
    Watchdog watchdog("opening a pipe as a sound");
    wavfiles::TempDir dir;
    const std::string pipe = (dir.Path() / "Bell.wav").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    wavfiles::WriteTone(dir.Path() / "start.wav", 900, 0.2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWaveMix mix;
    mix.SetWaveDirectory(dir.Path().string());
    const HANDLE session = mix.Init();
    ASSERT_NE(session, 0u);

    EXPECT_EQ(mix.OpenWave(session, "BELL.WAV", 0, 0), 0u);
    EXPECT_EQ(mix.OpenError(), pipe + ": Not a regular file (a named pipe)");
    EXPECT_EQ(mix.OpenWave(session, pipe.c_str(), 0, 0), 0u) << "nor by its full path";
    EXPECT_NE(mix.OpenWave(session, "START.WAV", 0, 0), 0u) << mix.OpenError();
    EXPECT_EQ(mix.OpenError(), "");
    EXPECT_EQ(mix.OpenWaveCount(), 1);
    mix.CloseSession(session);
}
