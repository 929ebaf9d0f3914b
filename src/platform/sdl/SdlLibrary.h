#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

/// The calls of SDL2 and SDL2_mixer that the mixer makes, found in the libraries when they are
/// first needed instead of when the program starts: SDL_mixer brings some forty libraries
/// (its decoders, the sound servers' clients) whose loading the first window would wait
/// for, and the sound device is opened on a thread of its own anyway.
class SdlLibrary
{
public:
    /// The libraries, loaded on the first call (from any thread); null when either is
    /// missing or lacks a call (Error() says why).
    static const SdlLibrary* Get();
    /// Why Get() gave null; empty otherwise.
    static const std::string& Error();

    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&SDL_ResetHint) ResetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
    decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_Linked_Version) Linked_Version = nullptr;

private:
    SdlLibrary() = default;
    bool Load(std::string& whyNot);
};
