#include "platform/FileService.h"

#include "platform/Translate.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FileService::WriteTemporary(std::string_view bytes, std::string pattern,
                                        int suffixLength, std::string& whyNot)
{
    const int fd = ::mkstemps(pattern.data(), suffixLength);
    if (fd < 0)
    {
        whyNot = std::strerror(errno);
        return {};
    }
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 || !written)
    {
        whyNot = std::strerror(written ? errno : error);
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

namespace
{

std::string SystemReason(int error)
{
    return std::strerror(error);
}

/// Why something that is not a regular file cannot be read or replaced as one.
std::string NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return SystemReason(EISDIR);
    if (S_ISFIFO(mode))
        return Tr("Not a regular file (a named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Tr("Not a regular file (a device)");
    if (S_ISSOCK(mode))
        return Tr("Not a regular file (a socket)");
    return Tr("Not a regular file");
}

std::string SizeText(std::size_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLargeReason(std::size_t maxBytes)
{
    return SystemReason(EFBIG) + " (more than " + SizeText(maxBytes) + ")";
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

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

/// The file that replacing `path` replaces: the end of its chain of symbolic links (which
/// need not exist yet), else `path` itself.
bool FinalTarget(const std::string& path, std::string& target, std::string& whyNot)
{
    std::string at = path;
    // The system's own limit on links followed in one path.
    for (int links = 0; links < 40; ++links)
    {
        struct stat info;
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        {
            target = at;
            return true;
        }
        std::vector<char> buffer(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = ::readlink(at.c_str(), buffer.data(), buffer.size());
        if (n < 0)
        {
            whyNot = SystemReason(errno);
            return false;
        }
        if (std::size_t(n) == buffer.size())
            continue; // the link changed while we read it: look again
        const std::string link(buffer.data(), std::size_t(n));
        at = !link.empty() && link[0] == '/' ? link : Join(FolderOf(at), link);
    }
    whyNot = SystemReason(ELOOP);
    return false;
}

/// The start of the name of a temporary file for saving `name`, before the six characters
/// that mkstemp chooses. Long names are cut so that the whole stays a legal file name.
std::string TemporaryPrefix(const std::string& name)
{
    constexpr std::size_t kNameMax = 255;
    constexpr std::size_t kAround = 1 + 1 + 6; // ".", "." and the six characters
    return "." + name.substr(0, kNameMax - kAround) + ".";
}

/// Removes the temporary files starting with `prefix` in `folder` that a killed save of
/// ours left behind. Files that are young may be another save's at work; others' files and
/// anything that is not a plain file are left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view chosen = name.substr(prefix.size());
        if (!std::all_of(chosen.begin(), chosen.end(),
                         [](char c) { return std::isalnum((unsigned char)c) != 0; }))
            continue;
        struct stat info;
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            now - info.st_mtime < FileService::kStaleTemporarySeconds)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

bool FileService::WriteAll(int fd, std::string_view bytes)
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

namespace
{

/// The permissions a new file gets from open(): 0666 less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int FileService::OpenRegularFile(const std::string& path, std::string& whyNot)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
    {
        whyNot = SystemReason(errno);
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
    {
        whyNot = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode))
    {
        whyNot = NotRegularReason(info.st_mode);
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; the caller gets an ordinary descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        whyNot = SystemReason(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FileService::ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                                  std::string& whyNot)
{
    const int fd = OpenRegularFile(path, whyNot);
    if (fd < 0)
        return false;
    auto fail = [&](const std::string& why)
    {
        ::close(fd);
        whyNot = why;
        return false;
    };
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return fail(SystemReason(errno));
    if (std::uintmax_t(info.st_size) > maxBytes)
        return fail(TooLargeReason(maxBytes));

    // What the size promises goes straight into place, with no copy and no growing.
    std::string data(std::size_t(info.st_size), '\0');
    std::size_t have = 0;
    while (have < data.size())
    {
        const ssize_t got = ::read(fd, data.data() + have, data.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(SystemReason(errno));
        if (got == 0)
            break;
        have += std::size_t(got);
    }
    data.resize(have);
    // Then whatever lies beyond: the file grew, or the system does not know its size. One
    // byte more than the limit allows is asked for, so that a file past the limit shows.
    char chunk[1 << 16];
    for (;;)
    {
        const std::size_t left = maxBytes - data.size();
        const std::size_t room = left >= sizeof chunk ? sizeof chunk : left + 1;
        const ssize_t got = ::read(fd, chunk, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(SystemReason(errno));
        if (got == 0)
            break;
        data.append(chunk, std::size_t(got));
        if (data.size() > maxBytes)
            return fail(TooLargeReason(maxBytes));
    }
    ::close(fd);
    bytes = std::move(data);
    return true;
}

bool FileService::WriteAtomically(const std::string& path, std::string_view bytes,
                                  std::string& whyNot)
{
    return WriteAtomically(
        path, [bytes](int fd, std::string&) { return WriteAll(fd, bytes); }, whyNot);
}

bool FileService::WriteAtomically(const std::string& path,
                                  const std::function<bool(int fd, std::string& whyNot)>& write,
                                  std::string& whyNot)
{
    IgnoreFileSizeSignal();
    std::string target;
    if (!FinalTarget(path, target, whyNot))
        return false;
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT)
    {
        whyNot = SystemReason(errno);
        return false;
    }
    // Renaming over a pipe or a device would put a plain file in its place.
    if (replacing && !S_ISREG(old.st_mode))
    {
        whyNot = NotRegularReason(old.st_mode);
        return false;
    }

    const std::string folder = FolderOf(target);
    const std::string prefix = TemporaryPrefix(NameOf(target));
    RemoveStaleTemporaries(folder, prefix);
    std::string temporary = Join(folder, prefix + "XXXXXX");
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        whyNot = SystemReason(errno);
        return false;
    }
    auto abandon = [&](int error, bool open)
    {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        whyNot = SystemReason(error);
        return false;
    };

    if (replacing)
    {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno, true);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        {
            // Only the owner may give a file away; the file is then simply ours.
        }
    }
    else if (::fchmod(fd, NewFileMode()) != 0)
        return abandon(errno, true);

    std::string writerWhy;
    errno = 0;
    if (!write(fd, writerWhy))
    {
        const int error = errno;
        abandon(error, true);
        if (!writerWhy.empty() || error == 0)
            whyNot = writerWhy.empty() ? std::string("the file could not be made") : writerWhy;
        return false;
    }
    if (::fsync(fd) != 0)
        return abandon(errno, true);
    if (::close(fd) != 0)
        return abandon(errno, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno, false);

    // Make the rename itself durable. The file is saved either way, so a folder that
    // cannot be synced is not reported.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool FileService::Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string FileService::FindCaseBlind(const std::string& folder, const std::string& name)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const std::string joined = dir + name;
    if (Exists(joined))
        return joined;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return joined;
    std::string found = joined;
    while (const dirent* entry = ::readdir(d))
        if (::strcasecmp(entry->d_name, name.c_str()) == 0)
        {
            found = dir + entry->d_name;
            break;
        }
    ::closedir(d);
    return found;
}

std::string FileService::ExecutablePath()
{
    std::vector<char> buffer(256);
    // Paths have no length limit of their own: grow until the whole one fits.
    while (buffer.size() <= (1u << 20))
    {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (std::size_t(n) < buffer.size())
            return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::string FileService::ExecutableFolder()
{
    const std::string exe = ExecutablePath();
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

void FileService::IgnoreFileSizeSignal()
{
    struct sigaction current;
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0)
        return;
    // A handler someone installed on purpose stays.
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL)
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
}
