#include "arena/ArenaManager.h"

#include "arena/Arena.h"
#include "platform/Assert.h"
#include "tiles/Tile.h"
#include "tiles/WormHoleTile.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The arena's part of an arena file: the grid size, one record per cell in column order
// (type code, start orientation, rotation mode and the tile's own values) and the global
// gravity switch. Numbers are written and read in the classic locale, whatever the
// process's locale is, so a file reads the same everywhere.

namespace
{

constexpr int kMaxArenaSide = 512;

/// Puts a stream into the file's number format for as long as it lives, then gives the
/// stream back its own format and locale.
class FileNumberFormat
{
public:
    explicit FileNumberFormat(std::ios& stream)
        : itsStream(stream), itsLocale(stream.getloc()), itsFlags(stream.flags()),
          itsPrecision(stream.precision()), itsWidth(stream.width()), itsFill(stream.fill())
    {
        stream.imbue(std::locale::classic());
        stream.flags(std::ios::dec | std::ios::skipws);
        stream.precision(6);
        stream.width(0);
        stream.fill(' ');
    }
    ~FileNumberFormat()
    {
        itsStream.imbue(itsLocale);
        itsStream.flags(itsFlags);
        itsStream.precision(itsPrecision);
        itsStream.width(itsWidth);
        itsStream.fill(itsFill);
    }
    FileNumberFormat(const FileNumberFormat&) = delete;
    FileNumberFormat& operator=(const FileNumberFormat&) = delete;

private:
    std::ios& itsStream;
    std::locale itsLocale;
    std::ios::fmtflags itsFlags;
    std::streamsize itsPrecision;
    std::streamsize itsWidth;
    char itsFill;
};

/// How many real and integer values a tile of `type` stores after its orientation and
/// rotation mode.
struct TileFields
{
    int reals;
    int integers;
};

TileFields FieldsOf(int type)
{
    switch (type)
    {
    case kStraightTile:
    case kStartTile:
    case kBumperTile:
        return {1, 0};
    case kGravityTile:
        return {2, 0};
    case kWormHoleTile:
        return {0, 1};
    default:
        return {0, 0};
    }
}

const char* RealName(int type, int index)
{
    switch (type)
    {
    case kStraightTile:
        return "booster power";
    case kStartTile:
        return "start speed";
    case kBumperTile:
        return "bumper power";
    case kGravityTile:
        return index == 0 ? "gravity strength" : "gravity range";
    default:
        return "value";
    }
}

/// One cell as read from a file, checked and ready to be built.
struct CellRecord
{
    std::int16_t type = 0;
    std::int16_t orientation = 0;
    std::int16_t rotationMode = 0;
    double reals[2] = {0.0, 0.0};
    std::int16_t number = 0;
};

std::string CellName(int x, int y)
{
    return "the tile at column " + std::to_string(x) + ", row " + std::to_string(y);
}

/// Reads the numbers of an arena file as formatted stream input does and notes the first
/// problem it meets. Integers are held in 16 bits: one outside -32768…32767 becomes the
/// nearer limit.
class FieldReader
{
public:
    explicit FieldReader(std::istream& is) : itsStream(is) {}

    bool Integer(std::int16_t& value, const std::string& what)
    {
        if (!Begin(what))
            return false;
        long long read = 0;
        itsStream >> read;
        if (itsStream.fail())
        {
            // A run of digits too long for any integer is still a number.
            if (read != LLONG_MAX && read != LLONG_MIN)
                return NotANumber(what);
            itsStream.clear(itsStream.rdstate() & ~std::ios::failbit);
        }
        if (read > INT16_MAX)
            read = INT16_MAX;
        else if (read < INT16_MIN)
            read = INT16_MIN;
        value = std::int16_t(read);
        return true;
    }

    bool Real(double& value, const std::string& what)
    {
        if (!Begin(what))
            return false;
        double read = 0.0;
        itsStream >> read;
        if (itsStream.fail())
        {
            // The stream reports a number too large for a double as the largest double.
            if (read == DBL_MAX || read == -DBL_MAX)
                return Refuse("The arena file has a number too large to use: in " + what + ".");
            return NotANumber(what);
        }
        if (!std::isfinite(read))
            return Refuse("The arena file has a number that is not finite: in " + what + ".");
        value = read;
        return true;
    }

    bool Refuse(std::string why)
    {
        itsError = std::move(why);
        return false;
    }

    const std::string& Error() const { return itsError; }

private:
    bool NotANumber(const std::string& what)
    {
        // A sign or a mantissa without its exponent at the very end is a cut-off number.
        if (itsStream.eof())
            return Refuse("The arena file ends early, in the middle of " + what + ".");
        return Refuse("The arena file has text where a number belongs: in " + what + ".");
    }

    bool Begin(const std::string& what)
    {
        itsStream >> std::ws;
        if (itsStream.eof() || itsStream.bad())
            return Refuse("The arena file ends early: " + what + " is missing.");
        return true;
    }

    std::istream& itsStream;
    std::string itsError;
};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

/// Reads one cell's record and checks every value in it.
bool ReadCell(FieldReader& reader, int x, int y, CellRecord& cell)
{
    const std::string where = CellName(x, y);
    if (!reader.Integer(cell.type, "the type code of " + where))
        return false;
    if (!InRange(cell.type, kEmptyTile, kRampDownTile))
        return reader.Refuse("The arena file has the tile type " + std::to_string(cell.type) +
                             " at column " + std::to_string(x) + ", row " + std::to_string(y) +
                             "; tile types are 2 to 15.");
    if (!reader.Integer(cell.orientation, "the orientation of " + where))
        return false;
    if (!InRange(cell.orientation, 0, 3))
        return reader.Refuse("The arena file gives " + where + " the orientation " +
                             std::to_string(cell.orientation) + "; orientations are 0 to 3.");
    if (!reader.Integer(cell.rotationMode, "the rotation mode of " + where))
        return false;
    if (!InRange(cell.rotationMode, 0, 3))
        return reader.Refuse("The arena file gives " + where + " the rotation mode " +
                             std::to_string(cell.rotationMode) +
                             "; rotation modes are 0 to 3.");
    const TileFields fields = FieldsOf(cell.type);
    for (int i = 0; i < fields.reals; ++i)
        if (!reader.Real(cell.reals[i], "the " + std::string(RealName(cell.type, i)) + " of " +
                                            where))
            return false;
    if (fields.integers && !reader.Integer(cell.number, "the sequence number of " + where))
        return false;
    return true;
}

/// The record's values after the type code, as the tile's own reader takes them. Reals are
/// written with as many digits as it takes to read back the same double.
void WriteFields(const CellRecord& cell, std::string& text)
{
    text.clear();
    text += ' ';
    text += std::to_string(cell.orientation);
    text += ' ';
    text += std::to_string(cell.rotationMode);
    const TileFields fields = FieldsOf(cell.type);
    for (int i = 0; i < fields.reals; ++i)
    {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, cell.reals[i]);
        text += ' ';
        text.append(buffer, result.ptr);
    }
    if (fields.integers)
    {
        text += ' ';
        text += std::to_string(cell.number);
    }
}

} // namespace

void ArenaManager::SaveThySelf(std::ostream& os)
{
    FileNumberFormat format(os);
    const int width = pItsArena->Width();
    const int height = pItsArena->Height();
    os << long(width) << ' ' << long(height) << '\n';
    // Fresh sequence numbers, so that the file records the wormholes' order.
    WormHoleTile::NumberWormHoles();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            Tile* tile = pItsArena->GetTile(x, y);
            QV_ASSERT(tile, "ARENAMAN", __LINE__);
            os << "\n " << long(tile->Type());
            tile->SaveThySelf(os);
        }
    os << '\n' << long(itsGravityOn);
}

void ArenaManager::LoadThySelf(std::istream& is)
{
    FileNumberFormat format(is);
    FieldReader reader(is);

    // The whole arena is read and checked before anything of the open one is touched: a
    // damaged file leaves it as it was.
    std::int16_t width = 0;
    std::int16_t height = 0;
    bool ok = reader.Integer(width, "the arena's width") &&
              reader.Integer(height, "the arena's height");
    if (ok && !InRange(width, 1, kMaxArenaSide))
        ok = reader.Refuse("The arena file gives the width " + std::to_string(width) +
                           "; an arena is 1 to 512 tiles wide.");
    if (ok && !InRange(height, 1, kMaxArenaSide))
        ok = reader.Refuse("The arena file gives the height " + std::to_string(height) +
                           "; an arena is 1 to 512 tiles high.");

    std::vector<CellRecord> cells;
    if (ok)
    {
        cells.resize(std::size_t(width) * std::size_t(height));
        std::size_t next = 0;
        for (int x = 0; ok && x < width; ++x)
            for (int y = 0; ok && y < height; ++y)
                ok = ReadCell(reader, x, y, cells[next++]);
    }
    std::int16_t gravity = 0;
    ok = ok && reader.Integer(gravity, "the gravity switch");
    if (!ok)
    {
        itsLoadError = reader.Error();
        is.setstate(std::ios::failbit);
        return;
    }

    delete pItsArena;
    pItsArena = new Arena(width, height);
    std::istringstream fieldStream;
    fieldStream.imbue(std::locale::classic());
    std::string fieldText;
    std::size_t next = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            const CellRecord& cell = cells[next++];
            Tile* tile = NewTile(cell.type);
            WriteFields(cell, fieldText);
            fieldStream.clear();
            fieldStream.str(fieldText);
            tile->LoadThySelf(fieldStream);
            AddTile(x, y, tile);
        }
    GravityOn(gravity);
    itsLoadError.clear();
    Reset();
    WormHoleTile::SortWormHoles();
}
