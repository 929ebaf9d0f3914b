#include "platform/Translate.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <libintl.h>
#include <optional>
#include <vector>

#ifndef QUORVIN_INSTALLED_LOCALE
#define QUORVIN_INSTALLED_LOCALE "../../../share/locale"
#endif

namespace
{
constexpr const char* kDomain = "quorvin";

/// The environment's language list ("" when unset) and the one the game last put in its
/// place: a list that changed since was set by someone else, and is the environment's now.
struct LanguageList
{
    std::string environment;
    std::optional<std::string> written;
};

LanguageList& TheLanguageList()
{
    static LanguageList theList;
    return theList;
}

/// The language part of a locale name: "de_DE.UTF-8@euro" → "de_DE"; empty for C and POSIX.
std::string LanguageOfLocale(const char* name)
{
    if (!name || !*name)
        return {};
    std::string s(name);
    s = s.substr(0, s.find_first_of(".@"));
    return s == "C" || s == "POSIX" ? std::string() : s;
}

/// The locale name the environment gives the messages, as setlocale reads it.
const char* EnvironmentMessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return nullptr;
}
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
    for (const char* p = Tr(pattern); *p; ++p)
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

namespace
{
/// `text` between `open` and `close` in the player's language, when `line` holds exactly
/// that (with its indentation): true when it did.
bool TranslateBetween(std::string& line, const std::string& open, const std::string& close)
{
    const std::size_t start = line.find(open);
    if (start == std::string::npos)
        return false;
    const std::size_t from = start + open.size();
    const std::size_t end = line.find(close, from);
    if (end == std::string::npos)
        return false;
    const std::string english = line.substr(from, end - from);
    // The contents hold plain words: a text with markup or an entity is left alone.
    if (english.find_first_of("<&") != std::string::npos)
        return true;
    std::string shown;
    for (const char* c = TrIn("help contents", english.c_str()); *c; ++c)
        shown += *c == '<' ? "&lt;" : *c == '>' ? "&gt;" : *c == '&' ? "&amp;" : std::string(1, *c);
    line.replace(from, end - from, shown);
    return true;
}
} // namespace

std::string TrHelpContents(const std::string& html)
{
    std::string out;
    out.reserve(html.size());
    bool inContents = false;
    bool contentsDone = false;
    std::size_t at = 0;
    while (at < html.size())
    {
        std::size_t lf = html.find('\n', at);
        const std::size_t next = lf == std::string::npos ? html.size() : lf + 1;
        std::string line = html.substr(at, next - at);
        at = next;
        if (!contentsDone && !inContents)
        {
            if (line.find("<h2>Contents</h2>") != std::string::npos)
            {
                TranslateBetween(line, "<h2>", "</h2>");
                inContents = true;
            }
            else if (line.find("<h1>Quorvin Help</h1>") != std::string::npos)
                TranslateBetween(line, "<h1>", "</h1>");
        }
        else if (inContents)
        {
            if (line.find("</ul>") != std::string::npos)
            {
                inContents = false;
                contentsDone = true;
            }
            else if (line.find("<li><a href=\"#") != std::string::npos)
                TranslateBetween(line, "\">", "</a></li>");
        }
        out += line;
    }
    return out;
}

std::string TrCatalogFolder(const std::string& executableFolder)
{
    std::error_code ec;
    const std::filesystem::path beside = std::filesystem::path(executableFolder) / "locale";
    if (std::filesystem::is_directory(beside, ec))
        return beside.string();
    return (std::filesystem::path(executableFolder) / QUORVIN_INSTALLED_LOCALE)
        .lexically_normal()
        .string();
}

void TrUseLanguage(const std::string& catalogFolder, const std::string& chosen)
{
    LanguageList& lists = TheLanguageList();
    const char* now = std::getenv("LANGUAGE");
    if (!lists.written || *lists.written != (now ? now : ""))
        lists.environment = now ? now : "";
    bindtextdomain(kDomain, catalogFolder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");

    std::string list = chosen.empty() ? lists.environment : chosen;
    const char* locale = std::setlocale(LC_MESSAGES, "");
    if (!locale || !LanguageOfLocale(locale).size())
    {
        // gettext passes over the language list while the messages locale is "C"; the
        // built-in C.UTF-8 is not "C" and changes nothing else. A locale the machine lacks
        // still names the language the player wants.
        if (list.empty() && !locale)
            list = LanguageOfLocale(EnvironmentMessagesLocale());
        if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
            std::setlocale(LC_MESSAGES, "C.utf8");
    }
    if (list.empty())
        unsetenv("LANGUAGE");
    else
        setenv("LANGUAGE", list.c_str(), 1);
    lists.written = list;
    // A new domain call drops the translations gettext has looked up already.
    textdomain(textdomain(nullptr));
}

std::string TrLanguage()
{
    const char* header = dgettext(kDomain, "");
    if (!header || !*header)
        return {};
    const char* at = std::strstr(header, "Language: ");
    if (!at)
        return {};
    at += std::strlen("Language: ");
    return std::string(at, std::strcspn(at, "\n"));
}
