#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The keys of the program's commands: the command table's own, changed by the player's
/// choices in the settings. The section "Keys" holds one entry per changed command, named
/// by the command's number: its key ("Ctrl+K") or nothing for none. An entry that names no
/// key, a key kept for the arena, or a key another command has is passed over, so a damaged
/// file gives the table's keys back.
class KeyBindings
{
public:
    /// The settings' section.
    static constexpr const char* kSection = "Keys";

    /// The commands a key can be given, in menu order: every command of the table that has
    /// a menu item or a key of its own.
    static std::vector<unsigned> Commands();
    /// The command table's key of `id` (empty for none).
    static std::string Default(unsigned id);
    /// The name the player knows command `id` by: its menu text without the access mark; a
    /// second key of a menu command is "Redo (second key)".
    static std::string Name(unsigned id);
    /// `text` as one key in the form the menus show ("ctrl+shift+k" gives "Ctrl+Shift+K";
    /// modifiers in the order Ctrl, Alt, Shift, Meta). False with the reason when it names
    /// no key, or a key the arena keeps for itself (arrows, Space, Enter, Escape, Tab and
    /// plain letters and digits, with or without Shift).
    static bool Normalize(std::string_view text, std::string& keys, std::string& whyNot);

    /// The table's keys.
    KeyBindings();
    /// Gives the value of the entry `name` of the settings' section; false when the entry
    /// is not there.
    using Entries = std::function<bool(const std::string& name, std::string& value)>;
    /// The table's keys changed by the entries `entries` gives.
    static KeyBindings FromEntries(const Entries& entries);
    /// The table's keys changed by the settings file `profile`.
    static KeyBindings FromSettings(const std::string& profile);
    /// Writes to `profile` an entry for each command whose key differs from the table's (an
    /// entry written before is kept, with the table's key when it is that again); false
    /// when the file cannot be written.
    bool Save(const std::string& profile) const;
    /// Makes these the keys the menus show and the window answers.
    void Apply() const;

    /// The key of `id` (empty for none).
    std::string Keys(unsigned id) const;
    /// Gives `id` the key `text`. False, with the reason and nothing changed, when the text
    /// is no key (Normalize) or another command has it (the reason names that command).
    bool Set(unsigned id, std::string_view text, std::string& whyNot);
    /// Takes the key of `id` away.
    void Clear(unsigned id);
    /// The table's keys again.
    void RestoreDefaults();
    /// The command other than `except` whose key is `keys`; 0 when there is none.
    unsigned Holder(const std::string& keys, unsigned except) const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::map<unsigned, std::string> itsKeys;
};
