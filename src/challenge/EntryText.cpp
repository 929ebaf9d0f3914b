/*
 * Cuts words off the front of a line through views into the caller's text, and masks text for
 * messages.
 */
#include "challenge/EntryText.h"

#include "platform/Translate.h"
#include <algorithm>

std::string_view EntryText::Word(std::string_view& rest)
{
    const std::size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    // Only one space is dropped: "a  b" with two spaces gives "a", an empty word, then "b".
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

bool EntryText::Plain(std::string_view text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (unsigned char)c < 32 || c == 127; });
}

std::string EntryText::Quoted(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : text.substr(0, kShown))
        shown += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > kShown)
        shown += "...";
    return shown;
}
