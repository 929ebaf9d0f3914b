#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// Writes all of `bytes` to `fd`; false with errno set when the system refuses.
bool WriteAll(int fd, std::string_view bytes)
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

/// The file that replacing `path` replaces: a symbolic link's target, else `path` itself.
std::string Target(const std::string& path)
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

/// A hidden name beside `target` for mkstemp to complete.
std::string TemporaryPattern(const std::string& target)
{
    return FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
}

/// The permissions a new file gets from open(): 0666 less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

int AtomicFile::Replace(const std::string& path, std::string_view bytes)
{
    const std::string target = Target(path);
    std::string temporary = TemporaryPattern(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;

    auto abandon = [&](int error)
    {
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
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
        return error;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }

    // Make the rename itself durable. The file is replaced either way, so a folder that
    // cannot be synced is not reported.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

int AtomicFile::CheckWritable(const std::string& path)
{
    const std::string target = Target(path);
    struct stat info;
    if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    std::string temporary = TemporaryPattern(target);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return 0;
}
