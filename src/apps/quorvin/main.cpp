#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include "arena/ArenaManager.h"
#include "platform/FileService.h"
#include "platform/PicturePrefetch.h"
#include "platform/SystemCalls.h"
#include "platform/anim/AnimationTextReader.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"

int main(int argc, char* argv[])
{
    // A save past the file size limit is then reported, not the end of the game.
    FileService::IgnoreFileSizeSignal();
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    // A recorded run's picture dropped on the window is checked by the code it carries.
    AnimationTextReader runPictures;
    SetPictureTextReader(&runPictures);
    int result = 0;
    {
        // The first paint draws the arena's background first: it is decoded while the
        // window system starts, which leaves a processor idle.
        PicturePrefetch prefetch({FileService::FindCaseBlind(FileService::ExecutableFolder(),
                                                             ArenaManager::kBackgroundPicture)});
        QtWindowSystem windows(argc, argv);
        // Sounds lie beside the executable, whatever the current directory. The audio driver
        // is found and opened once the window has been painted (or by the first sound, if
        // sooner): loading it takes as long as showing the window, and would compete with it.
        SdlWaveMix mixer;
        mixer.SetWaveDirectory(FileService::ExecutableFolder());
        mixer.HoldDevice();
        windows.AfterFirstPaint([&mixer] { mixer.ReleaseDevice(); });
        SetWaveMix(&mixer);
        result = OwlMain(argc, argv);
        SetWaveMix(nullptr);
    }
    SetPictureTextReader(nullptr);
    SetPictureCodec(nullptr);
    return result;
}
