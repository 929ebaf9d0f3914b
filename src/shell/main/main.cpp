/*
 * Sets up the window system and, where SDL_mixer is built in, the sound output, then runs the
 * application and returns its result.
 */
#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#ifdef QUORVIN_HAVE_SDL_MIXER
#include "platform/SystemCalls.h"
#include "platform/sdl/SdlWaveMix.h"
#endif

int main(int argc, char* argv[])
{
    QtWindowSystem windows(argc, argv);
#ifdef QUORVIN_HAVE_SDL_MIXER
    // Sounds lie beside the executable, whatever the current directory.
    SdlWaveMix mixer;
    std::string exe = GetModuleFileName();
    // Keeps the last slash: "/opt/game/run" becomes "/opt/game/".
    mixer.SetWaveDirectory(exe.substr(0, exe.find_last_of('/') + 1));
    SetWaveMix(&mixer);
#endif
    int result = OwlMain(argc, argv);
#ifdef QUORVIN_HAVE_SDL_MIXER
    // Unhooks the mixer before it is destroyed at the end of main, so no dangling pointer remains.
    SetWaveMix(nullptr);
#endif
    return result;
}
