#include "arena/ArenaManager.h"

#include "arena/Arena.h"
#include "platform/Assert.h"
#include "platform/Translate.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TileStore.h"
#include "tiles/WormHoleTile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <istream>
#include <iterator>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The arena's part of an arena file: the grid size, one record per cell in column order
// (type code, start orientation, rotation mode and the values of the tile's kind) and the
// global gravity switch. Numbers are written and read in the classic locale, whatever the
// process's locale is, so a file reads the same everywhere.

namespace
{

constexpr int kMaxArenaSide = 512;
/// Longer text of a file is cut to this in a message.
constexpr std::size_t kShownLength = 40;

std::string CellName(int x, int y)
{
    return TrArgs("the tile at column %1, row %2", {std::to_string(x), std::to_string(y)});
}

/// A value of the file, named for the player only when something is wrong with it.
struct Field
{
    enum Kind
    {
        kWidth,
        kHeight,
        kType,
        kOrientation,
        kRotationMode,
        kReal,
        kInteger,
        kGravity,
    };
    Kind kind;
    int x = 0;
    int y = 0;
    /// The name of a tile's own value (kReal, kInteger).
    const char* name = nullptr;

    std::string Describe() const
    {
        switch (kind)
        {
        case kWidth:
            return Tr("the arena's width");
        case kHeight:
            return Tr("the arena's height");
        case kType:
            return TrArgs("the type code of %1", {CellName(x, y)});
        case kOrientation:
            return TrArgs("the orientation of %1", {CellName(x, y)});
        case kRotationMode:
            return TrArgs("the rotation mode of %1", {CellName(x, y)});
        case kReal:
        case kInteger:
            return TrArgs("the %1 of %2", {Tr(name), CellName(x, y)});
        case kGravity:
            break;
        }
        return Tr("the gravity switch");
    }
};

/// White space as the classic locale has it.
bool IsSpace(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// `text` begins with the lower-case letters `word`, in either case.
bool BeginsWith(const std::string& text, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((text[i] | 0x20) != word[i])
            return false;
    return true;
}

/// Reads the numbers of an arena file from its bytes, taking for each number the characters
/// formatted stream input takes in the classic locale (so that a file is read, and a damaged
/// one refused, as it always was), and notes the first problem it meets, with the text the
/// file holds there and its line. Integers are held in 16 bits: one outside -32768…32767
/// becomes the nearer limit.
class FieldReader
{
public:
    /// Reads `text` from `at` on, which lies in line `line`.
    FieldReader(std::string_view text, std::size_t at, long line)
        : itsText_(text), itsAt(at), itsSourceLine(line)
    {
    }

    /// Where the reading stands: right after the last character taken.
    std::size_t Position() const { return itsAt; }

    bool Integer(std::int16_t& value, const Field& field)
    {
        if (!Begin(field))
            return false;
        // A sign, then digits: a run of digits too long for any integer is still a number.
        const bool negative = Peek() == '-';
        if (negative || Peek() == '+')
            ++itsAt;
        const std::size_t digits = itsAt;
        long read = 0;
        while (itsAt < itsText_.size() && IsDigit(itsText_[itsAt]))
        {
            if (read <= INT16_MAX)
                read = read * 10 + (itsText_[itsAt] - '0');
            ++itsAt;
        }
        if (itsAt == digits)
            return NotANumber(field);
        if (negative)
            read = -read;
        value = std::int16_t(std::clamp<long>(read, INT16_MIN, INT16_MAX));
        return Read(field);
    }

    bool Real(double& value, const Field& field)
    {
        if (!Begin(field))
            return false;
        const std::size_t begin = itsAt;
        ScanReal();
        double read = 0.0;
        const Conversion made = Convert(itsText_.substr(begin, itsAt - begin), read);
        if (made == kTooLarge)
        {
            NoteTaken();
            return Refuse(TrArgs("The arena file has a number too large to use: in %1, %2; reals "
                                 "lie between -1.79769e+308 and 1.79769e+308.",
                                 {field.Describe(), Quoted()}));
        }
        if (made == kNoNumber)
            return NotANumber(field);
        value = read;
        return Read(field);
    }

    /// The text the file holds for the last value read (cut when long), and " in line <n>"
    /// of its line, for a message.
    std::string Text() const { return Cut(LastText()); }
    std::string InLine() const { return " " + TrArgs("in line %1", {std::to_string(itsLine)}); }
    std::string Shown() const { return Text() + InLine(); }

    [[gnu::cold, gnu::noinline]] bool Refuse(std::string why)
    {
        itsError = std::move(why);
        return false;
    }

    /// Refuses the value just read with `why`, unless text runs on from it (as in 0x0d):
    /// then the text is what is wrong.
    [[gnu::cold, gnu::noinline]] bool RefuseValue(std::string why)
    {
        if (itsGlued)
            return NotANumber(itsPrevious, true);
        return Refuse(std::move(why));
    }

    const std::string& Error() const { return itsError; }

private:
    enum Conversion
    {
        kNumber,
        kNoNumber,
        kTooLarge,
    };

    static std::string Cut(const std::string& text)
    {
        return text.size() > kShownLength ? text.substr(0, kShownLength) + "..." : text;
    }
    std::string Quoted() const { return '"' + Text() + '"' + InLine(); }

    int Peek() const
    {
        return itsAt < itsText_.size() ? static_cast<unsigned char>(itsText_[itsAt]) : -1;
    }
    bool AtEnd() const { return itsAt >= itsText_.size(); }

    /// The characters taken since the value began, as many as a message may show and one.
    std::string Taken() const
    {
        return std::string(itsText_.substr(itsMark, std::min(itsAt - itsMark, kShownLength + 1)));
    }

    /// Takes what formatted input takes for a real: a sign, digits with at most one decimal
    /// point, and after a digit an exponent letter with its sign and digits.
    void ScanReal()
    {
        if (Peek() == '+' || Peek() == '-')
            ++itsAt;
        bool mantissa = false;
        bool point = false;
        while (!AtEnd())
        {
            const char c = itsText_[itsAt];
            if (IsDigit(c))
                mantissa = true;
            else if (c == '.' && !point)
                point = true;
            else if ((c == 'e' || c == 'E') && mantissa)
            {
                ++itsAt;
                if (Peek() == '+' || Peek() == '-')
                    ++itsAt;
                while (!AtEnd() && IsDigit(itsText_[itsAt]))
                    ++itsAt;
                return;
            }
            else
                return;
            ++itsAt;
        }
    }

    /// The double that the characters `taken` spell, as formatted input makes it: all of
    /// them must belong to it, and one too large for a double is reported as such.
    static Conversion Convert(std::string_view taken, double& value)
    {
        if (!taken.empty() && taken[0] == '+')
            taken.remove_prefix(1);
        const auto [end, ec] = std::from_chars(taken.data(), taken.data() + taken.size(), value);
        if (ec == std::errc() && end == taken.data() + taken.size())
            return kNumber;
        if (ec != std::errc::result_out_of_range || end != taken.data() + taken.size())
            return kNoNumber;
        // Too large or too small for a double: the stream, as always, tells which (a number
        // too small is read as the nearest double, zero or a denormal).
        std::istringstream in{std::string(taken)};
        in.imbue(std::locale::classic());
        in >> value;
        if (!in.fail())
            return kNumber;
        return (value == DBL_MAX || value == -DBL_MAX) ? kTooLarge : kNoNumber;
    }

    bool Begin(const Field& field)
    {
        while (!AtEnd() && IsSpace(itsText_[itsAt]))
        {
            if (itsText_[itsAt] == '\n')
                ++itsSourceLine;
            ++itsAt;
        }
        if (AtEnd())
            return Missing(field);
        itsLine = itsSourceLine;
        itsMark = itsAt;
        return true;
    }

    [[gnu::cold, gnu::noinline]] bool Missing(const Field& field)
    {
        return Refuse(TrArgs("The arena file ends early in line %1: %2 is missing.",
                             {std::to_string(itsSourceLine), field.Describe()}));
    }

    /// Notes the value just read; the next one may find it glued to its own text.
    bool Read(const Field& field)
    {
        NoteTaken();
        itsGlued = !AtEnd() && !IsSpace(itsText_[itsAt]);
        itsPrevious = field;
        itsPreviousLine = itsLine;
        return true;
    }

    /// Refuses the value being read (or with `justRead`, the one just read) as no number.
    [[gnu::cold, gnu::noinline]] bool NotANumber(Field field, bool justRead = false)
    {
        // A sign or a mantissa without its exponent at the very end is a cut-off number.
        if (!justRead && AtEnd())
            return Refuse(TrArgs("The arena file ends early in line %1, in the middle of %2.",
                                 {std::to_string(itsLine), field.Describe()}));
        // What the file holds here: the rest of the text up to the next space, and the
        // number before it when nothing parted the two (as in 0x1p3 or 1.5x).
        std::string text = justRead ? std::string() : Taken();
        for (; !AtEnd() && !IsSpace(itsText_[itsAt]) && text.size() <= kShownLength; ++itsAt)
            text += itsText_[itsAt];
        if (itsGlued)
        {
            text = LastText() + text;
            field = itsPrevious;
            itsLine = itsPreviousLine;
        }
        itsLastOwn = text;
        itsLastOwned = true;
        std::string number = text;
        if (!number.empty() && (number[0] == '+' || number[0] == '-'))
            number.erase(0, 1);
        const std::string where = field.Describe() + ", " + Quoted();
        if (BeginsWith(number, "0x"))
            return Refuse(TrArgs("The arena file has a hexadecimal number where a decimal number "
                                 "belongs: in %1.",
                                 {where}));
        if (BeginsWith(number, "inf") || BeginsWith(number, "nan"))
            return Refuse(TrArgs("The arena file has a number that is not finite: in %1; the "
                                 "values of a tile are finite numbers.",
                                 {where}));
        return Refuse(
            TrArgs(field.kind == Field::kReal
                       ? QV_TR_MARK("The arena file has text where a number belongs: in %1.")
                       : QV_TR_MARK("The arena file has text where a whole number belongs: in %1."),
                   {where}));
    }

    std::string_view itsText_;
    std::size_t itsAt;
    /// The line `itsAt` stands in.
    long itsSourceLine;
    /// Where the value being read began.
    std::size_t itsMark = 0;
    std::string itsError;
    /// The last value read: its text, line and field, and whether text follows it directly.
    /// Its text is kept as where it lies in the file (as much as Taken gives), until a
    /// message puts together text of its own for it.
    std::size_t itsLastFrom = 0;
    std::size_t itsLastSize = 0;
    std::string itsLastOwn;
    bool itsLastOwned = false;
    std::string LastText() const
    {
        return itsLastOwned ? itsLastOwn : std::string(itsText_.substr(itsLastFrom, itsLastSize));
    }
    /// The characters taken since the value began are its text.
    void NoteTaken()
    {
        itsLastFrom = itsMark;
        itsLastSize = std::min(itsAt - itsMark, kShownLength + 1);
        itsLastOwned = false;
    }
    long itsLine = 1;
    Field itsPrevious{Field::kWidth};
    long itsPreviousLine = 1;
    bool itsGlued = false;
};

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

/// Reads one cell's record and checks every value in it.
bool ReadCell(FieldReader& reader, int x, int y, TileRecord& cell)
{
    if (!reader.Integer(cell.type, {Field::kType, x, y}))
        return false;
    const TileKind* kind = TileKinds::Find(cell.type);
    if (!kind)
        return reader.RefuseValue(
            TrArgs("The arena file has the tile type %1 at column %2, row "
                   "%3%4; tile types are 2 to 15.",
                   {reader.Text(), std::to_string(x), std::to_string(y), reader.InLine()}));
    if (!reader.Integer(cell.orientation, {Field::kOrientation, x, y}))
        return false;
    if (!InRange(cell.orientation, 0, 3))
        return reader.RefuseValue(
            TrArgs("The arena file gives %1 the orientation %2; orientations are 0 to 3.",
                   {CellName(x, y), reader.Shown()}));
    if (!reader.Integer(cell.rotationMode, {Field::kRotationMode, x, y}))
        return false;
    if (!InRange(cell.rotationMode, 0, 3))
        return reader.RefuseValue(
            TrArgs("The arena file gives %1 the rotation mode %2; rotation modes are 0 to 3.",
                   {CellName(x, y), reader.Shown()}));
    const TileFileFields& fields = kind->file;
    for (int i = 0; i < fields.reals; ++i)
    {
        if (!reader.Real(cell.reals[i], {Field::kReal, x, y, fields.realNames[i]}))
            return false;
        // What the properties dialog would never set is refused too: an extreme strength or
        // reach would drive the ball out of every wall.
        if (!fields.InRange(i, cell.reals[i]))
            return reader.RefuseValue(TrArgs("The arena file gives %1 the %2 %3; %4.",
                                             {CellName(x, y), Tr(fields.realNames[i]),
                                              reader.Shown(), TileRealRange(fields, i)}));
    }
    if (fields.integers &&
        !reader.Integer(cell.integer, {Field::kInteger, x, y, fields.integerName}))
        return false;
    return true;
}

/// The cells of a file as they are read, before any tile is made: a record each, packed,
/// with the reals of all of them in one list, in the order of the cells.
class ReadCells
{
public:
    void Reserve(std::size_t cells)
    {
        itsCells.reserve(cells);
        // Most kinds keep no real; a few per cent of the cells of any file do.
        itsReals.reserve(cells / 8 + 16);
    }
    void Add(const TileRecord& record)
    {
        const int reals = TileKinds::Find(record.type)->file.reals;
        itsCells.push_back({std::int8_t(record.type), std::int8_t(record.orientation),
                            std::int8_t(record.rotationMode), record.integer});
        itsReals.insert(itsReals.end(), record.reals, record.reals + reals);
    }
    std::size_t Size() const { return itsCells.size(); }
    int Type(std::size_t i) const { return itsCells[i].type; }
    /// Whether the wormholes' numbers never fall from one to the next, in order.
    bool WormHolesInOrder() const
    {
        std::int16_t last = INT16_MIN;
        for (const Cell& cell : itsCells)
            if (cell.type == kWormHoleTile)
            {
                if (cell.integer < last)
                    return false;
                last = cell.integer;
            }
        return true;
    }

    /// Hands each cell's record to `take`, in order.
    template <class Take> void Each(Take&& take) const
    {
        std::size_t real = 0;
        for (const Cell& cell : itsCells)
        {
            TileRecord record;
            record.type = cell.type;
            record.orientation = cell.orientation;
            record.rotationMode = cell.rotationMode;
            record.integer = cell.integer;
            const int reals = TileKinds::Find(cell.type)->file.reals;
            for (int i = 0; i < reals; ++i)
                record.reals[i] = itsReals[real++];
            take(record);
        }
    }

private:
    /// Type codes are 2–15, orientations and rotation modes 0–3: each fits a byte.
    struct Cell
    {
        std::int8_t type;
        std::int8_t orientation;
        std::int8_t rotationMode;
        std::int16_t integer;
    };
    std::vector<Cell> itsCells;
    std::vector<double> itsReals;
};

void AppendInteger(std::string& text, long value)
{
    char buffer[24];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

/// `value` in the %g form with the fewest significant digits, from 6 up to 17, that read
/// back as the same double: a value that 6 digits hold keeps the six-digit form.
void AppendReal(std::string& text, double value)
{
    char buffer[40];
    for (int precision = 6;; ++precision)
    {
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                  precision)
                        .ptr;
        double back = 0.0;
        const auto read = std::from_chars(buffer, end, back);
        if (precision == 17 ||
            (read.ec == std::errc() && std::memcmp(&back, &value, sizeof value) == 0))
        {
            text.append(buffer, end);
            return;
        }
    }
}

} // namespace

void ArenaManager::SaveThySelf(std::ostream& os)
{
    const int width = pItsArena->Width();
    const int height = pItsArena->Height();
    std::string text;
    text.reserve(std::size_t(width) * std::size_t(height) * 8 + 32);
    AppendInteger(text, width);
    text += ' ';
    AppendInteger(text, height);
    text += '\n';
    // Fresh sequence numbers, so that the file records the wormholes' order.
    WormHoleTile::NumberWormHoles(this);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            Tile* tile = pItsArena->GetTile(x, y);
            QV_ASSERT(tile, "ARENAMAN");
            TileRecord record;
            tile->SaveThySelf(record);
            const TileFileFields& fields = tile->Kind().file;
            text += "\n ";
            AppendInteger(text, tile->Type());
            text += ' ';
            AppendInteger(text, record.orientation);
            text += ' ';
            AppendInteger(text, record.rotationMode);
            for (int i = 0; i < fields.reals; ++i)
            {
                text += ' ';
                AppendReal(text, record.reals[i]);
            }
            if (fields.integers)
            {
                text += ' ';
                AppendInteger(text, record.integer);
            }
        }
    text += '\n';
    AppendInteger(text, itsGravityOn);
    os.write(text.data(), std::streamsize(text.size()));
}

bool ArenaManager::SizeInText(std::string_view text, std::size_t at, int& width, int& height)
{
    FieldReader reader(text, at, 1);
    std::int16_t w = 0;
    std::int16_t h = 0;
    if (!reader.Integer(w, {Field::kWidth}) || !InRange(w, 1, kMaxArenaSide) ||
        !reader.Integer(h, {Field::kHeight}) || !InRange(h, 1, kMaxArenaSide))
        return false;
    width = w;
    height = h;
    return true;
}

std::vector<int> ArenaManager::TypesInText(std::string_view text, std::size_t at)
{
    FieldReader reader(text, at, 1);
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::vector<int> types;
    if (!reader.Integer(width, {Field::kWidth}) || !InRange(width, 1, kMaxArenaSide) ||
        !reader.Integer(height, {Field::kHeight}) || !InRange(height, 1, kMaxArenaSide))
        return types;
    bool seen[32] = {};
    for (long cell = long(width) * height; cell > 0; --cell)
    {
        TileRecord record;
        std::int16_t type = 0;
        const TileKind* kind =
            reader.Integer(type, {Field::kType}) ? TileKinds::Find(type) : nullptr;
        if (!kind || !reader.Integer(record.orientation, {Field::kOrientation}) ||
            !reader.Integer(record.rotationMode, {Field::kRotationMode}))
            break;
        if (!seen[type & 31])
        {
            seen[type & 31] = true;
            types.push_back(type);
            // Every kind is named: the rest of the file can add none.
            if (types.size() == std::size_t(TileKinds::kCount))
                break;
        }
        const TileFileFields& fields = kind->file;
        bool read = true;
        for (int i = 0; read && i < fields.reals; ++i)
            read = reader.Real(record.reals[i], {Field::kReal, 0, 0, fields.realNames[i]});
        if (!read || (fields.integers &&
                      !reader.Integer(record.integer, {Field::kInteger, 0, 0, fields.integerName})))
            break;
    }
    return types;
}

void ArenaManager::LoadThySelf(std::istream& is)
{
    // The line the stream stands in, counted from its beginning (1 when it cannot go back).
    const std::streampos here = is.tellg();
    long line = 1;
    if (here != std::streampos(-1))
    {
        is.seekg(0);
        for (std::streamoff left = here; left > 0 && is; --left)
            if (is.get() == '\n')
                ++line;
        is.clear();
        is.seekg(here);
    }
    const std::string rest{std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>()};
    std::size_t at = 0;
    const bool ok = LoadText(rest, at, line);
    // The stream stands right after the last character taken, as formatted input leaves it.
    if (here != std::streampos(-1))
    {
        is.clear();
        is.seekg(here + std::streamoff(at));
        if (at == rest.size())
            is.setstate(std::ios::eofbit);
    }
    if (!ok)
        is.setstate(std::ios::failbit);
}

bool ArenaManager::LoadText(std::string_view text, std::size_t& at, long line)
{
    FieldReader reader(text, at, line);

    // The whole arena is read and checked before anything of the open one is touched: a
    // damaged file leaves it as it was.
    std::int16_t width = 0;
    std::int16_t height = 0;
    bool ok = reader.Integer(width, {Field::kWidth});
    if (ok && !InRange(width, 1, kMaxArenaSide))
        ok = reader.RefuseValue(TrArgs("The arena file gives the width %1; an arena is 1 to 512 "
                                       "tiles wide.",
                                       {reader.Shown()}));
    ok = ok && reader.Integer(height, {Field::kHeight});
    if (ok && !InRange(height, 1, kMaxArenaSide))
        ok = reader.RefuseValue(TrArgs("The arena file gives the height %1; an arena is 1 to 512 "
                                       "tiles high.",
                                       {reader.Shown()}));

    ReadCells cells;
    if (ok)
    {
        cells.Reserve(std::size_t(width) * std::size_t(height));
        for (int x = 0; ok && x < width; ++x)
            for (int y = 0; ok && y < height; ++y)
            {
                TileRecord cell;
                ok = ReadCell(reader, x, y, cell);
                if (ok)
                    cells.Add(cell);
            }
    }
    std::int16_t gravity = 0;
    ok = ok && reader.Integer(gravity, {Field::kGravity});
    at = reader.Position();
    if (!ok)
    {
        itsLoadError = reader.Error();
        return false;
    }

    // Every tile is made in one store, in its final state: loaded, reset and placed while
    // it is fresh in the cache; the grid takes them all at once.
    TileStore* store = nullptr;
    if constexpr (TileStore::Enabled())
    {
        std::size_t room = 0;
        for (std::size_t i = 0; i < cells.Size(); ++i)
            room += TileKinds::Find(cells.Type(i))->make.room;
        store = TileStore::New(room, cells.Size());
    }
    pItsArena.reset();
    pItsArena = std::make_unique<Arena>(width, height);
    const bool wormHolesAlone = !WormHoleTile::FirstWormHole(this);
    const TPoint size = CalculateTilePixelDimensions();
    // A tile's left edge follows from its column alone and its top edge from its row.
    std::vector<int> tops(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        tops[std::size_t(y)] = CalculateTilePixelPoint(0, y).y;
    int left = 0;
    Tile* start = nullptr;
    std::size_t next = 0;
    cells.Each(
        [&](const TileRecord& cell)
        {
            const int x = int(next / std::size_t(height));
            const int y = int(next % std::size_t(height));
            const TileMaker& make = TileKinds::Find(cell.type)->make;
            Tile* tile = store ? make.In(*store, this, pItsSound) : make(this, pItsSound);
            tile->LoadThySelf(cell);
            tile->Reset();
            if (onReplace)
                onReplace(x, y);
            tile->ArenaPosition(TCoordLong(x, y));
            if (y == 0)
                left = CalculateTilePixelPoint(x, 0).x;
            const int top = tops[std::size_t(y)];
            tile->SetPixelRect(TRect(left, top, left + size.x, top + size.y));
            if (!start && cell.type == kStartTile)
                start = tile;
            pItsArena->PlaceNew(x, y, tile, cell.type);
            ++next;
        });
    if (store)
        store->Done();
    // The number read is kept as it is, so that saving writes it back.
    itsGravityOn = gravity;
    itsLoadError.clear();
    ResetWith(start, true);
    // Sorting finds nothing to do when the wormholes came in order and no other one is
    // listed before them.
    if (!wormHolesAlone || !cells.WormHolesInOrder())
        WormHoleTile::SortWormHoles(this);
    return true;
}
