#pragma once

#include <string>

/// One section of a settings file, read and written like the old private-profile calls.
/// A bare file name lives in the user's settings folder: $XDG_CONFIG_HOME/quorvin/, or
/// ~/.config/quorvin/ when that is not set. Section and key names ignore letter case.
/// A settings file that cannot be used (a named pipe or a device in its place, unreadable,
/// larger than any of ours) reads as an empty one, so every value is its default.
class TProfile
{
public:
    TProfile(const std::string& section, const std::string& fileName);

    /// The value as an integer: `defaultValue` when the key is absent or its digits make a
    /// number beyond 2147483647, the leading digits otherwise, 0 for text that does not
    /// begin with a digit.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    /// The value as text; `defaultValue` when the key is absent.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Writes the key, replacing the file as a whole (FileService::WriteAtomically); the
    /// file and its folder are created when missing. False when the file could not be
    /// written, and when a file is there that cannot be read (it is left as it is).
    bool WriteString(const std::string& key, const std::string& value);
    bool WriteInt(const std::string& key, int value);

    /// The full path of the settings file `fileName`.
    static std::string PathOf(const std::string& fileName);

private:
    std::string itsSection;
    std::string itsPath;
};
