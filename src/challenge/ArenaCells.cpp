#include "challenge/ArenaCells.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/Translate.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include <charconv>
#include <cmath>

#include <sstream>

namespace
{
/// The lines of `bytes`, split at CR LF or LF.
std::vector<std::string_view> Lines(std::string_view bytes)
{
    // The views point into `bytes`, so that buffer must outlive them. A final line end adds no
    // extra empty line.
    std::vector<std::string_view> lines;
    while (!bytes.empty())
    {
        std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos)
            break;
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

// Any run of whitespace counts as one separator, so leading or doubled spaces give no empty words.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}
} // namespace

bool ArenaCells::Load(std::string_view file, std::string& whyNot)
{
    if (file.size() > kMaxArenaFileSize)
    {
        whyNot =
            TrArgs("The arena file is larger than %1 bytes.", {std::to_string(kMaxArenaFileSize)});
        return false;
    }
    QV_Sound silent(QV_Sound::Silent{}); // reading plays nothing: no sound device is asked
    ArenaManager manager(13, 9, &silent, nullptr);
    std::istringstream in{std::string(file)};
    std::string notes;
    if (!ArenaFile::Read(in, manager, notes, whyNot))
        return false;
    const std::string written = ArenaFile::Format(manager, notes);
    const std::vector<std::string_view> lines = Lines(written);
    // The stamp, the size, an empty line, then every cell in column order.
    int width = 0;
    int height = 0;
    if (!Size(written, width, height) || lines.size() < 3 + std::size_t(width) * height)
    {
        whyNot = Tr("The arena could not be written back as it was read.");
        return false;
    }
    itsWidth = width;
    itsHeight = height;
    itsCells.clear();
    itsCells.reserve(std::size_t(width) * height);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
    {
        std::string_view cell = lines[3 + i];
        while (!cell.empty() && cell.front() == ' ')
            cell.remove_prefix(1);
        itsCells.emplace_back(cell);
    }
    return true;
}

int ArenaCells::Type(int x, int y) const
{
    return std::atoi(Cell(x, y).c_str());
}

bool ArenaCells::HasFinish() const
{
    for (const std::string& cell : itsCells)
        if (std::atoi(cell.c_str()) == kFinishTile)
            return true;
    return false;
}

bool ArenaCells::Size(std::string_view file, int& width, int& height)
{
    // As the arena reader reads it, so that every arena it takes has its size here.
    return ArenaFile::SizeIn(file, width, height);
}

bool ArenaCells::Piece(std::string_view record, std::string& canonical, std::string& whyNot)
{
    const std::vector<std::string> words = Words(record);
    if (words.empty())
    {
        whyNot = Tr("is empty");
        return false;
    }
    const int type = std::atoi(words[0].c_str());
    if (!KindMayBePiece(type))
    {
        whyNot = Tr("is an empty, start or finish tile, which are never pieces");
        return false;
    }
    // A value outside its range is named here, where the piece's own words are at hand;
    // the arena reader would refuse it too, but name a cell of its own small arena.
    if (const TileKind* kind = TileKinds::Find(type))
        for (int i = 0; i < kind->file.reals && std::size_t(3 + i) < words.size(); ++i)
        {
            const std::string& word = words[std::size_t(3 + i)];
            double value = 0.0;
            const char* first = word.data() + (word[0] == '+' ? 1 : 0);
            const auto [end, error] = std::from_chars(first, word.data() + word.size(), value);
            // Text that is no finite number is the arena reader's to name.
            if (error == std::errc() && end == word.data() + word.size() && std::isfinite(value) &&
                !kind->file.InRange(i, value))
            {
                whyNot =
                    TrArgs("has the %1 %2; %3", {std::string(kind->file.realNames[i]),
                                                 word.substr(0, 40), TileRealRange(kind->file, i)});
                return false;
            }
        }
    // One cell in a small arena, read by the arena reader itself: the piece is valid exactly
    // when an arena holding it is. The blank arena's text is the same every time.
    static const std::string file = []
    {
        QV_Sound silent(QV_Sound::Silent{});
        ArenaManager blank(3, 3, &silent, nullptr);
        return ArenaFile::Format(blank, "");
    }();
    std::vector<std::string_view> lines = Lines(file);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // Cell (0, 0) is the first record, on the fourth line: the piece goes there.
        text += i == 3 ? " " + std::string(record) : std::string(lines[i]);
        if (i + 1 < lines.size())
            text += "\r\n";
    }
    ArenaCells cells;
    std::string why;
    if (!cells.Load(text, why))
    {
        whyNot = TrArgs("the arena reader refuses: %1", {why});
        return false;
    }
    canonical = cells.Cell(0, 0);
    return true;
}

bool ArenaCells::KindMayBePiece(int type)
{
    return type != kEmptyTile && type != kStartTile && type != kFinishTile;
}

std::string ArenaCells::PieceKey(const std::string& record)
{
    std::vector<std::string> words = Words(record);
    if (words.size() >= 2)
        words[1] = "*";
    if (!words.empty() && std::atoi(words[0].c_str()) == kWormHoleTile && words.size() >= 4)
        words[3] = "*";
    std::string key;
    for (const std::string& w : words)
        key += (key.empty() ? "" : " ") + w;
    return key;
}
