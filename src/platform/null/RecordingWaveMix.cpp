/*
 * Stands in for the wave-mixing library by appending a record of each call to one list, with no
 * sound made. OpenWave hands out handles and remembers the file name behind each; FreeWave and
 * Play look that name up, so their records can be read by file. CallsNamed and Plays pick from the
 * list afterwards.
 */
#include "platform/null/RecordingWaveMix.h"

#include "platform/LittleEndian.h"

RecordingWaveMix::RecordingWaveMix() : pItsPrevious(&WaveMix())
{
    SetWaveMix(this);
}

RecordingWaveMix::~RecordingWaveMix()
{
    SetWaveMix(pItsPrevious);
}

HANDLE RecordingWaveMix::Init()
{
    calls.push_back({"Init"});
    return 1;
}

HANDLE RecordingWaveMix::ConfigureInit(const MIXCONFIG*)
{
    calls.push_back({"ConfigureInit"});
    return 1;
}

unsigned RecordingWaveMix::Activate(HANDLE, int activate)
{
    calls.push_back({"Activate", -1, std::uint32_t(activate)});
    return 0;
}

unsigned RecordingWaveMix::OpenChannel(HANDLE, int channel, std::uint32_t flags)
{
    calls.push_back({"OpenChannel", channel, flags});
    return 0;
}

unsigned RecordingWaveMix::CloseChannel(HANDLE, int channel, std::uint32_t flags)
{
    calls.push_back({"CloseChannel", channel, flags});
    return 0;
}

LPMIXWAVE RecordingWaveMix::OpenWave(HANDLE, const char* fileName, unsigned, std::uint32_t flags)
{
    // A std::string must not be built from a null pointer, so a null name is recorded as an empty
    // one.
    std::string name = fileName ? fileName : "";
    Call c{"OpenWave", -1, flags, name};
    // A refused open is recorded as well, with wave 0. Handles count up from 1, which keeps 0 free
    // to mean failure.
    if (!opens || opens(name))
    {
        c.wave = itsNextWave++;
        itsWaves[c.wave] = name;
    }
    calls.push_back(c);
    return c.wave;
}

unsigned RecordingWaveMix::FreeWave(HANDLE, LPMIXWAVE wave)
{
    Call c{"FreeWave"};
    c.wave = wave;
    auto it = itsWaves.find(wave);
    // The name is copied before the entry goes. An unknown handle is still recorded, with an empty
    // file name.
    if (it != itsWaves.end())
    {
        c.file = it->second;
        itsWaves.erase(it);
    }
    calls.push_back(c);
    return 0;
}

unsigned RecordingWaveMix::Play(const std::uint8_t* p)
{
    Call c{"Play"};
    // The parameters are read as packed little-endian bytes, so at least 18 must be there. The
    // channel is signed: bytes FF FF give -1, not 65535.
    c.channel = std::int16_t(LittleEndian::Read16(p + 4));
    c.wave = LittleEndian::Read32(p + 6);
    c.flags = LittleEndian::Read32(p + 12);
    c.loops = LittleEndian::Read16(p + 16);
    auto it = itsWaves.find(c.wave);
    if (it != itsWaves.end())
        c.file = it->second;
    calls.push_back(c);
    if (onPlay)
        onPlay(c.file, c.channel);
    return 0;
}

unsigned RecordingWaveMix::FlushChannel(HANDLE, int channel, std::uint32_t flags)
{
    calls.push_back({"FlushChannel", channel, flags});
    return 0;
}

unsigned RecordingWaveMix::CloseSession(HANDLE)
{
    calls.push_back({"CloseSession"});
    return 0;
}

void RecordingWaveMix::Pump()
{
    calls.push_back({"Pump"});
}

unsigned RecordingWaveMix::GetInfo(WAVEMIXINFO*)
{
    calls.push_back({"GetInfo"});
    return 0;
}

std::vector<RecordingWaveMix::Call> RecordingWaveMix::CallsNamed(const std::string& name) const
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingWaveMix::Plays() const
{
    std::vector<std::string> out;
    // "hit.wav" played on channel 2 gives "hit.wav 2".
    for (const Call& c : calls)
        if (c.name == "Play")
            out.push_back(c.file + " " + std::to_string(c.channel));
    return out;
}
