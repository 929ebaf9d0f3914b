#include "arena/ArenaFile.h"

#include "arena/ArenaManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string SystemReason(int error) { return std::strerror(error); }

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

/// Writes all of `bytes` to `fd`; false with errno set when the system refuses.
bool WriteAll(int fd, const std::string& bytes)
{
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= std::size_t(written);
    }
    return true;
}

/// The file that saving `path` replaces: a symbolic link's target, else `path` itself.
std::string SaveTarget(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        if (char* resolved = ::realpath(path.c_str(), nullptr))
        {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    return path;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The permissions a new file gets from open(): 0666 less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
    return ReadBytes(bytes, manager, notes, whyNot, line);
}

bool ArenaFile::ReadBytes(std::string_view bytes, ArenaManager& manager, std::string& notes,
                          std::string& whyNot, int* line)
{
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r')
            text += c;
    std::istringstream in(std::move(text));
    in.imbue(std::locale::classic());
    // The line where the reading stopped: that of the field it could not use, or, at the
    // end of the file, the last line that holds anything.
    auto noteLine = [&] {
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
    auto fail = [&](int error) {
        whyNot = "The arena could not be saved to " + path + ": " + SystemReason(error) + ".";
        return false;
    };

    const std::string bytes = Format(manager, notes);
    const std::string target = SaveTarget(path);
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(errno);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error);
    };

    // The new file keeps the old one's permissions and, where we may, its owner.
    struct stat old;
    if (::stat(target.c_str(), &old) == 0)
    {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        {
            // Only the owner may give a file away; the file is then simply ours.
        }
    }
    else if (::fchmod(fd, NewFileMode()) != 0)
        return abandon(errno);

    if (!WriteAll(fd, bytes))
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0)
    {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(error);
    }

    // Make the rename itself durable. The file is saved either way, so a folder that
    // cannot be synced is not reported.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool ArenaFile::Load(const std::string& path, ArenaManager& manager, std::string& notes,
                     std::string& whyNot)
{
    auto fail = [&](const char* doing, int error) {
        whyNot = "The arena file " + path + " could not be " + doing + ": " +
                 SystemReason(error) + ".";
        return false;
    };

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail("opened", errno);
    std::string bytes;
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return fail("read", error);
        }
        if (got == 0)
            break;
        bytes.append(buffer, std::size_t(got));
        if (bytes.size() > kMaxFileSize)
        {
            ::close(fd);
            whyNot = "The file " + path + " is too large to be an arena file.";
            return false;
        }
    }
    ::close(fd);
    return ReadBytes(bytes, manager, notes, whyNot);
}
