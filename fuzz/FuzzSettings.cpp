// Feeds arbitrary bytes to the settings reader as the game's settings file: every key the
// game reads is read as text and as a number, and a written key must read back as written.

#include "platform/TProfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string SettingsPath()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/quorvin-fuzz-settings-" +
           std::to_string(getpid()) + "/quorvin.ini";
}

struct Key
{
    const char* section;
    const char* key;
};

constexpr Key kKeys[] = {
    {"ScreenPosition", "Width"},  {"ScreenPosition", "Height"},   {"ScreenPosition", "Xoffset"},
    {"ScreenPosition", "Yoffset"}, {"ButtonSettings", "SoundOn"}, {"ButtonSettings", "TrailsOn"},
    {"Hints", "SkipHints"},        {"Hints", "HintIndex"},       {"RecentFiles", "File1"},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = SettingsPath();
    // The writer makes the folder; the first input may find none.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        TProfile(kKeys[0].section, path).WriteString(kKeys[0].key, "1");
        f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    for (const Key& k : kKeys)
    {
        TProfile profile(k.section, path);
        const int n = profile.GetInt(k.key, -7);
        const std::string text = profile.GetString(k.key, "\x02");
        if (text == "\x02" && n != -7)
            std::abort(); // an absent key gives its default
        if (n < 0 && n != -7)
            std::abort(); // a number read from digits is never negative
    }

    // Writing a key keeps the file readable and the key reads back as written.
    const Key& k = kKeys[size % (sizeof kKeys / sizeof kKeys[0])];
    TProfile profile(k.section, path);
    const std::string value = std::to_string(size * 7919 % 100000);
    if (!profile.WriteString(k.key, value))
        std::abort();
    if (profile.GetString(k.key) != value || profile.GetInt(k.key) != std::stoi(value))
        std::abort();
    return 0;
}
