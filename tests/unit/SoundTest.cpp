/*
 * Checks that waves are shared and dropped by name whatever the letter case, and that a sound
 * which is off or silent leaves the mixer alone. A recording mixer is built before the sound or
 * cache under test. Expected results are then read from its list of calls and from the sound's
 * trace hook.
 */
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "media/WaveMixCache.h"
#include "platform/null/RecordingWaveMix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Sound, AResolvedNameAndThePlainNameShareOneWaveInAnyLetterCase)
{
    // The mixer is never handed to the sound, yet it records the sound's calls, so it has to exist
    // first; declared first, it also outlives the sound.
    RecordingWaveMix mix;
    QV_Sound sound;
    sound.Enable(1);
    std::vector<std::string> traced;
    sound.onPlay = [&](const char* file, int channel)
    { traced.push_back(std::string(file) + " " + std::to_string(channel)); };
    static const SoundName bell("Bell.wav");
    static const SoundName shouted("BELL.WAV");
    EXPECT_EQ(bell.Id(), shouted.Id());
    EXPECT_NE(bell.Id(), SoundName("boing.wav").Id());

    // Resolved and plain names alternate, so a wave stored separately for either would show up as
    // a second OpenWave.
    sound.Play(bell, 2, 0);
    sound.Play("bell.wav", 1, 0);
    sound.Play(shouted, 0, 0);
    sound.Play(bell, 2, 0);
    EXPECT_EQ(mix.CallsNamed("OpenWave").size(), 1u);
    EXPECT_EQ(mix.Plays(),
              (std::vector<std::string>{"BELL.WAV 2", "BELL.WAV 1", "BELL.WAV 0", "BELL.WAV 2"}));
    EXPECT_EQ(traced,
              (std::vector<std::string>{"Bell.wav 2", "bell.wav 1", "BELL.WAV 0", "Bell.wav 2"}))
        << "the trace shows each name as the caller gave it";
}

TEST(Sound, AFlushedWaveIsOpenedAgainForAResolvedName)
{
    RecordingWaveMix mix;
    WaveMixCache cache(WaveMix().Init());
    static const SoundName boing("boing.wav");
    EXPECT_NE(cache.Load(boing), 0u);
    // The flush uses a plain name in another letter case; the resolved name must then not lead to
    // the freed wave.
    cache.Flush("BOING.wav");
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_NE(cache.Load(boing), 0u);
    cache.Flush(nullptr);
    EXPECT_NE(cache.Load(boing), 0u);
    EXPECT_EQ(cache.Count(), 1);
    // Three loads each found the cache empty, and the two flushes each freed one wave.
    EXPECT_EQ(mix.CallsNamed("OpenWave").size(), 3u);
    EXPECT_EQ(mix.CallsNamed("FreeWave").size(), 2u);
}

TEST(Sound, NothingIsPlayedOrOpenedWhileDisabled)
{
    RecordingWaveMix mix;
    QV_Sound sound;
    // Enable is not called: a new sound starts switched off.
    static const SoundName bell("Bell.wav");
    EXPECT_EQ(sound.Play(bell, 2, 0), 0);
    EXPECT_TRUE(mix.CallsNamed("OpenWave").empty());
    EXPECT_TRUE(mix.Plays().empty());
}

// A silent sound plays into nothing: while enabled each play, by either name, still reaches
// its trace hook; without a hook, or while disabled, a play does nothing at all.
TEST(Sound, ASilentSoundTellsItsHookAndNothingElse)
{
    RecordingWaveMix mix;
    QV_Sound sound(QV_Sound::Silent{});
    const SoundName bell("Bell.wav");
    std::vector<std::string> heard;
    // These three plays come before a hook is set, so none may appear in heard.
    EXPECT_EQ(sound.Play(bell, 2, 0), 0);
    sound.Enable(1);
    EXPECT_EQ(sound.Play(bell, 2, 0), 0);
    EXPECT_EQ(sound.Play("boing.wav", 0, 0), 0);
    sound.onPlay = [&heard](const char* file, int channel)
    { heard.push_back(std::string(file) + " " + std::to_string(channel)); };
    sound.Play(bell, 2, 0);
    sound.Play("boing.wav", 0, 0);
    sound.Enable(0);
    sound.Play(bell, 1, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Bell.wav 2", "boing.wav 0"}));
    EXPECT_TRUE(mix.calls.empty()) << "no mixer is touched";
}
