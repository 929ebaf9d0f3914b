#include "platform/TProfile.h"

#include "platform/FileService.h"
#include "platform/ProfileText.h"

#include <cstdlib>
#include <map>
#include <sys/stat.h>

namespace
{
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
    std::string bytes;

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

/// Notes `bytes` as what the regular file at `path` holds now.
void RememberBytes(const std::string& path, const std::string& bytes)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        KnownFiles().erase(path);
        return;
    }
    KnownFile& known = KnownFiles()[path];
    known.Remember(st);
    known.bytes = bytes;
}

/// The settings file's bytes, none when there is none. False when a file is there but
/// cannot be used (not a regular file, unreadable, too large): it then counts as empty for
/// reading, and is not to be replaced by writing.
bool ReadBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    {
        auto known = KnownFiles().find(path);
        if (known != KnownFiles().end() && known->second.Is(st))
        {
            bytes = known->second.bytes;
            return true;
        }
    }
    std::string whyNot;
    if (FileService::ReadRegularFile(path, kMaxSettingsBytes, bytes, whyNot))
    {
        RememberBytes(path, bytes);
        return true;
    }
    KnownFiles().erase(path);
    bytes.clear();
    return !FileService::Exists(path);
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
    std::string bytes;
    ReadBytes(itsPath, bytes);
    std::string value;
    return ProfileText(bytes).Find(itsSection, key, value) ? value : defaultValue;
}

int TProfile::GetInt(const std::string& key, int defaultValue) const
{
    std::string bytes;
    ReadBytes(itsPath, bytes);
    std::string value;
    if (!ProfileText(bytes).Find(itsSection, key, value))
        return defaultValue;
    return ProfileText::Number(value, defaultValue);
}

bool TProfile::WriteString(const std::string& key, const std::string& value)
{
    std::string bytes;
    if (!ReadBytes(itsPath, bytes))
        return false;
    ProfileText text(bytes);
    // The file holds this value already: nothing to write.
    std::string now;
    if (text.Find(itsSection, key, now) && now == value)
        return true;
    text.Set(itsSection, key, value);
    MakeFolders(itsPath);
    std::string whyNot;
    const std::string written = text.Bytes();
    if (!FileService::WriteAtomically(itsPath, written, whyNot))
    {
        KnownFiles().erase(itsPath);
        return false;
    }
    RememberBytes(itsPath, written);
    return true;
}

bool TProfile::WriteInt(const std::string& key, int value)
{
    return WriteString(key, std::to_string(value));
}
