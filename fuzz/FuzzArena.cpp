// Feeds arbitrary bytes to the arena file reader, as a file opened by the player. A
// refused file must say why and leave the open arena exactly as it was; an accepted one
// must write back to a file that reads the same, and must roll: 1,800 updates in fast
// forward, with drawing, so that damaged but readable arenas are exercised too.

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{
// The drawing surface: small, for drawing costs per pixel and the tiles' pictures are
// scaled to whatever size a tile has.
constexpr int kScreenWidth = 52;
constexpr int kScreenHeight = 36;

/// What lives for the whole process: the sound, and the arenas that every input is read
/// into, so that only an input's own work is done per input (the background, the ball's
/// and the tiles' pictures are decoded once).
struct Context
{
    RecordingWaveMix mix;
    QV_Sound sound;
    ArenaManager manager{13, 9, &sound, nullptr};
    ArenaManager again{13, 9, &sound, nullptr};
    TBitmap screen{kScreenWidth, kScreenHeight};
    /// The file of a new arena: `manager` is read back to it after each accepted input.
    std::string fresh;

    Context()
    {
        sound.Enable(1);
        fresh = ArenaFile::Format(manager, "old notes");
        TDC dc(screen);
        for (ArenaManager* m : {&manager, &again})
        {
            m->SetArenaPixelSize(TSize(kScreenWidth, kScreenHeight));
            TRect all(0, 0, kScreenWidth, kScreenHeight);
            m->Paint(dc, 1, all);
        }
    }
};

Context* context = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The pictures lie beside the fuzzer, as beside the game.
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        QVFuncs::StoreExePath(path);
    static QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    static Context made;
    context = &made;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The glance at a file's kinds names known kinds, each once, whatever the bytes.
    const std::vector<int> glanced =
        ArenaFile::TypesIn(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < glanced.size(); ++i)
        if (!TileKinds::Find(glanced[i]) ||
            std::find(glanced.begin(), glanced.begin() + std::ptrdiff_t(i), glanced[i]) !=
                glanced.begin() + std::ptrdiff_t(i))
            std::abort();
    RecordingMessageBox boxes;
    // The sounds of the last input are of no use, and kept they would fill the memory.
    context->mix.calls.clear();
    ArenaManager& manager = context->manager;
    const std::string& before = context->fresh;
    std::string notes = "old notes";
    std::string whyNot;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    int line = -1;
    if (!ArenaFile::Read(in, manager, notes, whyNot, &line))
    {
        const long lines = 1 + long(std::count(data, data + size, '\n'));
        if (whyNot.empty() || notes != "old notes" || ArenaFile::Format(manager, notes) != before ||
            line < 0 || line > lines)
            std::abort(); // a refusal says why, names a line of the file or none, and
                          // touches nothing
        return 0;
    }
    if (notes.size() > ArenaFile::kMaxNotesLength)
        std::abort();
    // Of a file that is read, the glance finds the kinds its cells hold (the start tile an
    // arena without one gets aside).
    const Arena& arena = *manager.GetArena();
    for (int x = 0; x < arena.Width(); ++x)
        for (int y = 0; y < arena.Height(); ++y)
        {
            const int type = arena.GetTile(x, y)->Type();
            if (type != kStartTile &&
                std::find(glanced.begin(), glanced.end(), type) == glanced.end())
                std::abort();
        }

    // What was read writes back to a file that reads the same.
    const std::string written = ArenaFile::Format(manager, notes);
    std::string notesAgain;
    std::istringstream back(written, std::ios::binary);
    if (!ArenaFile::Read(back, context->again, notesAgain, whyNot) || notesAgain != notes ||
        ArenaFile::Format(context->again, notesAgain) != written)
        std::abort();

    TDC dc(context->screen);
    manager.SetArenaPixelSize(TSize(kScreenWidth, kScreenHeight));
    TRect all(0, 0, kScreenWidth, kScreenHeight);
    manager.Paint(dc, 1, all);
    manager.FastForward();
    // Long enough (1,800 updates) for a gravity tile's pull to carry the ball across the
    // squares of the gravity field; whatever the tiles hold, the ball stays a number.
    for (int tick = 0; tick < 40 && manager.IsRunning(); ++tick)
    {
        manager.Timer(dc);
        const Ball& ball = *manager.GetBall();
        if (!std::isfinite(ball.SpeedX()) || !std::isfinite(ball.SpeedY()) ||
            !std::isfinite(ball.OffsetX()) || !std::isfinite(ball.OffsetY()))
            std::abort();
    }
    manager.Reset();

    // Back to a new arena for the next input, which then starts from the same arena as this one.
    std::istringstream fresh(before, std::ios::binary);
    if (!ArenaFile::Read(fresh, manager, notes, whyNot) ||
        ArenaFile::Format(manager, "old notes") != before)
        std::abort();
    return 0;
}
