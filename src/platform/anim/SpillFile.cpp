/*
 * Bytes go into an unnamed temporary file and come back in the order they were appended; one
 * stream serves both directions, so Rewind must come between the last Append and the first Read.
 */
#include "platform/anim/SpillFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

SpillFile::~SpillFile()
{
    if (pItsFile)
        std::fclose(pItsFile);
}

bool SpillFile::Append(const void* data, std::size_t size, std::string& whyNot)
{
    auto refuse = [&]
    {
        whyNot = std::string("the frames could not be kept: ") + std::strerror(errno);
        return false;
    };
    if (!pItsFile)
    {
        const char* folder = std::getenv("TMPDIR");
        std::string path =
            std::string(folder && *folder ? folder : "/tmp") + "/quorvin-frames-XXXXXX";
        // Writes the name it made over the X's in path, which unlink then needs.
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return refuse();
        ::unlink(path.c_str());
        pItsFile = ::fdopen(fd, "w+b");
        if (!pItsFile)
        {
            // close may change errno, from which refuse takes its reason.
            const int error = errno;
            ::close(fd);
            errno = error;
            return refuse();
        }
    }
    // A C stream needs a seek between reading and writing, and after Rewind a write would
    // otherwise land on the first bytes.
    if (itsReading && std::fseek(pItsFile, 0, SEEK_END) != 0)
        return refuse();
    itsReading = false;
    if (size > 0 && std::fwrite(data, 1, size, pItsFile) != size)
        return refuse();
    itsSize += size;
    return true;
}

bool SpillFile::Rewind(std::string& whyNot)
{
    itsReading = true;
    if (!pItsFile)
        return true;
    // fwrite may only have buffered the bytes, so a full disk can first show here.
    if (std::fflush(pItsFile) != 0 || std::fseek(pItsFile, 0, SEEK_SET) != 0)
    {
        whyNot = std::string("the frames kept could not be read back: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool SpillFile::Read(void* data, std::size_t size)
{
    return size == 0 || (pItsFile && std::fread(data, 1, size, pItsFile) == size);
}
