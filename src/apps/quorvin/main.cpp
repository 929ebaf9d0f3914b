#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include "platform/SystemCalls.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"

int main(int argc, char* argv[])
{
    QtWindowSystem windows(argc, argv);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    // Sounds lie beside the executable, whatever the current directory.
    SdlWaveMix mixer;
    std::string exe = GetModuleFileName();
    mixer.SetWaveDirectory(exe.substr(0, exe.find_last_of('/') + 1));
    SetWaveMix(&mixer);
    int result = OwlMain(argc, argv);
    SetWaveMix(nullptr);
    SetPictureCodec(nullptr);
    return result;
}
