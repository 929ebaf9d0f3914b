/*
 * Wraps the calls of the wave-mixing library, passing the session handle obtained at construction
 * to those that work on a session. Play is the exception: it packs its arguments, the handle among
 * them, into a byte record.
 */
#include "media/SoundMix.h"

namespace
{
// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
} // namespace

SoundMix::SoundMix(int channel, unsigned long channelFlags, MIXCONFIG* config)
{
    itsSession = config ? WaveMix().ConfigureInit(config) : WaveMix().Init();
    itsChannel = std::int16_t(channel);
    itsChannelFlags = std::uint32_t(channelFlags);
    OpenChannel(itsChannel, itsChannelFlags);
    Activate(1);
}

SoundMix::SoundMix(NoSession) : itsSession(0), itsChannel(0), itsChannelFlags(0) {}

SoundMix::~SoundMix()
{
    // A NoSession object opened no channel, so there is nothing to close.
    if (itsSession == 0)
        return;
    // The channel goes first, since closing it still needs the session handle.
    CloseChannel(itsChannel, itsChannelFlags);
    CloseSession();
}

unsigned SoundMix::CloseSession()
{
    return WaveMix().CloseSession(itsSession);
}

unsigned SoundMix::Activate(int on)
{
    return WaveMix().Activate(itsSession, on);
}

unsigned SoundMix::OpenChannel(int channel, unsigned long flags)
{
    return WaveMix().OpenChannel(itsSession, channel, std::uint32_t(flags));
}

unsigned SoundMix::CloseChannel(int channel, unsigned long flags)
{
    return WaveMix().CloseChannel(itsSession, channel, std::uint32_t(flags));
}

unsigned SoundMix::FlushChannel(int channel, unsigned long flags)
{
    return WaveMix().FlushChannel(itsSession, channel, std::uint32_t(flags));
}

LPMIXWAVE SoundMix::OpenWave(const char* name, unsigned int instance, unsigned long flags)
{
    return WaveMix().OpenWave(itsSession, name, instance, std::uint32_t(flags));
}

unsigned SoundMix::FreeWave(LPMIXWAVE wave)
{
    return WaveMix().FreeWave(itsSession, wave);
}

void SoundMix::Pump()
{
    WaveMix().Pump();
}

unsigned SoundMix::GetInfo(WAVEMIXINFO* info)
{
    return WaveMix().GetInfo(info);
}

unsigned SoundMix::Play(LPMIXWAVE wave, unsigned short loops, int channel, unsigned long flags,
                        unsigned int window)
{
    // Written byte by byte because the fields are packed: the four-byte wave sits at offset 6,
    // where a plain struct would normally pad it to 8. The last field, two bytes at 16, ends the
    // record at 18.
    std::uint8_t record[kMixPlayParamsSize];
    Put16(record + 0, kMixPlayParamsSize);
    Put16(record + 2, itsSession);
    Put16(record + 4, std::uint16_t(std::int16_t(channel)));
    Put32(record + 6, wave);
    Put16(record + 10, std::uint16_t(window));
    Put32(record + 12, std::uint32_t(flags));
    Put16(record + 16, loops);
    return WaveMix().Play(record);
}
