#pragma once

#include <string>
#include <string_view>

/// The words of the line-by-line files of challenges and packs ("title Catch the ball"),
/// and how their messages quote what a damaged file holds.
class EntryText
{
public:
    /// The first word of `rest` (up to its first space); `rest` keeps what follows it.
    static std::string_view Word(std::string_view& rest);
    /// Whether `text` holds no control character.
    static bool Plain(std::string_view text);
    /// At most a few dozen characters of `text` for a message, control characters shown as
    /// '?': a damaged file's word can be megabytes long.
    static std::string Quoted(std::string_view text);
};
