#pragma once

#include <string>
#include <string_view>

/// Replaces files as a whole or not at all: a crash, a full disk or a refusal never leaves
/// half a file where the old one was.
class AtomicFile
{
public:
    /// Writes `bytes` to a new file in the folder of `path`, flushes it to disk and renames
    /// it over `path`. A symbolic link is followed: the file it points to is replaced. The
    /// new file keeps the old one's permissions (and its owner, where we may give it away); a
    /// file that did not exist gets 0666 less the umask. Returns 0 on success, else the
    /// system's error number; `path` is then untouched and no temporary file is left.
    static int Replace(const std::string& path, std::string_view bytes);

    /// Whether Replace could create its temporary file beside `path` now: 0 when it can,
    /// else the system's error number. Leaves nothing behind; for refusing a file name
    /// before long work whose result would go there.
    static int CheckWritable(const std::string& path);
};
