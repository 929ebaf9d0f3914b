#include "platform/ProfileText.h"

#include <cctype>
#include <string_view>

namespace
{
std::string_view Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b]))
        ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

// The section header's name, or false when the line (trimmed) is no header.
bool SectionName(std::string_view t, std::string& name)
{
    if (t.size() < 2 || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits the trimmed line "key = value"; false for comments and lines without '='.
bool KeyValue(std::string_view t, std::string& key, std::string& value)
{
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}
} // namespace

ProfileText::ProfileText(const std::string& bytes)
{
    // Lines end at LF; a CR before it belongs to the line end, and a last line without
    // an LF is a line too.
    std::size_t at = 0;
    while (at < bytes.size())
    {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t cut = end;
        if (cut > at && bytes[cut - 1] == '\r')
            --cut;
        itsLines.emplace_back(bytes, at, cut - at);
        at = end + 1;
    }
    itsEntries.reserve(itsLines.size());
    for (const std::string& line : itsLines)
        itsEntries.push_back(EntryOf(line));
}

ProfileText::Entry ProfileText::EntryOf(const std::string& line)
{
    Entry e;
    const std::string_view t = Trim(line);
    e.isBlank = t.empty();
    if (SectionName(t, e.name))
        e.isSection = true;
    else if (!KeyValue(t, e.name, e.value))
        e.name.clear();
    return e;
}

bool ProfileText::Find(const std::string& section, const std::string& key, std::string& value) const
{
    bool inSection = false;
    for (const Entry& e : itsEntries)
    {
        if (e.isSection)
            inSection = SameName(e.name, section);
        else if (inSection && !e.name.empty() && SameName(e.name, key))
        {
            value = e.value;
            return true;
        }
    }
    return false;
}

void ProfileText::Set(const std::string& section, const std::string& key, const std::string& value)
{
    bool inSection = false, found = false;
    std::size_t insertAt = itsLines.size();
    for (std::size_t i = 0; i < itsEntries.size(); ++i)
    {
        const Entry& e = itsEntries[i];
        if (e.isSection)
        {
            if (inSection)
                break;
            inSection = SameName(e.name, section);
            if (inSection)
            {
                found = true;
                insertAt = i + 1;
            }
        }
        else if (inSection)
        {
            if (!e.name.empty() && SameName(e.name, key))
            {
                itsLines[i] = e.name + "=" + value;
                itsEntries[i] = EntryOf(itsLines[i]);
                return;
            }
            if (!e.isBlank)
                insertAt = i + 1;
        }
    }
    if (!found)
    {
        if (!itsEntries.empty() && !itsEntries.back().isBlank)
            Insert(itsLines.size(), "");
        Insert(itsLines.size(), "[" + section + "]");
        insertAt = itsLines.size();
    }
    Insert(insertAt, key + "=" + value);
}

void ProfileText::Insert(std::size_t at, const std::string& line)
{
    itsLines.insert(itsLines.begin() + std::ptrdiff_t(at), line);
    itsEntries.insert(itsEntries.begin() + std::ptrdiff_t(at), EntryOf(line));
}

std::string ProfileText::Bytes() const
{
    std::string bytes;
    for (const std::string& line : itsLines)
    {
        bytes += line;
        bytes += '\n';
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
