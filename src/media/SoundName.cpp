#include "media/SoundName.h"

#include <cctype>
#include <mutex>
#include <vector>

namespace
{
/// Every cache name resolved so far; a name's number is its place here. The numbers are
/// the process's, shared by the sound drivers of every thread; names made at once in two
/// threads are filed one after the other.
std::vector<std::string>& KnownNames()
{
    static std::vector<std::string> names;
    return names;
}

int NumberFor(const std::string& cacheName)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    std::vector<std::string>& names = KnownNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == cacheName)
            return int(i);
    names.push_back(cacheName);
    return int(names.size() - 1);
}
} // namespace

SoundName::SoundName(const char* fileName)
    : itsFileName(fileName ? fileName : ""), itsId(NumberFor(CacheName(fileName)))
{
}

std::string SoundName::CacheName(const char* fileName)
{
    std::string name(fileName ? fileName : "");
    if (name.size() > 128)
        name.resize(128);
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast.
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
