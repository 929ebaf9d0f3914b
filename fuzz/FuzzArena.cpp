// Feeds arbitrary bytes to the arena file reader, as a file opened by the player. A
// refused file must say why and leave the open arena exactly as it was; an accepted one
// must write back to a file that reads the same, and must roll: a few hundred updates in
// fast forward, with drawing, so that damaged but readable arenas are exercised too.

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "platform/qt/image/QtPictureCodec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The pictures lie beside the fuzzer, as beside the game.
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        QVFuncs::StoreExePath(path);
    static QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RecordingWaveMix mix;
    RecordingMessageBox boxes;
    QV_Sound sound;
    sound.Enable(1);
    ArenaManager manager(13, 9, &sound, nullptr);

    const std::string before = ArenaFile::Format(manager, "old notes");
    std::string notes = "old notes";
    std::string whyNot;
    std::istringstream in(bytes, std::ios::binary);
    int line = -1;
    if (!ArenaFile::Read(in, manager, notes, whyNot, &line))
    {
        const long lines = 1 + long(std::count(bytes.begin(), bytes.end(), '\n'));
        if (whyNot.empty() || notes != "old notes" ||
            ArenaFile::Format(manager, notes) != before || line < 0 || line > lines)
            std::abort(); // a refusal says why, names a line of the file or none, and
                          // touches nothing
        return 0;
    }
    if (notes.size() > ArenaFile::kMaxNotesLength)
        std::abort();

    // What was read writes back to a file that reads the same.
    const std::string written = ArenaFile::Format(manager, notes);
    ArenaManager again(13, 9, &sound, nullptr);
    std::string notesAgain;
    std::istringstream back(written, std::ios::binary);
    if (!ArenaFile::Read(back, again, notesAgain, whyNot) || notesAgain != notes ||
        ArenaFile::Format(again, notesAgain) != written)
        std::abort();

    TBitmap screen(160, 120);
    TDC dc(screen);
    manager.SetArenaPixelSize(TSize(160, 120));
    TRect all(0, 0, 160, 120);
    manager.Paint(dc, 1, all);
    manager.FastForward();
    for (int tick = 0; tick < 8 && manager.IsRunning(); ++tick)
        manager.Timer(dc);
    manager.Reset();
    return 0;
}
