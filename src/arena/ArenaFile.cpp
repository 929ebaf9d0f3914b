#include "arena/ArenaFile.h"

#include "arena/ArenaManager.h"

#include "platform/FileService.h"

#include "platform/Translate.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace
{

/// LF becomes CR LF, as a text-mode stream writes it.
std::string ToDiskLineEnds(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8 + 16);
    for (char c : text)
    {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

/// Drops every CR of `text`, as a text-mode stream reads it.
void DropCarriageReturns(std::string& text)
{
    char* const begin = text.data();
    char* const end = begin + text.size();
    char* cr = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (!cr)
        return;
    // Each run of text between two CRs moves down at once.
    char* out = cr;
    for (const char* from = cr + 1;;)
    {
        const char* next =
            static_cast<const char*>(std::memchr(from, '\r', std::size_t(end - from)));
        const char* stop = next ? next : end;
        std::memmove(out, from, std::size_t(stop - from));
        out += stop - from;
        if (!next)
            break;
        from = next + 1;
    }
    text.resize(std::size_t(out - begin));
}

} // namespace

std::string ArenaFile::Format(ArenaManager& manager, std::string_view notes)
{
    return ToDiskLineEnds(Text(manager, notes));
}

std::string ArenaFile::Text(ArenaManager& manager, std::string_view notes)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << kVersionStamp << '\n';
    manager.SaveThySelf(os);
    // The LF keeps notes that begin with digits out of the gravity number; a file without
    // notes still ends with the gravity digit.
    if (!notes.empty())
    {
        os << '\n';
        os.write(notes.data(), std::streamsize(notes.size()));
    }
    return os.str();
}

bool ArenaFile::Write(std::ostream& os, ArenaManager& manager, std::string_view notes,
                      std::string& whyNot)
{
    const std::string bytes = Format(manager, notes);
    os.write(bytes.data(), std::streamsize(bytes.size()));
    os.flush();
    if (!os)
    {
        whyNot = Tr("The arena could not be written.");
        return false;
    }
    return true;
}

bool ArenaFile::Read(std::istream& is, ArenaManager& manager, std::string& notes,
                     std::string& whyNot, int* line)
{
    if (line)
        *line = 0;
    std::string bytes;
    // The document's stream holds the whole file already: its bytes are taken over, not
    // read a second time.
    if (auto* whole = dynamic_cast<std::istringstream*>(&is); whole && whole->tellg() == 0)
    {
        bytes = std::move(*whole).str();
        is.setstate(std::ios::eofbit);
        if (bytes.size() > kMaxFileSize)
        {
            whyNot = Tr("The file is too large to be an arena file.");
            return false;
        }
        return ReadBytes(std::move(bytes), manager, notes, whyNot, line);
    }
    char buffer[1 << 16];
    for (;;)
    {
        is.read(buffer, sizeof buffer);
        bytes.append(buffer, std::size_t(is.gcount()));
        if (bytes.size() > kMaxFileSize)
        {
            whyNot = Tr("The file is too large to be an arena file.");
            return false;
        }
        if (!is)
            break;
    }
    if (is.bad())
    {
        whyNot = Tr("The arena file could not be read.");
        return false;
    }
    return ReadBytes(std::move(bytes), manager, notes, whyNot, line);
}

bool ArenaFile::ReadBytes(std::string text, ArenaManager& manager, std::string& notes,
                          std::string& whyNot, int* line)
{
    DropCarriageReturns(text);
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The line where the reading stopped: that of the field it could not use, or, at the
    // end of the file, the last line that holds anything.
    auto noteLine = [&](std::size_t at)
    {
        if (!line)
            return;
        at = std::min(at, text.size());
        if (at == text.size())
            while (at > 0 && isSpace(text[at - 1]))
                --at;
        *line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    };

    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at == text.size())
    {
        whyNot = Tr("The file is empty: it holds no arena.");
        return false;
    }
    // Any number will do as the stamp, even one too long for an integer.
    if (text[at] == '+' || text[at] == '-')
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digits)
    {
        whyNot = Tr("The file does not begin with a number: it is not an arena file.");
        noteLine(at);
        return false;
    }

    const long stampLine =
        1 + long(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    if (!manager.LoadText(text, at, stampLine))
    {
        whyNot = manager.LastLoadError();
        if (whyNot.empty())
            whyNot = Tr("The arena file is damaged.");
        noteLine(at);
        return false;
    }

    // The notes are the rest of the file, after one LF that new files put after the
    // gravity switch.
    if (at < text.size() && text[at] == '\n')
        ++at;
    const std::size_t end = std::min({text.find('\0', at), text.size(), at + kMaxNotesLength});
    notes = text.substr(at, end - at);
    return true;
}

namespace
{
/// Where the arena of `text` (carriage returns dropped) begins, right after its stamp; 0
/// when it does not begin with a number.
std::size_t AfterStamp(std::string_view bytes)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t at = 0;
    while (at < bytes.size() && isSpace(bytes[at]))
        ++at;
    // Any number will do as the stamp, even one too long for an integer.
    if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-'))
        ++at;
    const std::size_t digits = at;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9')
        ++at;
    return at == digits ? 0 : at;
}
} // namespace

std::vector<int> ArenaFile::TypesIn(std::string_view file)
{
    // Carriage returns are dropped before reading, as the reader drops them.
    std::string text(file);
    DropCarriageReturns(text);
    const std::size_t at = AfterStamp(text);
    if (at == 0)
        return {};
    return ArenaManager::TypesInText(text, at);
}

bool ArenaFile::SizeIn(std::string_view file, int& width, int& height)
{
    std::string text(file);
    DropCarriageReturns(text);
    const std::size_t at = AfterStamp(text);
    return at != 0 && ArenaManager::SizeInText(text, at, width, height);
}

bool ArenaFile::Save(const std::string& path, ArenaManager& manager, std::string_view notes,
                     std::string& whyNot)
{
    std::string reason;
    if (FileService::WriteAtomically(path, Format(manager, notes), reason))
        return true;
    whyNot = TrArgs("The arena could not be saved to %1: %2.", {path, reason});
    return false;
}

bool ArenaFile::Load(const std::string& path, ArenaManager& manager, std::string& notes,
                     std::string& whyNot)
{
    std::string bytes;
    std::string reason;
    if (!FileService::ReadRegularFile(path, kMaxFileSize, bytes, reason))
    {
        whyNot = TrArgs("The arena file %1 could not be read: %2.", {path, reason});
        return false;
    }
    return ReadBytes(std::move(bytes), manager, notes, whyNot);
}
