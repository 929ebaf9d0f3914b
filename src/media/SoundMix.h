#pragma once

#include "platform/WaveMix.h"

#include <cstdint>

/// One session of the wave-mixing library: opened and activated on construction, its
/// channel closed and the session closed on destruction. Results are passed on, never
/// tested.
class SoundMix
{
public:
    /// Opens the session (with `config` when given), opens `channel` with `channelFlags`
    /// and activates the session.
    SoundMix(int channel, unsigned long channelFlags, MIXCONFIG* config);
    /// What asks for no session: a sound that plays nothing opens none, so that reading,
    /// proving and solving arenas never touch the sound device.
    struct NoSession
    {
    };
    /// No session (Session() is 0): the destructor closes nothing.
    explicit SoundMix(NoSession);
    ~SoundMix();
    SoundMix(const SoundMix&) = delete;
    SoundMix& operator=(const SoundMix&) = delete;

    unsigned CloseSession();
    unsigned Activate(int on);
    unsigned OpenChannel(int channel, unsigned long flags);
    unsigned CloseChannel(int channel, unsigned long flags);
    unsigned FlushChannel(int channel, unsigned long flags);
    LPMIXWAVE OpenWave(const char* name, unsigned int instance, unsigned long flags);
    unsigned FreeWave(LPMIXWAVE wave);
    void Pump();
    unsigned GetInfo(WAVEMIXINFO* info);
    /// Fills the 18-byte play record and plays `wave` on `channel`.
    unsigned Play(LPMIXWAVE wave, unsigned short loops, int channel, unsigned long flags,
                  unsigned int window);

    HANDLE Session() const { return itsSession; }

protected:
    HANDLE itsSession;
    std::int16_t itsChannel;
    std::uint32_t itsChannelFlags;
};
