#include "platform/ProfileText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace
{
// White space is the ASCII kind whatever the locale, so that a file reads the same under
// every one: a space, a tab, a line or page end.
constexpr std::array<bool, 256> kSpaces = []
{
    std::array<bool, 256> spaces{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        spaces[static_cast<unsigned char>(c)] = true;
    return spaces;
}();

bool IsSpace(char c)
{
    return kSpaces[static_cast<unsigned char>(c)];
}

std::string_view Trim(std::string_view s)
{
    const char* b = s.data();
    const char* e = b + s.size();
    while (b != e && IsSpace(*b))
        ++b;
    while (e != b && IsSpace(e[-1]))
        --e;
    return std::string_view(b, std::size_t(e - b));
}

// Names are compared without regard to the letter case of ASCII letters, whatever the
// locale: the names the game asks for are all ASCII.
char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    return true;
}
} // namespace

ProfileText::ProfileText(const std::string& bytes) : itsText(bytes)
{
    // Lines end at LF; a CR before it belongs to the line end, and a last line without
    // an LF is a line too.
    const char* const text = itsText.data();
    const std::size_t size = itsText.size();
    std::size_t lines = 1;
    for (const char* p = text;
         (p = static_cast<const char*>(std::memchr(p, '\n', size - std::size_t(p - text)))); ++p)
        ++lines;
    itsLines.reserve(lines);
    std::size_t at = 0;
    while (at < size)
    {
        const void* lf = std::memchr(text + at, '\n', size - at);
        const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - text) : size;
        std::size_t cut = end;
        if (cut > at && text[cut - 1] == '\r')
            --cut;
        itsLines.push_back(LineAt(at, cut - at));
        if (itsLines.back().isSection)
            itsSections.push_back(itsLines.size() - 1);
        at = end + 1;
    }
}

ProfileText::Line ProfileText::LineAt(std::size_t at, std::size_t length) const
{
    Line e;
    e.at = std::uint32_t(at);
    e.length = std::uint32_t(length);
    const std::string_view t = Trim(std::string_view(itsText.data() + at, length));
    e.isBlank = t.empty();
    auto place = [&](std::string_view part, std::uint32_t& partAt, std::uint32_t& partLength)
    {
        partAt = std::uint32_t(part.data() - itsText.data());
        partLength = std::uint32_t(part.size());
    };
    if (t.empty())
        return e;
    const char* const begin = t.data();
    const char* const end = begin + t.size();
    if (t.size() >= 2 && *begin == '[')
    {
        if (const void* close = std::memchr(begin, ']', t.size()))
        {
            // A section header: its name is what the brackets hold, trimmed.
            e.isSection = true;
            place(Trim(std::string_view(begin + 1,
                                        std::size_t(static_cast<const char*>(close) - begin - 1))),
                  e.nameAt, e.nameLength);
            return e;
        }
    }
    // "key = value"; comments and lines without '=' have no name.
    if (*begin == ';' || *begin == '#')
        return e;
    const void* found = std::memchr(begin, '=', t.size());
    if (!found)
        return e;
    const char* const eq = static_cast<const char*>(found);
    place(Trim(std::string_view(begin, std::size_t(eq - begin))), e.nameAt, e.nameLength);
    place(Trim(std::string_view(eq + 1, std::size_t(end - eq - 1))), e.valueAt, e.valueLength);
    return e;
}

ProfileText::Line ProfileText::NewLine(const std::string& text)
{
    const std::size_t at = itsText.size();
    itsText += text;
    return LineAt(at, text.size());
}

std::string_view ProfileText::Part(std::uint32_t at, std::uint32_t length) const
{
    return std::string_view(itsText.data() + at, length);
}

std::size_t ProfileText::SectionEnd(std::size_t header) const
{
    std::size_t end = header + 1;
    while (end < itsLines.size() && !itsLines[end].isSection)
        ++end;
    return end;
}

bool ProfileText::Find(const std::string& section, const std::string& key, std::string& value) const
{
    // A name may head more than one section: they are looked in one after another.
    for (const std::size_t header : itsSections)
    {
        const Line& h = itsLines[header];
        if (!SameName(Part(h.nameAt, h.nameLength), section))
            continue;
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
        {
            const Line& e = itsLines[i];
            if (e.nameLength != 0 && SameName(Part(e.nameAt, e.nameLength), key))
            {
                value = Part(e.valueAt, e.valueLength);
                return true;
            }
        }
    }
    return false;
}

void ProfileText::Set(const std::string& section, const std::string& key, const std::string& value)
{
    // Only the first section of the name is changed: the key is replaced there, or added
    // after its last line that is not blank.
    for (const std::size_t header : itsSections)
    {
        const Line& h = itsLines[header];
        if (!SameName(Part(h.nameAt, h.nameLength), section))
            continue;
        const std::size_t end = SectionEnd(header);
        std::size_t insertAt = header + 1;
        for (std::size_t i = header + 1; i < end; ++i)
        {
            const Line& e = itsLines[i];
            if (e.nameLength != 0 && SameName(Part(e.nameAt, e.nameLength), key))
            {
                std::string line(Part(e.nameAt, e.nameLength));
                line += '=';
                line += value;
                itsLines[i] = NewLine(line);
                return;
            }
            if (!e.isBlank)
                insertAt = i + 1;
        }
        Insert(insertAt, key + "=" + value);
        return;
    }
    if (!itsLines.empty() && !itsLines.back().isBlank)
        Insert(itsLines.size(), "");
    Insert(itsLines.size(), "[" + section + "]");
    Insert(itsLines.size(), key + "=" + value);
}

void ProfileText::Insert(std::size_t at, const std::string& line)
{
    const Line added = NewLine(line);
    itsLines.insert(itsLines.begin() + std::ptrdiff_t(at), added);
    // The headers from `at` on move down a line; the new line may be one itself.
    auto next = std::lower_bound(itsSections.begin(), itsSections.end(), at);
    for (auto i = next; i != itsSections.end(); ++i)
        ++*i;
    if (added.isSection)
        itsSections.insert(next, at);
}

std::string ProfileText::Bytes() const
{
    std::size_t total = 0;
    for (const Line& line : itsLines)
        total += line.length + 1;
    std::string bytes(total, '\n');
    char* to = bytes.data();
    for (const Line& line : itsLines)
    {
        std::memcpy(to, itsText.data() + line.at, line.length);
        to += line.length + 1;
    }
    return bytes;
}

int ProfileText::Number(const std::string& value, int defaultValue)
{
    long long n = 0;
    for (char c : value)
    {
        if (!std::isdigit((unsigned char)c))
            break;
        n = n * 10 + (c - '0');
        // No setting of ours needs such a number: it can only be damage, and a cut-off
        // value would place the window two billion pixels away.
        if (n > 0x7FFFFFFF)
            return defaultValue;
    }
    return int(n);
}
