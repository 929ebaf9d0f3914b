#include "platform/qt/QtWindowSystem.h"
#include "shell/QuorvinApp.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/FileService.h"
#include "platform/PicturePrefetch.h"
#include "platform/SystemCalls.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"
#include "tiles/PictureSet.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
/// The picture files of the tile kinds the arena file `path` shows, for the first paint
/// of an opened file; none when it is no arena file. Runs on the prefetch's thread.
std::vector<std::string> PicturesOfArena(const std::string& path)
{
    QV_Sound sound(QV_Sound::Silent{});
    ArenaManager manager(13, 9, &sound, nullptr);
    std::string notes;
    std::string why;
    if (!ArenaFile::Load(path, manager, notes, why))
        return {};
    const Arena& arena = *manager.GetArena();
    std::vector<const PictureSet*> kinds;
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
            if (Tile* tile = arena.GetTile(x, y))
                if (const PictureSet* pictures = tile->Kind().pictures;
                    pictures && std::find(kinds.begin(), kinds.end(), pictures) == kinds.end())
                    kinds.push_back(pictures);
    std::vector<std::string> paths;
    for (const PictureSet* pictures : kinds)
        for (std::string& p : pictures->FilePaths(FileService::ExecutableFolder()))
            paths.push_back(std::move(p));
    return paths;
}
} // namespace

int main(int argc, char* argv[])
{
    // A save past the file size limit is then reported, not the end of the game.
    FileService::IgnoreFileSizeSignal();
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);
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
    SetPictureCodec(nullptr);
    return result;
}
