/*
 * Holds an exclusive flock on an open descriptor from construction to destruction.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(const std::string& path)
{
    itsFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (itsFd < 0)
        return;
    int result;
    do
        result = ::flock(itsFd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        ::close(itsFd);
        // Locked() and the destructor go by this value alone; a stale number would be closed
        // twice.
        itsFd = -1;
    }
}

FileLock::~FileLock()
{
    if (itsFd >= 0)
        ::close(itsFd); // closing lets the lock go
}
