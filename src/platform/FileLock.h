#pragma once

#include <string>

/// An exclusive lock on a lock file beside the data it guards, held while the object lives,
/// so that two running games take turns at a file they both write. Advisory: it keeps out
/// only those who ask for it. Waits for the lock; a lock file that cannot be made leaves
/// the object unlocked (Locked() false) and the caller goes on without it.
class FileLock
{
public:
    /// Locks `path` (made when missing, never removed: removing it would let a third
    /// process lock another file of that name).
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return itsFd >= 0; }

private:
    int itsFd = -1;
};
