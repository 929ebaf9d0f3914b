/*
 * Turns a rectangle of tiles into clipboard text and back. Text writes the header, the size and
 * one line per cell; Read goes through the same parts in the same order with NextLine and Size,
 * and has the tile record functions judge each cell. Read collects everything in local variables
 * and moves it into the members only after the last check, which is what leaves the block as it
 * was on a failure. Cell, Text and the positions in Read's messages all depend on the cells lying
 * in column order.
 */
#include "play/TileBlock.h"

#include "platform/Translate.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include "platform/Assert.h"

#include <charconv>

namespace
{
// Holds a block to 512 * 512 = 262144 cells, which bounds what Read reserves before it has seen a
// single cell.
constexpr int kMaxSide = 512;

/// The next line of `text` from `at` on, without its line end; false at the end.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line)
{
    if (at >= text.size())
        return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        end = text.size();
    line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // After a last line without a line end this is one past the size, and after one with it
    // exactly the size. Both count as the end above, so a final line end yields no extra empty
    // line.
    at = end + 1;
    return true;
}

/// "W H": two whole numbers of 1–512, blanks around them.
bool Size(std::string_view line, int& width, int& height)
{
    const char* p = line.data();
    const char* end = p + line.size();
    auto skip = [&]
    {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
    };
    for (int* value : {&width, &height})
    {
        skip();
        auto [stop, error] = std::from_chars(p, end, *value);
        // A minus sign gets through from_chars, so the range test is what turns negative numbers
        // away; a number too large for int comes back as an error.
        if (error != std::errc() || stop == p || *value < 1 || *value > kMaxSide)
            return false;
        p = stop;
    }
    skip();
    return p == end;
}
} // namespace

TileBlock::TileBlock(int width, int height, std::vector<std::string> cells)
    : itsWidth(width), itsHeight(height), itsCells(std::move(cells))
{
    QV_ASSERT(itsCells.size() == std::size_t(width) * std::size_t(height), "TILEBLOCK");
}

// In a block 3 cells high, cell (2, 1) is at index 2 * 3 + 1 = 7. Both x and y must lie inside the
// block.
const std::string& TileBlock::Cell(int x, int y) const
{
    return itsCells[std::size_t(x) * std::size_t(itsHeight) + std::size_t(y)];
}

std::string TileBlock::Text() const
{
    std::string text(kHeader);
    text += '\n' + std::to_string(itsWidth) + ' ' + std::to_string(itsHeight) + '\n';
    for (const std::string& cell : itsCells)
        text += cell + '\n';
    return text;
}

bool TileBlock::Read(std::string_view text, std::string& whyNot)
{
    if (text.size() > kMaxTextSize)
    {
        whyNot = Tr("The clipboard holds too much text to be tiles.");
        return false;
    }
    std::size_t at = 0;
    std::string_view line;
    if (!NextLine(text, at, line) || line != kHeader)
    {
        whyNot = Tr("The clipboard holds no Quorvin tiles.");
        return false;
    }
    int width = 0;
    int height = 0;
    if (!NextLine(text, at, line) || !Size(line, width, height))
    {
        whyNot = Tr(
            "The tiles on the clipboard are damaged: their size is not two numbers of 1 to 512.");
        return false;
    }
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<std::string> cells;
    cells.reserve(count);
    int starts = 0;
    int finishes = 0;
    while (cells.size() < count)
    {
        const std::size_t number = cells.size() + 1;
        TileRecord record;
        if (!NextLine(text, at, line))
        {
            whyNot =
                TrArgs("The tiles on the clipboard are damaged: %1 cells are announced, %2 follow.",
                       {std::to_string(count), std::to_string(number - 1)});
            return false;
        }
        if (!TileRecordFromText(line, record))
        {
            whyNot = TrArgs("The tiles on the clipboard are damaged: cell %1 is no tile.",
                            {std::to_string(number)});
            return false;
        }
        // `which` receives the index of the value that is out of range; the message uses it to
        // pick that value's name, text and permitted range.
        if (int which = 0; !TileRecordInRange(record, which))
        {
            const TileFileFields& fields = TileKinds::Of(record.type).file;
            // Cells are numbered from 1 but columns and rows from 0: in a block 3 high, cell 8 is
            // column 7 / 3 = 2, row 7 % 3 = 1.
            whyNot =
                TrArgs("The tiles on the clipboard are damaged: cell %1 (column %2, row %3) has "
                       "the %4 %5; %6.",
                       {std::to_string(number), std::to_string((number - 1) / std::size_t(height)),
                        std::to_string((number - 1) % std::size_t(height)), fields.realNames[which],
                        TileRealText(record.reals[which]), TileRealRange(fields, which)});
            return false;
        }
        starts += record.type == kStartTile;
        finishes += record.type == kFinishTile;
        // Stores the text written anew from the record, not the line as it came, so the block
        // holds the form TileRecordText gives.
        cells.push_back(TileRecordText(record));
    }
    // Blank lines after the cells are let through; anything else means that the size and the cells
    // disagree.
    while (NextLine(text, at, line))
        if (line.find_first_not_of(" \t") != std::string_view::npos)
        {
            whyNot = Tr("The tiles on the clipboard are damaged: more lines follow their cells.");
            return false;
        }
    if (starts > 1 || finishes > 1)
    {
        whyNot = Tr("The tiles on the clipboard are damaged: an arena has one start tile and one "
                    "finish tile.");
        return false;
    }
    itsWidth = width;
    itsHeight = height;
    itsCells = std::move(cells);
    return true;
}
