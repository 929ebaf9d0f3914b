// Undo and redo of a large paint stroke, and what the history holds after many edits, on the
// largest arena (512 × 512).

#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "play/ArenaEditor.h"
#include "tiles/Tile.h"

#include <benchmark/benchmark.h>

namespace
{

struct EditArena
{
    RecordingWaveMix mix;
    QV_Sound sound;
    ArenaManager manager{512, 512, &sound, nullptr};
    char notes[2048] = "";
    ArenaEditor editor{manager, notes, 2048};

    /// One step that paints `type` into a square of side × side cells.
    void Stroke(int side, int type)
    {
        editor.Begin("Paint");
        for (int x = 1; x <= side; ++x)
            for (int y = 1; y <= side; ++y)
            {
                editor.Touch(x, y);
                manager.AddTile(x, y, manager.NewTile(type));
            }
        editor.End();
    }
};

/// One undo and one redo of a stroke over 10 000 cells: the time per iteration is for both.
void BM_UndoRedoStroke10000(benchmark::State& state)
{
    EditArena arena;
    arena.Stroke(100, kElbowTile);
    for (auto _ : state)
    {
        arena.editor.Undo();
        arena.editor.Redo();
    }
    state.counters["cells"] = 10000;
}

/// 100 000 one-cell edits (alternating kinds over the arena): the history's bytes.
void BM_HistoryAfter100000Edits(benchmark::State& state)
{
    for (auto _ : state)
    {
        EditArena arena;
        for (int i = 0; i < 100000; ++i)
        {
            const int x = 1 + i % 510;
            const int y = 1 + (i / 510) % 510;
            arena.editor.Begin("Place");
            arena.editor.Touch(x, y);
            arena.manager.AddTile(x, y, arena.manager.NewTile(i % 2 ? kElbowTile : kStraightTile));
            arena.editor.End();
        }
        state.counters["history_MB"] = double(arena.editor.History().Bytes()) / (1 << 20);
        state.counters["steps"] = double(arena.editor.History().Size());
    }
}

} // namespace

BENCHMARK(BM_UndoRedoStroke10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryAfter100000Edits)->Unit(benchmark::kMillisecond)->Iterations(1);
