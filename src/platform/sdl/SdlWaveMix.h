#pragma once

#include "platform/WaveMix.h"

#include <cstddef>
#include <future>
#include <map>
#include <string>

struct Mix_Chunk;

/// The wave-mixing library on SDL2_mixer: numbered channels (at least five) that play
/// at the same time, waves opened once and kept until freed, a flush that cuts a channel
/// off. When no audio device can be opened it falls back to SDL's silent "dummy" driver,
/// so every call stays valid and the game goes on without sound.
///
/// The device is opened on a thread of its own (finding and opening it can take a tenth of
/// a second, which the window need not wait for): Init returns the session at once, and the
/// first call that needs the device waits until it is open. A session whose device could
/// not be opened at all ends then, and calls on it do nothing, as they would had Init failed.
class SdlWaveMix : public WaveMixApi
{
public:
    /// Number of mixing channels the session provides.
    static constexpr int kChannels = 8;
    /// Largest wave file opened, in bytes (a minute of CD sound is about 10 MiB).
    static constexpr std::size_t kMaxWaveBytes = 64u << 20;

    SdlWaveMix();
    /// Closes the session if it is still open.
    ~SdlWaveMix() override;
    SdlWaveMix(const SdlWaveMix&) = delete;
    SdlWaveMix& operator=(const SdlWaveMix&) = delete;

    /// The folder in which bare wave file names are looked up, matched without regard to
    /// letter case; empty means the current directory. Names with a '/' are used as given.
    void SetWaveDirectory(const std::string& directory) { itsWaveDirectory = directory; }

    /// From now on a session's device is not opened when Init begins the session, but when
    /// ReleaseDevice is called, or by the first call that needs it (which then waits while
    /// it opens): the program's window can come up without the audio driver competing for
    /// the processor.
    void HoldDevice() { itsHeld = true; }
    /// Opens devices at Init again, and begins opening the held session's, on its own thread.
    void ReleaseDevice();

    /// The SDL audio driver in use ("dummy" after a fallback); empty while no session is
    /// open.
    std::string DriverName() const;
    /// Waves opened and not yet freed.
    int OpenWaveCount() const { return int(itsWaves.size()); }
    /// True while `channel` is playing.
    bool IsPlaying(int channel) const;
    /// True while the device is paused because no channel plays (SDL then fills it with
    /// silence without waking the mixer); the next Play resumes it at once.
    bool DevicePaused() const;
    /// Why the last OpenWave gave no wave (the file and the reason); empty after a success.
    const std::string& OpenError() const { return itsOpenError; }

    // WaveMixApi. Every call returns 0 on success; a non-zero result means it did nothing.
    HANDLE Init() override;
    HANDLE ConfigureInit(const MIXCONFIG* config) override;
    unsigned Activate(HANDLE session, int activate) override;
    unsigned OpenChannel(HANDLE session, int channel, std::uint32_t flags) override;
    unsigned CloseChannel(HANDLE session, int channel, std::uint32_t flags) override;
    LPMIXWAVE OpenWave(HANDLE session, const char* fileName, unsigned instance,
                       std::uint32_t flags) override;
    unsigned FreeWave(HANDLE session, LPMIXWAVE wave) override;
    unsigned Play(const std::uint8_t* playParams) override;
    unsigned FlushChannel(HANDLE session, int channel, std::uint32_t flags) override;
    unsigned CloseSession(HANDLE session) override;
    void Pump() override;
    unsigned GetInfo(WAVEMIXINFO* info) override;

private:
    bool ValidSession(HANDLE session) const { return session != 0 && session == itsSession; }
    /// Waits until the device Init began to open is open, or has failed (the session then
    /// ends); afterwards returns at once.
    void AwaitDevice() const;
    /// True while the device is still being opened (or is held): no wave can be playing yet.
    bool StillOpening() const;
    /// True while the session's device is held and not yet opening.
    bool Held() const;
    bool ValidChannel(int channel) const { return channel >= 0 && channel < kChannels; }
    /// Lets the device play again after it was paused for silence.
    static void Resound();
    std::string ResolveWave(const char* fileName) const;

    mutable HANDLE itsSession = 0;
    mutable std::future<bool> itsOpening;
    HANDLE itsLastSession = 0;
    bool itsHeld = false;
    int itsRate = 0;
    int itsDeviceChannels = 0;
    std::map<LPMIXWAVE, Mix_Chunk*> itsWaves;
    LPMIXWAVE itsNextWave = 1;
    std::string itsWaveDirectory;
    std::string itsOpenError;
};
