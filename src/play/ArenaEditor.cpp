/*
 * Collects changes to an arena into steps that can be undone and redone. Begin opens a step, the
 * Touch calls store how things stood before a change, and End reads how they stand afterwards,
 * drops what came out equal and pushes the rest to the history. Undo and Redo take a step from the
 * history and let Apply write back the before or the after half of its pairs. The touch index and
 * the wormhole order read at Begin belong to the open step, so a touch with no step open records
 * nothing.
 */
#include "play/ArenaEditor.h"

#include "tiles/TileKinds.h"

#include "tiles/TileRecord.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "tiles/Tile.h"
#include "tiles/WormHoleTile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <locale>
#include <sstream>

ArenaEditor::ArenaEditor(ArenaManager& manager, char* notes, int notesSize)
    : itsManager(manager), pItsNotes(notes), itsNotesSize(notesSize)
{
    // Tiles that the arena replaces by itself (the one start tile, the one finish tile)
    // belong to the step that caused it.
    itsManager.onReplace = [this](long x, long y)
    {
        // Undo and Redo run with no step open, so replacements caused by playing a step back are
        // not recorded.
        if (itsOpen)
            Touch(int(x), int(y));
    };
}

ArenaEditor::~ArenaEditor()
{
    // The callback holds this editor's address and must not outlive it, so the manager has to
    // outlive the editor.
    itsManager.onReplace = nullptr;
}

const char* ArenaEditor::KindName(int type)
{
    const TileKind* kind = TileKinds::Find(type);
    return kind ? kind->editName : "Tile";
}

std::string ArenaEditor::CellText(int x, int y) const
{
    Tile* tile = itsManager.TileAt(x, y);
    if (!tile)
        return std::string();
    TileRecord record;
    record.type = std::int16_t(tile->Type());
    tile->SaveThySelf(record);
    // Set again after the tile has written itself, so that the text starts from Type() whatever
    // SaveThySelf left in the field.
    record.type = std::int16_t(tile->Type());
    return TileRecordText(record);
}

bool ArenaEditor::SetCell(int x, int y, const std::string& text)
{
    if (!itsManager.TileAt(x, y))
        return false;
    // The text is parsed before a tile is made, so a refused text leaves the cell as it was.
    TileRecord record;
    if (!TileRecordFromText(text, record))
        return false;
    Tile* tile = itsManager.NewTile(record.type);
    tile->LoadThySelf(record);
    itsManager.AddTile(x, y, tile);
    return true;
}

std::vector<std::pair<int, int>> ArenaEditor::WormholeOrder() const
{
    std::vector<std::pair<int, int>> order;
    for (WormHoleTile* w = WormHoleTile::FirstWormHole(&itsManager); w; w = w->NextWormHole())
    {
        const TCoordLong at = w->ArenaPosition();
        // A wormhole counts only while it is the tile standing in its own cell; others in the
        // chain are passed over.
        if (itsManager.TileAt(at.x, at.y) == w)
            order.emplace_back(int(at.x), int(at.y));
    }
    return order;
}

void ArenaEditor::SetWormholeOrder(const std::vector<std::pair<int, int>>& order)
{
    // Goes up only when a wormhole is found: for three positions of which the second holds another
    // tile, the first gets 1 and the third gets 2.
    int number = 0;
    for (const auto& [x, y] : order)
        if (auto* w = dynamic_cast<WormHoleTile*>(itsManager.TileAt(x, y)))
            w->SequenceNumber(++number);
    WormHoleTile::SortWormHoles(&itsManager);
}

void ArenaEditor::Begin(const std::string& name)
{
    if (itsOpen)
        return;
    itsOpen = true;
    itsStep = EditStep{};
    itsStep.name = name;
    // The order has no touch call of its own; it is read here for each step and compared in End.
    itsWormholesBefore = WormholeOrder();
    const Arena* arena = itsManager.GetArena();
    // One slot per cell: 0 means not noted yet, otherwise the cell's position in itsStep.cells
    // plus one.
    itsTouched.assign(std::size_t(arena->Width()) * std::size_t(arena->Height()), 0);
}

bool ArenaEditor::Continue(const std::string& name)
{
    if (itsOpen)
        return false;
    std::optional<EditStep> last = itsHistory.TakeLast();
    if (!last)
        return false;
    Begin(name);
    // End must compare with the order from before the continued step. Without a wormhole pair that
    // step left the order alone, and the one Begin has just read serves.
    if (last->wormholes)
        itsWormholesBefore = last->wormholes->first;
    itsStep = std::move(*last);
    itsStep.name = name;
    itsStep.wormholes.reset();
    const int height = itsManager.GetArena()->Height();
    // Rebuilds the touch index, so that a cell the step already has keeps its older "before" text
    // when touched again.
    for (std::size_t i = 0; i < itsStep.cells.size(); ++i)
    {
        const CellChange& c = itsStep.cells[i];
        itsTouched[std::size_t(c.x) * std::size_t(height) + std::size_t(c.y)] = int(i + 1);
    }
    return true;
}

void ArenaEditor::Touch(int x, int y)
{
    const Arena* arena = itsManager.GetArena();
    // Once the whole arena is noted its size may change, while itsTouched still has the size from
    // Begin; cells are therefore no longer taken.
    if (!itsOpen || itsStep.arena || x < 0 || y < 0 || x >= arena->Width() || y >= arena->Height())
        return;
    // With a height of 10, cell (2, 3) uses slot 2 * 10 + 3 = 23.
    int& index = itsTouched[std::size_t(x) * std::size_t(arena->Height()) + std::size_t(y)];
    if (index)
        return;
    itsStep.cells.push_back({x, y, CellText(x, y), std::string()});
    index = int(itsStep.cells.size());
}

void ArenaEditor::TouchGravity()
{
    // Only the first call in a step counts, so the value kept is the one from before all its
    // changes. The second half is a placeholder that End fills in.
    if (itsOpen && !itsStep.gravity)
        itsStep.gravity = std::make_pair(itsManager.GravityOn(), 0);
}

void ArenaEditor::TouchNotes()
{
    if (itsOpen && !itsStep.notes)
        itsStep.notes = std::make_pair(std::string(pItsNotes), std::string());
}

void ArenaEditor::TouchArena()
{
    if (!itsOpen || itsStep.arena)
        return;
    // The whole arena is kept: the cells noted so far are in it.
    itsStep.cells.clear();
    itsStep.arena = std::make_pair(ArenaText(), std::string());
}

bool ArenaEditor::End()
{
    if (!itsOpen)
        return false;
    itsOpen = false;
    EditStep step = std::move(itsStep);
    itsStep = EditStep{};
    itsTouched.clear();
    itsTouched.shrink_to_fit();
    // The texts are read only now, so a cell changed several times yields one pair, and one that
    // ended as it began is dropped below.
    for (CellChange& c : step.cells)
        c.after = CellText(c.x, c.y);
    std::erase_if(step.cells, [](const CellChange& c) { return c.before == c.after; });
    if (step.gravity)
    {
        step.gravity->second = itsManager.GravityOn();
        if (step.gravity->first == step.gravity->second)
            step.gravity.reset();
    }
    if (step.notes)
    {
        step.notes->second = pItsNotes;
        if (step.notes->first == step.notes->second)
            step.notes.reset();
    }
    if (step.arena)
    {
        step.arena->second = ArenaText();
        if (step.arena->first == step.arena->second)
            step.arena.reset();
    }
    std::vector<std::pair<int, int>> after = WormholeOrder();
    if (after != itsWormholesBefore)
        step.wormholes = std::make_pair(std::move(itsWormholesBefore), std::move(after));
    itsWormholesBefore.clear();
    if (step.IsEmpty())
        return false;
    itsHistory.Push(std::move(step));
    return true;
}

void ArenaEditor::Cancel()
{
    itsOpen = false;
    itsStep = EditStep{};
    itsTouched.clear();
    itsWormholesBefore.clear();
}

bool ArenaEditor::Undo()
{
    // An open step is closed first, so if it changed anything it is the newest step and the one
    // taken back.
    if (itsOpen)
        End();
    const EditStep* step = itsHistory.Undo();
    if (!step)
        return false;
    Apply(*step, true);
    return true;
}

bool ArenaEditor::Redo()
{
    if (itsOpen)
        End();
    const EditStep* step = itsHistory.Redo();
    if (!step)
        return false;
    Apply(*step, false);
    return true;
}

void ArenaEditor::Apply(const EditStep& step, bool undo)
{
    auto side = [undo](const auto& pair) -> const auto&
    {
        return undo ? pair.first : pair.second;
    };
    // The arena goes in first, because the cell positions and the wormhole order that follow refer
    // to its grid.
    if (step.arena)
        LoadArenaText(side(*step.arena));
    // Undoing walks the cells backwards, the last one noted first.
    if (undo)
        for (auto c = step.cells.rbegin(); c != step.cells.rend(); ++c)
            SetCell(c->x, c->y, c->before);
    else
        for (const CellChange& c : step.cells)
            SetCell(c.x, c.y, c.after);
    // Comes after the cells, since the wormholes are looked up by position and must already stand
    // there.
    if (step.wormholes)
        SetWormholeOrder(side(*step.wormholes));
    if (step.gravity)
        itsManager.GravityOn(side(*step.gravity));
    if (step.notes)
    {
        const std::string& text = side(*step.notes);
        // Longer text is cut to leave room for the terminator: with a buffer of 256 bytes, 300
        // characters become 255 and the zero goes to index 255. The buffer needs at least one
        // byte.
        std::size_t n = std::min(text.size(), std::size_t(itsNotesSize - 1));
        std::memcpy(pItsNotes, text.data(), n);
        pItsNotes[n] = '\0';
    }
}

std::string ArenaEditor::ArenaText() const
{
    // The arena file's grid, with reals written in full so that they read back the same.
    WormHoleTile::NumberWormHoles(&itsManager);
    const Arena* arena = itsManager.GetArena();
    std::string text =
        std::to_string(arena->Width()) + ' ' + std::to_string(arena->Height()) + '\n';
    // Column by column, the order in which ArenaResize::Text writes its cells too.
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
        {
            text += "\n ";
            text += CellText(x, y);
        }
    text += '\n';
    // The switch as the file gave it, so that undoing gives back the same number.
    text += std::to_string(itsManager.GravitySwitch());
    return text;
}

bool ArenaEditor::LoadArenaText(const std::string& text)
{
    std::istringstream is(text);
    // A new stream takes the program's global locale, which could read decimal points and digit
    // grouping differently.
    is.imbue(std::locale::classic());
    itsManager.LoadThySelf(is);
    if (is.fail())
        return false;
    // The ball's size and every tile's rectangle follow the new number of cells.
    itsManager.SetArenaPixelSize(itsManager.PixelSize());
    return true;
}
