#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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
    /// One line: where its text lies in itsText, whether it is a section header (with its
    /// name) or a key (with its name and value; no name for a line that is neither), and
    /// whether it is blank. Places are offsets into itsText, which spares a copy of each
    /// line and part.
    struct Line
    {
        std::uint32_t at = 0, length = 0;
        std::uint32_t nameAt = 0, nameLength = 0;
        std::uint32_t valueAt = 0, valueLength = 0;
        bool isSection = false;
        bool isBlank = false;
    };
    /// The line of `length` bytes at `at` in itsText, taken apart.
    Line LineAt(std::size_t at, std::size_t length) const;
    /// Adds `text` to the end of itsText and returns the line it makes.
    Line NewLine(const std::string& text);
    std::string_view Part(std::uint32_t at, std::uint32_t length) const;
    /// The line after the last line of the section whose header is line `header`.
    std::size_t SectionEnd(std::size_t header) const;
    /// Inserts `line` before line `at`.
    void Insert(std::size_t at, const std::string& line);

    /// The file's bytes, with every line set later added at the end.
    std::string itsText;
    std::vector<Line> itsLines;
    /// The lines that are section headers, in order: a lookup visits only the sections of
    /// the name asked for, not every line of the file.
    std::vector<std::size_t> itsSections;
};
