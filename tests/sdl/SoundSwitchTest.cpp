/*
 * Plays sounds by name through QV_Sound into an SdlWaveMix on SDL's dummy driver, and judges the
 * on/off switch by which channels play and how many waves are open.
 */
#include "WavFiles.h"

#include "media/QV_Sound.h"
#include "platform/sdl/SdlWaveMix.h"

#include <gtest/gtest.h>

TEST(SdlSound, GameSoundsPlayThroughTheMixerAndTheSwitchSilencesWithoutTouchingIt)
{
    wavfiles::TempDir dir;
    wavfiles::WriteTone(dir.Path() / "Bell.wav", 900, 2.0);
    wavfiles::WriteTone(dir.Path() / "start.wav", 500, 2.0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlWaveMix mix;
    mix.SetWaveDirectory(dir.Path().string());
    SetWaveMix(&mix);
    {
        // The inner scope destroys this while the mixer is still installed, so the checks below
        // see what its destructor released.
        QV_Sound sound;
        sound.Enable(1);
        EXPECT_EQ(sound.Play("Bell.wav", 2, 0), 0);
        EXPECT_TRUE(mix.IsPlaying(2));
        EXPECT_EQ(mix.OpenWaveCount(), 1);

        // Switched off: no file is opened and the playing channel is not cut off.
        sound.Enable(0);
        EXPECT_EQ(sound.Play("start.wav", 2, 0), 0);
        EXPECT_EQ(mix.OpenWaveCount(), 1);
        EXPECT_TRUE(mix.IsPlaying(2));

        sound.Enable(1);
        EXPECT_EQ(sound.Play("start.wav", 3, 0), 0);
        EXPECT_EQ(sound.Play("BELL.WAV", 2, 0), 0);
        // Bell.wav and BELL.WAV share one wave; start.wav is the second.
        EXPECT_EQ(mix.OpenWaveCount(), 2);
        EXPECT_TRUE(mix.IsPlaying(2));
        EXPECT_TRUE(mix.IsPlaying(3));
    }
    // Every wave freed and the session closed.
    EXPECT_EQ(mix.OpenWaveCount(), 0);
    EXPECT_EQ(mix.DriverName(), "");
    SetWaveMix(nullptr);
}
