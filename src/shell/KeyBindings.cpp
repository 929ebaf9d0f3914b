/*
 * Keeps one key per command in itsKeys: the defaults come from the command table, entries of a
 * settings section may replace them, and Apply hands the result on as accelerators. Typed and
 * stored text both pass through Normalize, which gives each key a single spelling, so that keys
 * can be compared as plain strings. Commands fixes the set and the order that loading, saving and
 * applying walk through. A command without a key has no entry in the map, not an empty one, which
 * keeps the defaulted comparison meaningful.
 */
#include "shell/KeyBindings.h"

#include "platform/Resources.h"
#include "platform/TProfile.h"
#include "platform/Translate.h"
#include "shell/CommandTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace
{
/// Keys named by a word, as the menus write them.
constexpr std::array<std::string_view, 14> kNamedKeys = {
    "Del",   "Ins", "Home",      "End",    "PgUp",  "PgDown", "Esc",
    "Space", "Tab", "Backspace", "Return", "Enter", "Left",   "Right"};
constexpr std::array<std::string_view, 2> kMoreNamedKeys = {"Up", "Down"};
/// Keys the arena's own keyboard uses: the cell cursor, placing, the brush.
constexpr std::array<std::string_view, 10> kArenaKeys = {
    "Esc", "Space", "Tab", "Backspace", "Return", "Enter", "Left", "Right", "Up", "Down"};
constexpr std::string_view kPunctuation = "-=,./;'[]\\`+";

// Compares two words without regard to case. The sizes are tested first because std::equal takes
// its length from `a` alone and would read past a shorter `b`; the casts are needed because
// std::tolower is undefined for a negative char.
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

/// The key `word` as the menus write it; empty when it is none.
std::string KeyName(std::string_view word)
{
    if (word.empty())
        return {};
    // One character must be settled here: a lone "F" would otherwise reach the function-key branch
    // below, which looks at a second character.
    if (word.size() == 1)
    {
        const char c = word[0];
        if (std::isalnum((unsigned char)c))
            return std::string(1, char(std::toupper((unsigned char)c)));
        if (kPunctuation.find(c) != std::string_view::npos)
            return std::string(word);
        return {};
    }
    for (auto names : {std::span<const std::string_view>(kNamedKeys),
                       std::span<const std::string_view>(kMoreNamedKeys)})
        for (std::string_view name : names)
            if (SameWord(word, name))
                return std::string(name);
    if (SameWord(word, "Delete"))
        return "Del";
    if (SameWord(word, "Insert"))
        return "Ins";
    if (SameWord(word, "Escape"))
        return "Esc";
    // F1 to F24 only: "f12" gives n = 12 and so "F12", while "F0", "F05" and "F25" fall through to
    // the empty result.
    if ((word[0] == 'F' || word[0] == 'f') && word.size() <= 3)
    {
        int n = 0;
        for (char c : word.substr(1))
        {
            if (!std::isdigit((unsigned char)c))
                return {};
            n = n * 10 + (c - '0');
        }
        if (word[1] != '0' && n >= 1 && n <= 24)
            return "F" + std::to_string(n);
    }
    return {};
}
} // namespace

std::vector<unsigned> KeyBindings::Commands()
{
    std::vector<unsigned> ids;
    for (const Command& c : CommandTable::All())
        if (c.menuText || c.shortcut)
            ids.push_back(c.id);
    return ids;
}

std::string KeyBindings::Default(unsigned id)
{
    const Command* c = CommandTable::Find(id);
    return c && c->shortcut ? c->shortcut : "";
}

std::string KeyBindings::Name(unsigned id)
{
    const Command* c = CommandTable::Find(id);
    if (!c)
        return TrArgs("command %1", {std::to_string(id)});
    if (!c->menuText)
    {
        // A second key of a menu command (Redo's Ctrl+Y) is named after that command.
        for (const Command& other : CommandTable::All())
            if (other.menuText && std::string_view(other.statusText) == c->statusText)
                return TrArgs("%1 (second key)", {Name(other.id)});
        return Tr(c->statusText);
    }
    std::string name;
    for (const char* p = Tr(c->menuText); *p; ++p)
        if (*p != '&')
            name += *p;
    if (name.size() > 3 && name.ends_with("..."))
        name.resize(name.size() - 3);
    return name;
}

// Trims blanks, splits at the plus signs, and takes the last word as the key and those before it
// as modifiers. `keys` is written only on success and `whyNot` only on refusal. For "shift+ctrl+k"
// the words are shift, ctrl and k, and the result is "Ctrl+Shift+K".
bool KeyBindings::Normalize(std::string_view text, std::string& keys, std::string& whyNot)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text.size() > 40)
    {
        whyNot = Tr(text.empty() ? QV_TR_MARK("No key was given.") : QV_TR_MARK("That is no key."));
        return false;
    }
    // The words between the plus signs: "Ctrl++" is Ctrl and the plus key, "+" the plus key.
    std::vector<std::string_view> words;
    // A plus sign ends a word only when that word has at least one character. In "Ctrl++" the
    // first plus, at 4, ends "Ctrl" and moves start to 5; the second stands at start itself and so
    // remains as the last word.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '+' && i > start)
        {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    words.push_back(text.substr(start));
    bool ctrl = false, alt = false, shift = false, meta = false;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
    {
        bool* modifier = SameWord(words[i], "Ctrl") || SameWord(words[i], "Control") ? &ctrl
                         : SameWord(words[i], "Alt")                                 ? &alt
                         : SameWord(words[i], "Shift")                               ? &shift
                         : SameWord(words[i], "Meta")                                ? &meta
                                                                                     : nullptr;
        // An unknown modifier and one given twice, as in "Ctrl+Ctrl+K", are refused alike.
        if (!modifier || *modifier)
        {
            whyNot = TrArgs("\"%1\" is no key.", {std::string(text)});
            return false;
        }
        *modifier = true;
    }
    const std::string key = KeyName(words.back());
    if (key.empty())
    {
        whyNot = TrArgs("\"%1\" is no key.", {std::string(text)});
        return false;
    }
    // Shift alone does not free an arena key: "Shift+K" is refused and "Ctrl+K" passes, while F5
    // or Del needs no modifier, being neither a single character nor in kArenaKeys.
    const bool arenaKey = std::find(kArenaKeys.begin(), kArenaKeys.end(), key) != kArenaKeys.end();
    const bool plain = key.size() == 1;
    if (!ctrl && !alt && !meta && (arenaKey || plain))
    {
        whyNot = TrArgs("\"%1\" is one of the arena's own keys (the cell cursor, placing and the "
                        "brush use arrows, Space, Enter, Escape, Tab and plain letters): add Ctrl "
                        "or Alt.",
                        {std::string(text)});
        return false;
    }
    keys = std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") +
           (meta ? "Meta+" : "") + key;
    return true;
}

KeyBindings::KeyBindings()
{
    RestoreDefaults();
}

KeyBindings KeyBindings::FromSettings(const std::string& profile)
{
    const TProfile keys(kSection, profile);
    return FromEntries(
        [&keys](const std::string& name, std::string& value)
        {
            // No value the file can hold is a control character alone.
            const std::string absent = "\x01";
            value = keys.GetString(name, absent);
            return value != absent;
        });
}

// Starts from the table's keys, lays the usable entries over them, then settles clashes. If B is
// set to F5, the default of an untouched A, B keeps F5 and A is left with no key at all.
KeyBindings KeyBindings::FromEntries(const Entries& entries)
{
    KeyBindings bindings;
    std::vector<unsigned> chosen;
    for (unsigned id : Commands())
    {
        std::string text;
        std::string normal;
        std::string why;
        // An absent or unreadable entry leaves the default standing and does not count as chosen.
        // An empty entry does count: it says that the command has no key.
        if (!entries(std::to_string(id), text) || (!text.empty() && !Normalize(text, normal, why)))
            continue;
        // Two commands may swap keys: what they clash with is settled when all are read.
        bindings.itsKeys[id] = normal;
        if (normal.empty())
            bindings.itsKeys.erase(id);
        chosen.push_back(id);
    }
    // A key held twice (a file edited by hand) stays with the first command in menu order
    // that chose it, or else the first that has it.
    auto isChosen = [&](unsigned id)
    { return std::find(chosen.begin(), chosen.end(), id) != chosen.end(); };
    std::map<std::string, unsigned> keeper;
    for (unsigned id : Commands())
        if (const std::string held = bindings.Keys(id); !held.empty())
        {
            // try_emplace leaves an existing keeper alone, so the earlier command wins unless only
            // the later one was chosen.
            auto [it, first] = keeper.try_emplace(held, id);
            if (!first && isChosen(id) && !isChosen(it->second))
                it->second = id;
        }
    // Removal waits until each keeper is known, since a later command can still take a key from an
    // earlier one.
    for (unsigned id : Commands())
        if (const std::string held = bindings.Keys(id); !held.empty() && keeper[held] != id)
            bindings.itsKeys.erase(id);
    return bindings;
}

bool KeyBindings::Save(const std::string& profile) const
{
    TProfile keys(kSection, profile);
    bool written = true;
    for (unsigned id : Commands())
    {
        const std::string name = std::to_string(id);
        const std::string now = Keys(id);
        // An entry once written stays, holding the table's key when it is that again.
        if (now != Default(id) || keys.GetString(name, "\x01") != "\x01")
            written = keys.WriteString(name, now) && written;
    }
    return written;
}

void KeyBindings::Apply() const
{
    for (unsigned id : Commands())
        Resources::AddAccelerator(id, Keys(id));
}

std::string KeyBindings::Keys(unsigned id) const
{
    auto it = itsKeys.find(id);
    return it == itsKeys.end() ? std::string() : it->second;
}

bool KeyBindings::Set(unsigned id, std::string_view text, std::string& whyNot)
{
    std::string keys;
    if (!Normalize(text, keys, whyNot))
        return false;
    // `id` itself is left out of the search, so giving a command the key it already has succeeds.
    if (unsigned other = Holder(keys, id))
    {
        whyNot = TrArgs("%1 is already the key of \"%2\".", {keys, Name(other)});
        return false;
    }
    itsKeys[id] = keys;
    return true;
}

void KeyBindings::Clear(unsigned id)
{
    itsKeys.erase(id);
}

void KeyBindings::RestoreDefaults()
{
    itsKeys.clear();
    for (unsigned id : Commands())
        if (std::string keys = Default(id); !keys.empty())
            itsKeys[id] = keys;
}

// Set reads 0 as "no holder", so a command numbered 0 would not be noticed as holding a key.
unsigned KeyBindings::Holder(const std::string& keys, unsigned except) const
{
    for (const auto& [id, held] : itsKeys)
        if (id != except && held == keys)
            return id;
    return 0;
}
