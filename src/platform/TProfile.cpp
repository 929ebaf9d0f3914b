#include "platform/TProfile.h"

#include "platform/FileService.h"
#include "platform/ProfileText.h"

#include <cstdlib>
#include <sys/stat.h>

namespace
{
/// Far beyond any settings file of ours: a larger one can only be damage.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

/// The settings file's bytes, none when there is none. False when a file is there but
/// cannot be used (not a regular file, unreadable, too large): it then counts as empty for
/// reading, and is not to be replaced by writing.
bool ReadBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::string whyNot;
    if (FileService::ReadRegularFile(path, kMaxSettingsBytes, bytes, whyNot))
        return true;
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
    text.Set(itsSection, key, value);
    MakeFolders(itsPath);
    std::string whyNot;
    return FileService::WriteAtomically(itsPath, text.Bytes(), whyNot);
}

bool TProfile::WriteInt(const std::string& key, int value)
{
    return WriteString(key, std::to_string(value));
}
