/*
 * Turns a tile record into one line of numbers and back, and checks and words the ranges of its
 * real values. Writing and reading both ask TileKinds how many values follow the three leading
 * integers, so a line can only be read back by the same kind table. The file-local Append and Next
 * handle one number each, and reading consumes the text from the front as it goes.
 */
#include "tiles/TileRecord.h"

#include "platform/Translate.h"
#include "tiles/TileKinds.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
void Append(std::string& out, long long value)
{
    // The longest value, the lowest 64-bit integer, takes 20 characters, so the conversion cannot
    // run out of room.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    out += ' ';
    out.append(buffer, end);
}

void Append(std::string& out, double value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest exact form
    (void)error;
    out += ' ';
    out.append(buffer, end);
}

/// The next number of `text`, spaces before it skipped.
template <typename T> bool Next(std::string_view& text, T& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // std::from_chars takes no leading plus, so it is dropped here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // A number too large for the type fails too: 40000 does not fit a 16-bit field.
    if (error != std::errc() || end == first)
        return false;
    text.remove_prefix(std::size_t(end - first));
    return true;
}
} // namespace

std::string TileRecordText(const TileRecord& record)
{
    std::string out;
    Append(out, (long long)record.type);
    // Append puts a space before every number; the first one's goes, so the line starts with the
    // type.
    out.erase(0, 1);
    Append(out, (long long)record.orientation);
    Append(out, (long long)record.rotationMode);
    // An unknown type yields just the three leading numbers, which TileRecordFromText refuses.
    if (const TileKind* kind = TileKinds::Find(record.type))
    {
        for (int i = 0; i < kind->file.reals; ++i)
            Append(out, record.reals[i]);
        if (kind->file.integers > 0)
            Append(out, (long long)record.integer);
    }
    return out;
}

TileRecord TileRecord::Plain(int type)
{
    TileRecord record;
    record.type = std::int16_t(type);
    return record;
}

std::string PlainRecordText(int type)
{
    return TileRecordText(TileRecord::Plain(type));
}

bool TileRecordFromText(std::string_view text, TileRecord& record)
{
    // Filled apart from the caller's record, which stays untouched on failure.
    TileRecord r;
    if (!Next(text, r.type) || !Next(text, r.orientation) || !Next(text, r.rotationMode))
        return false;
    const TileKind* kind = TileKinds::Find(r.type);
    if (!kind || r.orientation < 0 || r.orientation > 3 || r.rotationMode < 0 || r.rotationMode > 3)
        return false;
    for (int i = 0; i < kind->file.reals; ++i)
        if (!Next(text, r.reals[i]) || !std::isfinite(r.reals[i]))
            return false;
    if (kind->file.integers > 0 && !Next(text, r.integer))
        return false;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    // Anything left over, such as one value too many, rejects the whole line.
    if (!text.empty())
        return false;
    record = r;
    return true;
}

bool TileRecordInRange(const TileRecord& record, int& which)
{
    const TileFileFields& fields = TileKinds::Of(record.type).file;
    for (int i = 0; i < fields.reals; ++i)
        if (!fields.InRange(i, record.reals[i]))
        {
            // Set only on failure; otherwise the caller's value stays.
            which = i;
            return false;
        }
    return true;
}

std::string TileRealRange(const TileFileFields& fields, int i)
{
    char low[32];
    char high[32];
    std::snprintf(low, sizeof low, "%g", fields.lowest[i]);
    std::snprintf(high, sizeof high, "%g", fields.highest[i]);
    // TRANSLATORS: %1 is a tile's value ("start speed"); English makes its plural with the s.
    return TrArgs("%1s are %2 to %3", {Tr(fields.realNames[i]), low, high});
}

std::string TileRealText(double value)
{
    std::string text;
    Append(text, value);
    // Skips the space Append put first.
    return text.substr(1);
}
