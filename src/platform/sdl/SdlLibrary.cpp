/*
 * Binds SDL2 and SDL2_mixer at run time into one table of function pointers. The first Get() runs
 * Load(), which opens both libraries and looks up each call by name; the outcome, table or null,
 * is kept for the rest of the process. The first failure's reason goes into a shared string that
 * Error() returns.
 */
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace
{
std::string sgError;

/// The library of `soname`, kept loaded for the life of the process.
void* Open(const char* soname, std::string& whyNot)
{
    // RTLD_NOW makes an unresolved function fail here instead of at some later call; RTLD_GLOBAL
    // offers the library's symbols to those loaded after it.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
    {
        // Asked once only, since dlerror() clears its message as it returns it.
        const char* why = dlerror();
        whyNot = why ? why : std::string(soname) + " cannot be loaded";
    }
    return handle;
}

template <typename F> bool Find(void* library, const char* name, F& call, std::string& whyNot)
{
    call = reinterpret_cast<F>(dlsym(library, name));
    if (!call)
        whyNot = std::string(name) + " is missing from the sound library";
    return call != nullptr;
}
} // namespace

const SdlLibrary* SdlLibrary::Get()
{
    // The static's initialiser runs once while other threads wait for it, so a failure is final
    // too: no later call tries again.
    static const SdlLibrary* library = []
    {
        auto* l = new SdlLibrary;
        if (l->Load(sgError))
            return static_cast<const SdlLibrary*>(l);
        delete l;
        return static_cast<const SdlLibrary*>(nullptr);
    }();
    return library;
}

const std::string& SdlLibrary::Error()
{
    // Makes sure the load has been tried before the text is read.
    Get();
    return sgError;
}

bool SdlLibrary::Load(std::string& whyNot)
{
    void* sdl = Open("libSDL2-2.0.so.0", whyNot);
    void* mixer = sdl ? Open("libSDL2_mixer-2.0.so.0", whyNot) : nullptr;
    // Stops at the first missing call, so whyNot names that one and the later pointers stay null.
    return mixer && Find(sdl, "SDL_SetHint", SetHint, whyNot) &&
           Find(sdl, "SDL_SetHintWithPriority", SetHintWithPriority, whyNot) &&
           Find(sdl, "SDL_ResetHint", ResetHint, whyNot) &&
           Find(sdl, "SDL_InitSubSystem", InitSubSystem, whyNot) &&
           Find(sdl, "SDL_QuitSubSystem", QuitSubSystem, whyNot) &&
           Find(sdl, "SDL_GetCurrentAudioDriver", GetCurrentAudioDriver, whyNot) &&
           Find(sdl, "SDL_RWFromConstMem", RWFromConstMem, whyNot) &&
           Find(sdl, "SDL_GetError", GetError, whyNot) &&
           Find(sdl, "SDL_TLSCleanup", TLSCleanup, whyNot) &&
           Find(sdl, "SDL_GetAudioDeviceStatus", GetAudioDeviceStatus, whyNot) &&
           Find(sdl, "SDL_PauseAudioDevice", PauseAudioDevice, whyNot) &&
           Find(mixer, "Mix_OpenAudio", OpenAudio, whyNot) &&
           Find(mixer, "Mix_CloseAudio", CloseAudio, whyNot) &&
           Find(mixer, "Mix_AllocateChannels", AllocateChannels, whyNot) &&
           Find(mixer, "Mix_Playing", Playing, whyNot) &&
           Find(mixer, "Mix_Resume", Resume, whyNot) && Find(mixer, "Mix_Pause", Pause, whyNot) &&
           Find(mixer, "Mix_HaltChannel", HaltChannel, whyNot) &&
           Find(mixer, "Mix_LoadWAV_RW", LoadWAV_RW, whyNot) &&
           Find(mixer, "Mix_FreeChunk", FreeChunk, whyNot) &&
           Find(mixer, "Mix_PlayChannel", PlayChannel, whyNot) &&
           Find(mixer, "Mix_ChannelFinished", ChannelFinished, whyNot) &&
           Find(mixer, "Mix_Linked_Version", Linked_Version, whyNot);
}
