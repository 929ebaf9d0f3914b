#include "platform/qt/QtWindowSystem.h"
#include "shell/LanguageChoice.h"
#include "shell/QuorvinApp.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "platform/FileService.h"
#include "platform/PicturePrefetch.h"
#include "platform/SystemCalls.h"
#include "platform/anim/AnimationTextReader.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"
#include "tiles/PictureSet.h"
#include "tiles/TileKinds.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
/// The picture files of the tile kinds the arena file `path` shows, for the first paint
/// of an opened file; none when it is no arena file. Runs on the prefetch's thread.
std::vector<std::string> PicturesOfArena(const std::string& path)
{
    std::string bytes;
    std::string why;
    if (!FileService::ReadRegularFile(path, ArenaFile::kMaxFileSize, bytes, why))
        return {};
    std::vector<std::string> paths;
    for (int type : ArenaFile::TypesIn(bytes))
        if (const PictureSet* pictures = TileKinds::Of(type).pictures)
            for (std::string& p : pictures->FilePaths(FileService::ExecutableFolder()))
                paths.push_back(std::move(p));
    return paths;
}
} // namespace

int main(int argc, char* argv[])
{
    // A save past the file size limit is then reported, not the end of the game.
    FileService::IgnoreFileSizeSignal();
    // The texts in the player's language, before any thread starts (the language goes into
    // the environment) and before the first window and the toolkit's own texts are made.
    // The runner's lines stay English: it chooses none.
    LanguageChoice::Apply(QuorvinApp::kProfile);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    // A recorded run's picture dropped on the window is checked by the code it carries.
    AnimationTextReader runPictures;
    SetPictureTextReader(&runPictures);
    int result = 0;
    {
        // The first paint draws the arena's background first: it is decoded while the
        // window system starts, which leaves a processor idle; then, for a file opened at
        // the start, the pictures of the tile kinds its arena shows.
        std::function<std::vector<std::string>()> opened;
        if (argc > 1 && argv[1] && *argv[1])
            opened = [path = std::string(argv[1])] { return PicturesOfArena(path); };
        PicturePrefetch prefetch({FileService::FindCaseBlind(FileService::ExecutableFolder(),
                                                             ArenaManager::kBackgroundPicture)},
                                 std::move(opened));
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
