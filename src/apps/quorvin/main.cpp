#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include "platform/FileService.h"
#include "platform/sdl/SdlWaveMix.h"

int main(int argc, char* argv[])
{
    // A save past the file size limit is then reported, not the end of the game.
    FileService::IgnoreFileSizeSignal();
    QtWindowSystem windows(argc, argv);
    // Sounds lie beside the executable, whatever the current directory.
    SdlWaveMix mixer;
    mixer.SetWaveDirectory(FileService::ExecutableFolder());
    SetWaveMix(&mixer);
    int result = OwlMain(argc, argv);
    SetWaveMix(nullptr);
    return result;
}
