#include "WavFiles.h"

#include "media/QV_Sound.h"
#include "platform/sdl/SdlWaveMix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

// A game sound that is missing or damaged is silence: the play comes back, nothing plays on
// its channel, and the other sounds go on playing.
TEST(SdlSound, MissingOrDamagedSoundsAreSilence)
{
    wavfiles::TempDir dir;
    wavfiles::WriteTone(dir.Path() / "Bell.wav", 900, 2.0);
    // A header cut off in its format chunk.
    std::ofstream(dir.Path() / "boing.wav", std::ios::binary)
        << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);
    std::ofstream(dir.Path() / "start.wav", std::ios::binary) << "not a wave at all";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWaveMix mix;
    mix.SetWaveDirectory(dir.Path().string());
    SetWaveMix(&mix);
    {
        QV_Sound sound;
        sound.Enable(1);
        for (const char* name : {"troubnc.wav", "boing.wav", "start.wav"})
            for (int again = 0; again < 2; ++again)
            {
                sound.Play(name, 1, 0);
                EXPECT_FALSE(mix.IsPlaying(1)) << name;
            }
        EXPECT_EQ(mix.OpenWaveCount(), 0);
        sound.Play("Bell.wav", 2, 0);
        EXPECT_TRUE(mix.IsPlaying(2));
        // A bad sound on a playing channel cuts it off, as every play does, and stays quiet.
        sound.Play("boing.wav", 2, 0);
        EXPECT_FALSE(mix.IsPlaying(2));
    }
    EXPECT_EQ(mix.OpenWaveCount(), 0);
    SetWaveMix(nullptr);
}
