#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

/// A temporary file that holds what an animation writer keeps until it writes the whole
/// animation (a recording's frames), so that memory does not grow with the run. It lies in
/// $TMPDIR (else /tmp) but is removed from the folder as soon as it is made: nothing of it
/// is seen there, and it goes with the process however that ends. Written at its end,
/// read from its beginning.
class SpillFile
{
public:
    SpillFile() = default;
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    /// Appends `size` bytes (the file is made at the first call); false with the reason.
    bool Append(const void* data, std::size_t size, std::string& whyNot);
    /// Bytes appended so far.
    std::size_t Size() const { return itsSize; }
    /// Starts reading at the beginning; false with the reason.
    bool Rewind(std::string& whyNot);
    /// Reads the next `size` bytes; false at the end or when the system refuses.
    bool Read(void* data, std::size_t size);

private:
    std::FILE* pItsFile = nullptr;
    std::size_t itsSize = 0;
    /// Reads happened since the last append: the next append seeks to the end.
    bool itsReading = false;
};
