#pragma once

#include <string>
#include <vector>

/// The text of a settings file as lines: its sections, their keys and values. Section and
/// key names ignore letter case. TProfile reads and writes the file through it; it touches
/// no file itself.
class ProfileText
{
public:
    /// The lines of `bytes` (LF or CR LF line ends).
    explicit ProfileText(const std::string& bytes);

    /// The value of `key` in `section`; false when the key is absent.
    bool Find(const std::string& section, const std::string& key, std::string& value) const;
    /// Sets `key` in `section` to `value`: the first such key is replaced, else the key is
    /// added after the section's last line, else a new section is added at the end.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    /// The text as a file's bytes, every line ended by LF.
    std::string Bytes() const;

    /// A value as an integer: `defaultValue` when its digits make a number beyond
    /// 2147483647, the leading digits otherwise, 0 for text that does not begin with a digit.
    static int Number(const std::string& value, int defaultValue);

private:
    /// What one line is: a section header (its name), a key (its name and value; an empty
    /// name for a line that is neither), and whether it is blank.
    struct Entry
    {
        bool isSection = false;
        bool isBlank = false;
        std::string name;
        std::string value;
    };
    static Entry EntryOf(const std::string& line);
    /// Inserts `line` before line `at`.
    void Insert(std::size_t at, const std::string& line);

    std::vector<std::string> itsLines;
    std::vector<Entry> itsEntries;
};
