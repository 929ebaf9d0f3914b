#include "platform/TProfile.h"

#include "platform/FileService.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace
{
std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b]))
        ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
            return false;
    return true;
}

/// Far beyond any settings file of ours: a larger one can only be damage.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

/// What a settings file held when it was last read or written, and which file that was:
/// a file that is still the same (device, inode, size, modification time) is not read
/// again, so the many settings read at start-up open the file once.
struct KnownFile
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::vector<std::string> lines;

    bool Is(const struct stat& st) const
    {
        return st.st_dev == device && st.st_ino == inode && st.st_size == size &&
               st.st_mtim.tv_sec == modified.tv_sec && st.st_mtim.tv_nsec == modified.tv_nsec;
    }
    void Remember(const struct stat& st)
    {
        device = st.st_dev;
        inode = st.st_ino;
        size = st.st_size;
        modified = st.st_mtim;
    }
};

std::map<std::string, KnownFile>& KnownFiles()
{
    static std::map<std::string, KnownFile> files;
    return files;
}

/// Notes `lines` as what the regular file at `path` holds now.
void RememberLines(const std::string& path, const std::vector<std::string>& lines)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        KnownFiles().erase(path);
        return;
    }
    KnownFile& known = KnownFiles()[path];
    known.Remember(st);
    known.lines = lines;
}

/// The lines of the settings file, none when there is none. False when a file is there but
/// cannot be used (not a regular file, unreadable, too large): it then counts as empty for
/// reading, and is not to be replaced by writing.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    {
        auto known = KnownFiles().find(path);
        if (known != KnownFiles().end() && known->second.Is(st))
        {
            lines = known->second.lines;
            return true;
        }
    }
    std::string bytes;
    std::string whyNot;
    if (!FileService::ReadRegularFile(path, kMaxSettingsBytes, bytes, whyNot))
    {
        KnownFiles().erase(path);
        return !FileService::Exists(path);
    }
    std::istringstream in(std::move(bytes));
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    RememberLines(path, lines);
    return true;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    ReadLines(path, lines);
    return lines;
}

// The section header's name, or false when the line is no header.
bool SectionName(const std::string& line, std::string& name)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    std::size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits "key = value"; false for comments and lines without '='.
bool KeyValue(const std::string& line, std::string& key, std::string& value)
{
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

void MakeFolders(const std::string& path)
{
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
}
} // namespace

TProfile::TProfile(const std::string& section, const std::string& fileName)
    : itsSection(section), itsPath(PathOf(fileName))
{
}

std::string TProfile::PathOf(const std::string& fileName)
{
    if (fileName.find('/') != std::string::npos)
        return fileName;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else
    {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.config";
    }
    return base + "/quorvin/" + fileName;
}

std::string TProfile::GetString(const std::string& key, const std::string& defaultValue) const
{
    bool inSection = false;
    for (const std::string& line : ReadLines(itsPath))
    {
        std::string name, k, v;
        if (SectionName(line, name))
            inSection = SameName(name, itsSection);
        else if (inSection && KeyValue(line, k, v) && SameName(k, key))
            return v;
    }
    return defaultValue;
}

int TProfile::GetInt(const std::string& key, int defaultValue) const
{
    const std::string absent = "\x01";
    std::string v = GetString(key, absent);
    if (v == absent)
        return defaultValue;
    long long n = 0;
    for (char c : v)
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

bool TProfile::WriteString(const std::string& key, const std::string& value)
{
    std::vector<std::string> lines;
    if (!ReadLines(itsPath, lines))
        return false;
    bool inSection = false, found = false, written = false;
    std::size_t insertAt = lines.size();
    for (std::size_t i = 0; i < lines.size() && !written; ++i)
    {
        std::string name, k, v;
        if (SectionName(lines[i], name))
        {
            if (inSection)
                break;
            inSection = SameName(name, itsSection);
            if (inSection)
            {
                found = true;
                insertAt = i + 1;
            }
        }
        else if (inSection)
        {
            if (KeyValue(lines[i], k, v) && SameName(k, key))
            {
                // The file holds this value already: nothing to write.
                if (v == value)
                    return true;
                lines[i] = k + "=" + value;
                written = true;
            }
            else if (!Trim(lines[i]).empty())
                insertAt = i + 1;
        }
    }
    if (!written)
    {
        if (!found)
        {
            if (!lines.empty() && !Trim(lines.back()).empty())
                lines.push_back("");
            lines.push_back("[" + itsSection + "]");
            insertAt = lines.size();
        }
        lines.insert(lines.begin() + std::ptrdiff_t(insertAt), key + "=" + value);
    }

    MakeFolders(itsPath);
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + '\n';
    std::string whyNot;
    if (!FileService::WriteAtomically(itsPath, bytes, whyNot))
    {
        KnownFiles().erase(itsPath);
        return false;
    }
    RememberLines(itsPath, lines);
    return true;
}

bool TProfile::WriteInt(const std::string& key, int value)
{
    return WriteString(key, std::to_string(value));
}
