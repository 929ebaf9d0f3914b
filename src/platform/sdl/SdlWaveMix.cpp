#include "platform/sdl/SdlWaveMix.h"

#include "platform/LittleEndian.h"

#include "platform/FileService.h"

#include "platform/sdl/SdlLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{

/// The libraries; only called where a session is open (they were loaded to open it).
const SdlLibrary& Sdl()
{
    return *SdlLibrary::Get();
}

constexpr unsigned kOK = 0;
constexpr unsigned kError = 1;
/// The play record's loop count that means "until flushed".
constexpr std::uint16_t kLoopForever = 0xFFFF;

/// The device SDL_mixer plays on, once found (0: not known). While no channel plays it is
/// paused: SDL then skips the mixer's callback on its audio thread and fills the device
/// with silence itself, at the same pace, so a sound played is mixed in at the very next
/// buffer, as it would have been.
std::atomic<SDL_AudioDeviceID> sgDevice{0};

/// Called by SDL_mixer (with the device locked) when a channel stops.
void PauseWhenSilent(int)
{
    if (const SDL_AudioDeviceID device = sgDevice.load(); device && Sdl().Playing(-1) == 0)
        Sdl().PauseAudioDevice(device, 1);
}

/// The device Mix_OpenAudio has just opened: the one device that plays (0 when not one).
SDL_AudioDeviceID OpenedDevice()
{
    SDL_AudioDeviceID found = 0;
    // SDL numbers its open devices from 1, at most 16 of them.
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (Sdl().GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
        {
            if (found)
                return 0;
            found = id;
        }
    return found;
}

bool OpenDevice(int rate, int channels)
{
    // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads, and the game
    // could no longer be stopped from outside (a logout, kill, Ctrl+C in a terminal).
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Sdl().OpenAudio(rate, AUDIO_S16SYS, channels, 1024) == 0)
        return true;
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

/// Opens the device, or SDL's silent one when there is none, with the session's channels.
bool OpenDeviceOrSilence(int rate, int channels, int mixChannels)
{
    if (!SdlLibrary::Get())
        return false; // no sound library: the session ends, as without any device
    bool open = OpenDevice(rate, channels);
    if (!open)
    {
        // No sound device: play into silence so that every later call still works.
        Sdl().SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = OpenDevice(rate, channels);
        Sdl().ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (open)
    {
        Sdl().AllocateChannels(mixChannels);
        sgDevice = OpenedDevice();
        Sdl().ChannelFinished(&PauseWhenSilent);
        PauseWhenSilent(-1);
    }
    // SDL keeps per-thread data (its last error) for this thread, which ends now.
    Sdl().TLSCleanup();
    return open;
}
} // namespace

SdlWaveMix::SdlWaveMix() = default;

SdlWaveMix::~SdlWaveMix()
{
    if (itsSession)
        CloseSession(itsSession);
}

void SdlWaveMix::AwaitDevice() const
{
    if (itsOpening.valid() && !itsOpening.get())
        itsSession = 0;
}

bool SdlWaveMix::StillOpening() const
{
    return itsOpening.valid() &&
           itsOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool SdlWaveMix::Held() const
{
    // A held device's opening is deferred: it runs when it is first waited for.
    return itsOpening.valid() &&
           itsOpening.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
}

void SdlWaveMix::ReleaseDevice()
{
    itsHeld = false;
    if (Held())
        itsOpening = std::async(std::launch::async, OpenDeviceOrSilence, itsRate, itsDeviceChannels,
                                kChannels);
}

std::string SdlWaveMix::DriverName() const
{
    AwaitDevice();
    const char* name = itsSession ? Sdl().GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool SdlWaveMix::IsPlaying(int channel) const
{
    AwaitDevice();
    return itsSession && ValidChannel(channel) && Sdl().Playing(channel) != 0;
}

HANDLE SdlWaveMix::Init()
{
    return ConfigureInit(nullptr);
}

HANDLE SdlWaveMix::ConfigureInit(const MIXCONFIG* config)
{
    AwaitDevice();
    if (itsSession)
        return itsSession;
    int channels = 2, rate = 44100;
    if (config && config->wChannels == 1)
        channels = 1;
    if (config && config->wSamplingRate == 11)
        rate = 11025;
    else if (config && config->wSamplingRate == 22)
        rate = 22050;
    itsRate = rate;
    itsDeviceChannels = channels;
    itsOpening = std::async(itsHeld ? std::launch::deferred : std::launch::async,
                            OpenDeviceOrSilence, rate, channels, kChannels);
    if (++itsLastSession == 0)
        ++itsLastSession;
    itsSession = itsLastSession;
    return itsSession;
}

unsigned SdlWaveMix::Activate(HANDLE session, int activate)
{
    // Before the device is open nothing plays, so there is nothing to pause or resume.
    if (ValidSession(session) && StillOpening())
        return kOK;
    AwaitDevice();
    if (!ValidSession(session))
        return kError;
    if (activate)
    {
        Sdl().Resume(-1);
        if (Sdl().Playing(-1) != 0)
            Resound();
    }
    else
        Sdl().Pause(-1);
    return kOK;
}

unsigned SdlWaveMix::OpenChannel(HANDLE session, int channel, std::uint32_t)
{
    // Every channel is open for the whole session.
    return ValidSession(session) && ValidChannel(channel) ? kOK : kError;
}

unsigned SdlWaveMix::CloseChannel(HANDLE session, int channel, std::uint32_t flags)
{
    AwaitDevice();
    if (!ValidSession(session) || !ValidChannel(channel))
        return kError;
    // Flag 1 closes every channel, as it opened every one.
    Sdl().HaltChannel((flags & 1) ? -1 : channel);
    return kOK;
}

std::string SdlWaveMix::ResolveWave(const char* fileName) const
{
    if (std::strchr(fileName, '/'))
        return fileName;
    // The program upper-cases every name; the files are spelled in mixed case.
    return FileService::FindCaseBlind(itsWaveDirectory, fileName);
}

LPMIXWAVE SdlWaveMix::OpenWave(HANDLE session, const char* fileName, unsigned, std::uint32_t)
{
    AwaitDevice();
    if (!ValidSession(session) || !fileName || !*fileName)
    {
        itsOpenError = "no session or no file name";
        return 0;
    }
    // The file is read by us, not by SDL: SDL would open a named pipe and wait for a writer.
    const std::string path = ResolveWave(fileName);
    std::string bytes;
    std::string whyNot;
    if (!FileService::ReadRegularFile(path, kMaxWaveBytes, bytes, whyNot))
    {
        itsOpenError = path + ": " + whyNot;
        return 0;
    }
    SDL_RWops* memory = Sdl().RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = memory ? Sdl().LoadWAV_RW(memory, 1) : nullptr;
    if (!chunk)
    {
        itsOpenError = path + ": " + Sdl().GetError();
        return 0;
    }
    itsOpenError.clear();
    if (itsNextWave == 0)
        ++itsNextWave;
    LPMIXWAVE wave = itsNextWave++;
    itsWaves[wave] = chunk;
    return wave;
}

unsigned SdlWaveMix::FreeWave(HANDLE session, LPMIXWAVE wave)
{
    AwaitDevice();
    auto it = itsWaves.find(wave);
    if (!ValidSession(session) || it == itsWaves.end())
        return kError;
    Sdl().FreeChunk(it->second); // stops any channel still playing it
    itsWaves.erase(it);
    return kOK;
}

unsigned SdlWaveMix::Play(const std::uint8_t* playParams)
{
    if (!playParams || LittleEndian::Read16(playParams) != kMixPlayParamsSize)
        return kError;
    const HANDLE session = LittleEndian::Read16(playParams + 2);
    const int channel = std::int16_t(LittleEndian::Read16(playParams + 4));
    const LPMIXWAVE wave = LittleEndian::Read32(playParams + 6);
    const std::uint16_t loops = LittleEndian::Read16(playParams + 16);
    AwaitDevice();
    auto it = itsWaves.find(wave);
    if (!ValidSession(session) || !ValidChannel(channel) || it == itsWaves.end())
        return kError;
    // Loops counts the repetitions after the first play, as SDL's does.
    int repeat = loops == kLoopForever ? -1 : int(loops);
    // Played first, then the device resumed: a channel ending meanwhile sees this one.
    const bool played = Sdl().PlayChannel(channel, it->second, repeat) == channel;
    if (played)
        Resound();
    return played ? kOK : kError;
}

unsigned SdlWaveMix::FlushChannel(HANDLE session, int channel, std::uint32_t)
{
    AwaitDevice();
    if (!ValidSession(session) || !ValidChannel(channel))
        return kError;
    Sdl().HaltChannel(channel);
    return kOK;
}

unsigned SdlWaveMix::CloseSession(HANDLE session)
{
    if (ValidSession(session) && Held())
    {
        // Never opened, so there is nothing to close: no wave can have been opened either.
        itsOpening = {};
        itsSession = 0;
        return kOK;
    }
    AwaitDevice();
    if (!ValidSession(session))
        return kError;
    Sdl().HaltChannel(-1);
    for (auto& [wave, chunk] : itsWaves)
        Sdl().FreeChunk(chunk);
    itsWaves.clear();
    Sdl().ChannelFinished(nullptr);
    sgDevice = 0;
    Sdl().CloseAudio();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    itsSession = 0;
    return kOK;
}

void SdlWaveMix::Resound()
{
    if (const SDL_AudioDeviceID device = sgDevice.load())
        Sdl().PauseAudioDevice(device, 0);
}

bool SdlWaveMix::DevicePaused() const
{
    AwaitDevice();
    const SDL_AudioDeviceID device = sgDevice.load();
    return itsSession && device && Sdl().GetAudioDeviceStatus(device) == SDL_AUDIO_PAUSED;
}

void SdlWaveMix::Pump()
{
    // SDL mixes on its own audio thread; there is nothing to pump.
}

unsigned SdlWaveMix::GetInfo(WAVEMIXINFO* info)
{
    if (!info || !SdlLibrary::Get())
        return kError;
    const SDL_version* v = Sdl().Linked_Version();
    info->bVersionMajor = std::uint8_t(v->major);
    info->bVersionMinor = std::uint8_t(v->minor);
    std::snprintf(info->szDate, sizeof info->szDate, "SDL_mixer");
    info->dwFormats = 0;
    return kOK;
}
