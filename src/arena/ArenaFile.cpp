#include "arena/ArenaFile.h"

#include "arena/ArenaManager.h"

#include "platform/FileService.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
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
        whyNot = "The arena could not be written.";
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
            whyNot = "The file is too large to be an arena file.";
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
            whyNot = "The file is too large to be an arena file.";
            return false;
        }
        if (!is)
            break;
    }
    if (is.bad())
    {
        whyNot = "The arena file could not be read.";
        return false;
    }
    return ReadBytes(std::move(bytes), manager, notes, whyNot, line);
}

bool ArenaFile::ReadBytes(std::string text, ArenaManager& manager, std::string& notes,
                          std::string& whyNot, int* line)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::istringstream in(std::move(text));
    in.imbue(std::locale::classic());
    // The line where the reading stopped: that of the field it could not use, or, at the
    // end of the file, the last line that holds anything.
    auto noteLine = [&]
    {
        if (!line)
            return;
        in.clear();
        const std::string& read = in.str();
        const std::streamoff stopped = std::max<std::streamoff>(in.tellg(), 0);
        std::size_t at = std::min(std::size_t(stopped), read.size());
        if (at == read.size())
            while (at > 0 && std::isspace(static_cast<unsigned char>(read[at - 1])))
                --at;
        *line = 1 + int(std::count(read.begin(), read.begin() + std::ptrdiff_t(at), '\n'));
    };

    in >> std::ws;
    if (in.eof())
    {
        whyNot = "The file is empty: it holds no arena.";
        return false;
    }
    long long stamp = 0;
    in >> stamp;
    // Any number will do as the stamp, even one too long for an integer.
    if (in.fail() && stamp != LLONG_MAX && stamp != LLONG_MIN)
    {
        whyNot = "The file does not begin with a number: it is not an arena file.";
        noteLine();
        return false;
    }
    in.clear(in.rdstate() & ~std::ios::failbit);

    manager.LoadThySelf(in);
    if (in.fail())
    {
        whyNot = manager.LastLoadError();
        if (whyNot.empty())
            whyNot = "The arena file is damaged.";
        noteLine();
        return false;
    }

    // The notes are the rest of the file, after one LF that new files put after the
    // gravity switch.
    in.clear();
    std::streambuf* rest = in.rdbuf();
    if (rest->sgetc() == '\n')
        rest->sbumpc();
    std::string readNotes;
    while (readNotes.size() < kMaxNotesLength)
    {
        const int c = rest->sbumpc();
        if (c == std::char_traits<char>::eof() || c == '\0')
            break;
        readNotes += char(c);
    }
    notes = std::move(readNotes);
    return true;
}

bool ArenaFile::Save(const std::string& path, ArenaManager& manager, std::string_view notes,
                     std::string& whyNot)
{
    std::string reason;
    if (FileService::WriteAtomically(path, Format(manager, notes), reason))
        return true;
    whyNot = "The arena could not be saved to " + path + ": " + reason + ".";
    return false;
}

bool ArenaFile::Load(const std::string& path, ArenaManager& manager, std::string& notes,
                     std::string& whyNot)
{
    std::string bytes;
    std::string reason;
    if (!FileService::ReadRegularFile(path, kMaxFileSize, bytes, reason))
    {
        whyNot = "The arena file " + path + " could not be read: " + reason + ".";
        return false;
    }
    return ReadBytes(std::move(bytes), manager, notes, whyNot);
}
