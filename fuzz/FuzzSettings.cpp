// Feeds arbitrary bytes to the settings reader as the game's settings file's text: every
// key the game reads is read as text and as a number, a written key must read back as
// written from the bytes that would go to disk, and every other key must read as before.
// The text is parsed in memory, as TProfile parses the bytes it reads from the file. The
// player's keys are read from the same text: each key it gives a command reads as the menus
// write it, and no key is any two commands'. The view's zoom and grid values go through the
// view's own readings, which must give a value the view can use whatever the text; the
// language through the choice's reading, which must give one the menu offers.

#include "platform/ProfileText.h"
#include "shell/ArenaNavigator.h"
#include "shell/ArenaZoom.h"
#include "shell/KeyBindings.h"
#include "shell/LanguageChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
struct Key
{
    const char* section;
    const char* key;
};

constexpr Key kKeys[] = {
    {"ScreenPosition", "Width"},
    {"ScreenPosition", "Height"},
    {"ScreenPosition", "Xoffset"},
    {"ScreenPosition", "Yoffset"},
    {"ButtonSettings", "SoundOn"},
    {"ButtonSettings", "TrailsOn"},
    {"Hints", "SkipHints"},
    {"Hints", "HintIndex"},
    {"RecentFiles", "File1"},
    {"View", "ZoomTile"},
    {"View", "Grid"},
    {"Display", "Language"},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProfileText text(std::string(reinterpret_cast<const char*>(data), size));
    std::string values[kKeyCount];
    bool present[kKeyCount];
    for (std::size_t i = 0; i < kKeyCount; ++i)
    {
        present[i] = text.Find(kKeys[i].section, kKeys[i].key, values[i]);
        if (!present[i])
            continue;
        const int n = ProfileText::Number(values[i], -7);
        if (n < 0 && n != -7)
            std::abort(); // a number read from digits is never negative
    }
    // The zoom read is "fit" or a side of the table, whatever the text.
    std::string zoomText, gridText;
    const int side =
        text.Find("View", "ZoomTile", zoomText) ? ArenaNavigator::ZoomFromSetting(zoomText) : 0;
    const auto sides = ArenaZoom::Sides();
    if (side != 0 && std::find(sides.begin(), sides.end(), side) == sides.end())
        std::abort();
    if (text.Find("View", "Grid", gridText))
        (void)ArenaNavigator::GridFromSetting(gridText);
    // The language read is one the menu offers, whatever the text.
    std::string languageText;
    if (text.Find("Display", "Language", languageText))
    {
        const std::string code = LanguageChoice::FromSetting(languageText);
        if (std::none_of(std::begin(LanguageChoice::kCodes), std::end(LanguageChoice::kCodes),
                         [&](const char* known) { return code == known; }))
            std::abort();
    }

    const KeyBindings keys =
        KeyBindings::FromEntries([&text](const std::string& name, std::string& value)
                                 { return text.Find(KeyBindings::kSection, name, value); });
    for (unsigned id : KeyBindings::Commands())
    {
        const std::string held = keys.Keys(id);
        std::string again;
        std::string why;
        if (!held.empty() && (!KeyBindings::Normalize(held, again, why) || again != held ||
                              keys.Holder(held, id) != 0))
            std::abort();
    }
    // The input's first line as a key typed in: what is taken reads as itself.
    const std::string typed(reinterpret_cast<const char*>(data),
                            std::find(data, data + std::min<std::size_t>(size, 64), '\n') - data);
    std::string normal;
    std::string why;
    if (KeyBindings::Normalize(typed, normal, why))
    {
        std::string again;
        if (!KeyBindings::Normalize(normal, again, why) || again != normal)
            std::abort();
    }

    // Writing a key keeps the file readable, the key reads back as written and every
    // other key as it was.
    const std::size_t w = size % kKeyCount;
    const std::string value = std::to_string(size * 7919 % 100000);
    text.Set(kKeys[w].section, kKeys[w].key, value);
    const ProfileText back(text.Bytes());
    for (std::size_t i = 0; i < kKeyCount; ++i)
    {
        std::string now;
        const bool found = back.Find(kKeys[i].section, kKeys[i].key, now);
        if (i == w ? !found || now != value || ProfileText::Number(now, -7) != std::stoi(value)
                   : found != present[i] || (found && now != values[i]))
            std::abort();
    }
    return 0;
}
