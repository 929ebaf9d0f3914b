#include "platform/WindowSystem.h"

#include "platform/Assert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
WindowSystem* sgWindowSystem = nullptr;
}

void SetWindowSystem(WindowSystem* system) { sgWindowSystem = system; }

WindowSystem& GetWindowSystem()
{
    QV_ASSERT(sgWindowSystem, "WINSYS", 1);
    return *sgWindowSystem;
}

bool HasWindowSystem() { return sgWindowSystem != nullptr; }

bool WindowSystem::WriteFileAtomically(const std::string& path, const std::string& bytes,
                                       std::string& why)
{
    // Write beside the target and rename over it, so a failure never leaves half a file.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        ssize_t n = write(fd, p, left);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            why = std::strerror(errno);
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    fchmod(fd, 0644);
    if (fsync(fd) != 0 || close(fd) != 0)
    {
        why = std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
    {
        why = std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}
