#include "platform/Translate.h"

#include <cstring>
#include <libintl.h>
#include <vector>

namespace
{
constexpr const char* kDomain = "quorvin";
} // namespace

const char* Tr(const char* english)
{
    if (!english || !*english)
        return english;
    return dgettext(kDomain, english);
}

const char* TrIn(const char* context, const char* english)
{
    // The catalog keys a text of a context as "context\004text".
    std::string key = std::string(context) + '\004' + english;
    const char* found = dgettext(kDomain, key.c_str());
    return found == key.c_str() || std::strcmp(found, key.c_str()) == 0 ? english : found;
}

std::string TrArgs(const char* pattern, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string out;
    for (const char* p = pattern; *p; ++p)
    {
        if (*p == '%' && p[1] == '%')
        {
            out += '%';
            ++p;
        }
        else if (*p == '%' && p[1] >= '1' && p[1] <= '9' && std::size_t(p[1] - '1') < values.size())
        {
            out += values[std::size_t(p[1] - '1')];
            ++p;
        }
        else
            out += *p;
    }
    return out;
}
