/*
 * Drives SdlWaveMix through sessions, waves and channels, and checks both its return codes and the
 * sound that comes out. Where sound is judged, generated tones are played through SDL's disk
 * driver, the session is closed, and the raw samples are read back and measured; the other tests
 * run on the dummy driver or name a driver that does not exist. The driver and the disk output
 * path travel through environment variables, which belong to the whole process, so they must be
 * set before a session starts. The handle from Init or ConfigureInit goes into the later calls,
 * and a play is handed over as a packed byte record.
 */
#include "WavFiles.h"

#include "platform/sdl/SdlWaveMix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using wavfiles::TempDir;

namespace
{
/// The packed 18-byte record that Play takes.
std::array<std::uint8_t, kMixPlayParamsSize> Record(HANDLE session, int channel, LPMIXWAVE wave,
                                                    std::uint16_t loops)
{
    // The seven puts below fill all 18 bytes without a gap: 2 + 2 + 2 + 4 + 2 + 4 + 2.
    std::array<std::uint8_t, kMixPlayParamsSize> r{};
    auto put = [&](int at, std::uint32_t v, int bytes)
    {
        // Writes the low byte first whatever the host's order: 0x1234 in two bytes becomes 0x34,
        // 0x12. Going byte by byte also allows the four-byte wave at offset 6, where an ordinary
        // struct would put padding.
        for (int i = 0; i < bytes; ++i)
            r[std::size_t(at + i)] = std::uint8_t(v >> (8 * i));
    };
    put(0, kMixPlayParamsSize, 2);
    put(2, session, 2);
    put(4, std::uint16_t(channel), 2);
    put(6, wave, 4);
    put(10, 0, 2);
    put(12, 4, 4);
    put(16, loops, 2);
    return r;
}

void UseDriver(const char* driver)
{
    // The last argument makes setenv overwrite, so the driver an earlier test chose does not stay
    // in force.
    setenv("SDL_AUDIODRIVER", driver, 1);
}

MIXCONFIG Mono22k()
{
    // The rate is given in whole kHz: 22 comes out as 22050 samples a second, the figure the
    // output is measured with.
    MIXCONFIG config;
    config.wChannels = 1;
    config.wSamplingRate = 22;
    return config;
}

std::vector<std::int16_t> ReadSamples(const fs::path& path)
{
    // A file that cannot be opened gives no samples rather than an error, so callers must check
    // the size. An odd last byte is dropped: 7 bytes make 3 samples.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

std::size_t FirstSound(const std::vector<std::int16_t>& s)
{
    // Returns s.size() when there is no sound at all, so the result can be used as a loop bound
    // but must be checked before it is used as an index.
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0)
        ++i;
    return i;
}

/// A mix of one mono session writing to `out` through the disk driver, with a tenth of a
/// second's 1 kHz blip (written into `dir`) opened as `blip`.
void OpenBlip(SdlWaveMix& mix, TempDir& dir, const fs::path& out, HANDLE& session, LPMIXWAVE& blip)
{
    // The tone and both variables must be in place before ConfigureInit, because an unheld session
    // opens its device at once and SDL picks the driver and the output path then.
    wavfiles::WriteTone(dir.Path() / "blip.wav", 1000, 0.1);
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    mix.SetWaveDirectory(dir.Path().string());
    MIXCONFIG config = Mono22k();
    session = mix.ConfigureInit(&config);
    // A fatal failure here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_NE(session, 0);
    blip = mix.OpenWave(session, "BLIP.WAV", 0, 1);
    ASSERT_NE(blip, 0u);
}
} // namespace

TEST(SdlWaveMix, TwoChannelsMixAndAFlushCutsOneOff)
{
    // Declared before the mixer and so destroyed after it: the directory holds the waves it reads
    // and the output it writes.
    TempDir dir;
    wavfiles::WriteTone(dir.Path() / "LowTone.wav", 440, 3.0);
    wavfiles::WriteTone(dir.Path() / "HighTone.wav", 1250, 3.0);
    const fs::path out = dir.Path() / "mixed.raw";
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);

    SdlWaveMix mix;
    mix.SetWaveDirectory(dir.Path().string());
    MIXCONFIG config = Mono22k();
    HANDLE session = mix.ConfigureInit(&config);
    ASSERT_NE(session, 0) << SDL_GetError();
    ASSERT_EQ(mix.DriverName(), "disk");
    // The disk driver writes exactly the format asked for: mono 16-bit at 22 kHz.
    const int rate = 22050;

    // Names arrive upper-cased; the files are spelled in mixed case.
    LPMIXWAVE low = mix.OpenWave(session, "LOWTONE.WAV", 0, 1);
    LPMIXWAVE high = mix.OpenWave(session, "HIGHTONE.WAV", 0, 1);
    ASSERT_NE(low, 0u);
    ASSERT_NE(high, 0u);
    EXPECT_EQ(mix.Play(Record(session, 0, low, 0).data()), 0u);
    EXPECT_EQ(mix.Play(Record(session, 1, high, 0).data()), 0u);
    // Half a second into tones of three seconds, both channels are still busy, so the flush has
    // something to cut and channel 0 must be seen to go on.
    SDL_Delay(500);
    EXPECT_TRUE(mix.IsPlaying(1));
    EXPECT_EQ(mix.FlushChannel(session, 1, 4), 0u);
    EXPECT_FALSE(mix.IsPlaying(1));
    EXPECT_TRUE(mix.IsPlaying(0));
    // Lets the low tone sound alone for a while, still well short of its three seconds, to give
    // the end of the output a stretch without the flushed tone.
    SDL_Delay(600);
    mix.CloseSession(session);

    const std::vector<std::int16_t> s = ReadSamples(out);
    const std::size_t start = FirstSound(s);
    // A tenth of a second, 2205 samples, holds 44 whole cycles of 440 Hz and 125 of 1250 Hz, so
    // neither tone shows up in the measurement of the other.
    const std::size_t window = std::size_t(rate) / 10;
    // Besides keeping the windows in range, eight windows put the last measurement at least six
    // windows, 0.6 s, after the start, which is past the flush at about 0.5 s.
    ASSERT_GT(s.size(), start + 8 * window) << "too little output from the disk driver";
    // Both tones sound at once right after the start...
    const double a = wavfiles::kAmplitude;
    EXPECT_GT(wavfiles::Amplitude(s, start + window, window, 440, rate), a / 2);
    EXPECT_GT(wavfiles::Amplitude(s, start + window, window, 1250, rate), a / 2);
    // ... and at the end only the one that was not flushed.
    const std::size_t end = s.size() - 2 * window;
    EXPECT_GT(wavfiles::Amplitude(s, end, window, 440, rate), a / 2);
    EXPECT_LT(wavfiles::Amplitude(s, end, window, 1250, rate), a / 50);
}

TEST(SdlWaveMix, LoopsZeroPlaysOnceAndEachWaveIsKeptUntilFreed)
{
    TempDir dir;
    const fs::path out = dir.Path() / "blip.raw";
    SdlWaveMix mix;
    HANDLE session = 0;
    LPMIXWAVE blip = 0;
    ASSERT_NO_FATAL_FAILURE(OpenBlip(mix, dir, out, session, blip));
    EXPECT_EQ(mix.OpenWave(session, "missing.wav", 0, 1), 0u);
    // The refused open must not be counted: only the blip is held.
    EXPECT_EQ(mix.OpenWaveCount(), 1);
    // The blip lasts 0.1 s, so after 400 ms a single play has ended, while an endless one would
    // still hold the channel.
    EXPECT_EQ(mix.Play(Record(session, 4, blip, 0).data()), 0u);
    SDL_Delay(400);
    EXPECT_FALSE(mix.IsPlaying(4));
    // Refused without harm: no wave, a freed wave, a channel that does not exist.
    EXPECT_NE(mix.Play(Record(session, 0, 0, 0).data()), 0u);
    EXPECT_NE(mix.Play(Record(session, SdlWaveMix::kChannels, blip, 0).data()), 0u);
    EXPECT_EQ(mix.FreeWave(session, blip), 0u);
    EXPECT_EQ(mix.OpenWaveCount(), 0);
    EXPECT_NE(mix.Play(Record(session, 0, blip, 0).data()), 0u);
    mix.CloseSession(session);

    const std::vector<std::int16_t> s = ReadSamples(out);
    // Trims the silence at both ends. What is left is one blip long, give or take 10 samples; a
    // second pass would make it far longer.
    std::size_t first = FirstSound(s), last = s.size();
    while (last > first && s[last - 1] == 0)
        --last;
    EXPECT_NEAR(double(last - first), 0.1 * wavfiles::kRate, 10.0);
}

TEST(SdlWaveMix, WithoutADeviceFallsBackToSilenceAndKeepsWorking)
{
    TempDir dir;
    wavfiles::WriteTone(dir.Path() / "Bell.wav", 800, 0.2);
    // SDL knows no driver of this name, so opening the device fails and the mixer has to turn to
    // the dummy driver by itself.
    UseDriver("no-such-sound-device");
    SdlWaveMix mix;
    mix.SetWaveDirectory(dir.Path().string());
    HANDLE session = mix.Init();
    ASSERT_NE(session, 0);
    EXPECT_EQ(mix.DriverName(), "dummy");
    EXPECT_EQ(mix.Activate(session, 1), 0u);
    EXPECT_EQ(mix.OpenChannel(session, 0, 1), 0u);
    LPMIXWAVE bell = mix.OpenWave(session, "BELL.WAV", 0, 1);
    ASSERT_NE(bell, 0u);
    // One wave handle is played on five channels at once. Nothing waits for the 0.2 s plays to
    // end, so the wave is freed below while some may still be running.
    for (int channel = 0; channel < 5; ++channel)
        EXPECT_EQ(mix.Play(Record(session, channel, bell, 0).data()), 0u) << channel;
    EXPECT_EQ(mix.FlushChannel(session, 2, 4), 0u);
    EXPECT_EQ(mix.FreeWave(session, bell), 0u);
    EXPECT_EQ(mix.CloseChannel(session, 0, 1), 0u);
    EXPECT_EQ(mix.CloseSession(session), 0u);
    // Calls after the end of the session do nothing.
    EXPECT_NE(mix.FlushChannel(session, 0, 4), 0u);
    EXPECT_EQ(mix.OpenWave(session, "BELL.WAV", 0, 1), 0u);
}

TEST(SdlWaveMix, AHeldDeviceOpensWhenReleasedOrWhenACallNeedsIt)
{
    TempDir dir;
    wavfiles::WriteTone(dir.Path() / "Bell.wav", 800, 0.2);
    // Each block below has a mixer of its own, gone before the next block starts, because
    // SDL_WasInit answers for the whole process.
    UseDriver("dummy");
    {
        SdlWaveMix mix;
        mix.HoldDevice();
        HANDLE session = mix.Init();
        ASSERT_NE(session, 0);
        // Nothing can be playing before the device is open: nothing to resume.
        EXPECT_EQ(mix.Activate(session, 1), 0u);
        // Gives an opening that comes late, not just one made inside Init, time to show.
        SDL_Delay(100);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the held device was opened";
        mix.ReleaseDevice();
        EXPECT_EQ(mix.DriverName(), "dummy");
        EXPECT_EQ(mix.CloseSession(session), 0u);
    }
    {
        SdlWaveMix mix;
        mix.SetWaveDirectory(dir.Path().string());
        mix.HoldDevice();
        HANDLE session = mix.Init();
        // The hold is still in force here: opening a wave is the call that needs the device and so
        // opens it.
        LPMIXWAVE bell = mix.OpenWave(session, "BELL.WAV", 0, 1);
        ASSERT_NE(bell, 0u) << mix.OpenError();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(mix.Play(Record(session, 0, bell, 0).data()), 0u);
        // Already open: the release has nothing left to do.
        mix.ReleaseDevice();
        EXPECT_EQ(mix.DriverName(), "dummy");
        EXPECT_EQ(mix.CloseSession(session), 0u);
    }
    {
        SdlWaveMix mix;
        mix.HoldDevice();
        HANDLE held = mix.Init();
        EXPECT_EQ(mix.CloseSession(held), 0u);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a session ended while held was opened";
        EXPECT_NE(mix.FlushChannel(held, 0, 4), 0u);
        // Released, the next session opens its device at once again.
        mix.ReleaseDevice();
        HANDLE next = mix.Init();
        ASSERT_NE(next, 0);
        EXPECT_EQ(mix.DriverName(), "dummy");
        EXPECT_EQ(mix.CloseSession(next), 0u);
    }
}

TEST(SdlWaveMix, EveryCorpusWaveOpensOrIsRefusedWithoutHarm)
{
    const fs::path corpora = fs::path(QUORVIN_CORPORA_DIR) / "wav";
    if (!fs::is_directory(corpora))
        GTEST_SKIP() << "no wave conformance files in " << corpora;
    UseDriver("dummy");
    SdlWaveMix mix;
    HANDLE session = mix.Init();
    ASSERT_NE(session, 0);
    int opened = 0, refused = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpora))
    {
        // The comparison is case-sensitive, so a file ending in ".WAV" is passed over.
        if (entry.path().extension() != ".wav")
            continue;
        // No wave directory is set in this test; the waves are named by their full paths.
        LPMIXWAVE wave = mix.OpenWave(session, entry.path().c_str(), 0, 1);
        if (!wave)
        {
            ++refused;
            continue;
        }
        ++opened;
        // A wave with no whole sample frame may be refused by the mixer; either way the
        // call must come back.
        mix.Play(Record(session, 0, wave, 0).data());
        // Empties the channel before the wave is freed and before the next one is played on it.
        mix.FlushChannel(session, 0, 4);
        EXPECT_EQ(mix.FreeWave(session, wave), 0u);
    }
    // Plain PCM, the format of the game's own sounds, always opens.
    for (const char* name :
         {"magnum/mono8.wav", "magnum/stereo8.wav", "magnum/mono16.wav", "magnum/stereo16.wav",
          "magnum/mono8junk.wav", "hound/pcmwaveformat-16bit-44100Hz-mono.wav",
          "hound/waveformatex-16bit-44100Hz-stereo.wav"})
    {
        LPMIXWAVE wave = mix.OpenWave(session, (corpora / name).c_str(), 0, 1);
        EXPECT_NE(wave, 0u) << name;
        mix.FreeWave(session, wave);
    }
    // Guards against a run that proves little: a corpus nearly empty, or one where nothing is
    // refused. The count at the end shows that refused waves leave nothing open.
    EXPECT_GT(opened, 20);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(mix.OpenWaveCount(), 0);
}

TEST(SdlWaveMix, TheDeviceRestsWhileSilentAndEachSoundWakesItWhole)
{
    TempDir dir;
    const fs::path out = dir.Path() / "rest.raw";
    SdlWaveMix mix;
    HANDLE session = 0;
    LPMIXWAVE blip = 0;
    ASSERT_NO_FATAL_FAILURE(OpenBlip(mix, dir, out, session, blip));
    // Polls every 10 ms for at most 5 s, so it returns soon after the device rests and a slow
    // machine still gets its time.
    auto restsSoon = [&]
    {
        for (int waited = 0; waited < 5000 && !mix.DevicePaused(); waited += 10)
            SDL_Delay(10);
        return mix.DevicePaused();
    };
    EXPECT_TRUE(mix.DevicePaused()) << "nothing has played yet";
    // The second round starts from a device that has rested after a sound, not from one that has
    // never played.
    for (int played = 0; played < 2; ++played)
    {
        ASSERT_EQ(mix.Play(Record(session, 2, blip, 0).data()), 0u);
        EXPECT_FALSE(mix.DevicePaused());
        EXPECT_TRUE(restsSoon());
        EXPECT_FALSE(mix.IsPlaying(2));
    }
    mix.CloseSession(session);

    // Both blips are in the output whole: runs of sound parted by silence.
    const std::vector<std::int16_t> s = ReadSamples(out);
    std::vector<std::size_t> lengths;
    for (std::size_t i = FirstSound(s); i < s.size();)
    {
        std::size_t end = i, quiet = 0;
        // A run of sound ends only after 100 zero samples in a row, so the zeros a tone passes
        // through do not split it. With sound from 50 to 2254, `end` stops at 2255 and the length
        // is 2205.
        for (std::size_t j = i; j < s.size() && quiet < 100; ++j)
        {
            quiet = s[j] == 0 ? quiet + 1 : 0;
            if (s[j] != 0)
                end = j + 1;
        }
        lengths.push_back(end - i);
        // Goes on from the end of the run, not from where the scan stopped. As s[i] is not zero
        // when a round begins, `end` is always past i and the loop moves on.
        i = end;
        while (i < s.size() && s[i] == 0)
            ++i;
    }
    ASSERT_EQ(lengths.size(), 2u);
    // A blip clipped when the device woke or went to rest would come out short here.
    for (std::size_t length : lengths)
        EXPECT_NEAR(double(length), 0.1 * wavfiles::kRate, 10.0);
}
