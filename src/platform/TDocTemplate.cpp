/*
 * Holds the file settings and the two factories of a document kind, and tests file names against
 * its filter, a list of patterns separated by semicolons.
 */
#include "platform/TDocTemplate.h"

#include <cctype>

TDocTemplate::TDocTemplate(std::string description, std::string filter, std::string directory,
                           std::string defaultExt, long flags, DocFactory makeDoc,
                           ViewFactory makeView)
    : itsDescription(std::move(description)), itsFilter(std::move(filter)),
      itsDirectory(std::move(directory)), itsDefaultExt(std::move(defaultExt)), itsFlags(flags),
      itsMakeDoc(std::move(makeDoc)), itsMakeView(std::move(makeView))
{
}

namespace
{
// '*' and '?' wildcards, letter case ignored.
bool WildMatch(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    // A star either matches nothing or takes one character and stays in force. For "a*c" and "abc"
    // it first tries "c" on "bc", fails, takes the "b" and then matches "c".
    if (*pattern == '*')
        return WildMatch(pattern + 1, name) || (*name && WildMatch(pattern, name + 1));
    if (*name == '\0')
        return false;
    if (*pattern != '?' &&
        std::tolower((unsigned char)*pattern) != std::tolower((unsigned char)*name))
        return false;
    return WildMatch(pattern + 1, name + 1);
}
} // namespace

bool TDocTemplate::IsMyKindOfDoc(const std::string& path) const
{
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t start = 0;
    // With "*.a;*.b" start goes 0, 4, 8 and passes the size 7, which ends the loop. An empty
    // filter still gets one pass, and its empty pattern matches only an empty name.
    while (start <= itsFilter.size())
    {
        std::size_t end = itsFilter.find(';', start);
        if (end == std::string::npos)
            end = itsFilter.size();
        if (WildMatch(itsFilter.substr(start, end - start).c_str(), name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}
