// Feeds arbitrary bytes to the clipboard's tile reader, as text another program put there.
// Refused text must say why and leave the block as it was; accepted text must write back to
// text that reads the same block, and every cell must go into an arena.

#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/Assert.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "play/ArenaEditor.h"
#include "play/TileBlock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TileBlock before({1, 1, {"2 0 0"}});
    TileBlock block = before;
    std::string why;
    if (!block.Read(text, why))
    {
        if (why.empty() || block.Text() != before.Text())
            std::abort();
        return 0;
    }
    TileBlock again;
    if (!again.Read(block.Text(), why) || again.Text() != block.Text())
        std::abort();

    RecordingWaveMix mix;
    RecordingMessageBox boxes;
    QV_Sound sound;
    ArenaManager manager(8, 8, &sound, nullptr);
    char notes[1] = {};
    ArenaEditor editor(manager, notes, 1);
    for (int x = 0; x < block.Width() && x < 64; ++x)
        for (int y = 0; y < block.Height() && y < 64; ++y)
            if (!editor.SetCell(x % 8, y % 8, block.Cell(x, y)) ||
                editor.CellText(x % 8, y % 8) != block.Cell(x, y))
                std::abort();
    editor.SetWormholeOrder(editor.WormholeOrder());
    return 0;
}
