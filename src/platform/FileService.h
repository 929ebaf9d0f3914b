#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// The program's one way to files: reading a whole file without ever waiting for a writer
/// or a device, replacing a file as a whole or not at all, finding a file whose name is
/// spelled in another letter case, and the running executable's own path.
///
/// Operations that can fail return false (or -1) and put the system's reason into
/// `whyNot`, a short phrase such as "Permission denied" or "Not a regular file (a named
/// pipe)" for the caller to put into its own sentence.
class FileService
{
public:
    /// Opens `path` for reading without blocking (a named pipe with no writer, a device
    /// or a terminal would hold open() or the first read for ever) and keeps it only when
    /// it is a regular file (a symbolic link is followed). Returns a blocking descriptor,
    /// closed on exec, which the caller closes; -1 with `whyNot` set when refused.
    static int OpenRegularFile(const std::string& path, std::string& whyNot);

    /// Reads the whole regular file `path` into `bytes`, opened as OpenRegularFile does.
    /// A file larger than `maxBytes` is refused before it is read, by its size; one that
    /// grows past `maxBytes` while it is read is refused when the reading gets there.
    /// `bytes` is left as it was on failure.
    static bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                                std::string& whyNot);

    /// Replaces the file `path` with `bytes` without ever leaving half a file: the bytes go
    /// to a new hidden file beside it (".NAME.XXXXXX"), which is flushed to disk and then
    /// renamed over the old one. A symbolic link is followed and the file it points to is
    /// replaced (the link stays); the new file keeps the old one's permissions and, where
    /// the system allows, its owner; a new file gets 0666 less the umask. A path that names
    /// something other than a regular file is refused. On failure the old file is untouched
    /// and no new file is left behind. Temporary files of the same target that a killed save
    /// left behind and that are older than a minute are removed. Writing past the file size
    /// limit is reported as a failure (the signal that would end the program is ignored).
    static bool WriteAtomically(const std::string& path, std::string_view bytes,
                                std::string& whyNot);
    /// The same, the bytes written by `write` to the new file's descriptor `fd` as they are
    /// made (a large file need not be held whole in memory). `write` returns false to give
    /// up, with its reason in `whyNot` (or errno set when `whyNot` is left empty); nothing
    /// is then left behind.
    static bool WriteAtomically(const std::string& path,
                                const std::function<bool(int fd, std::string& whyNot)>& write,
                                std::string& whyNot);
    /// Writes all of `bytes` to the descriptor `fd`; false with errno set when the system
    /// refuses.
    static bool WriteAll(int fd, std::string_view bytes);
    /// Writes `bytes` to a new file made from `pattern`, a path whose six characters before
    /// its last `suffixLength` ones are "XXXXXX" (replaced to make a name no file has); the
    /// file's path, or empty with the reason in `whyNot` (nothing left behind).
    static std::string WriteTemporary(std::string_view bytes, std::string pattern, int suffixLength,
                                      std::string& whyNot);

    /// Whether something exists at `path` (a symbolic link counts by its target).
    static bool Exists(const std::string& path);

    /// `name` in `folder` ("" is the current folder, a trailing '/' is optional): the joined
    /// path when it exists, else the first entry of the folder whose name equals `name`
    /// without regard to letter case, else the joined path.
    static std::string FindCaseBlind(const std::string& folder, const std::string& name);

    /// The full path of the running executable; empty when the system does not say.
    static std::string ExecutablePath();
    /// The folder of the running executable, ending in '/'; empty when unknown.
    static std::string ExecutableFolder();

    /// Makes writes past the process's file size limit fail with EFBIG instead of ending the
    /// program with SIGXFSZ. Called by WriteAtomically and by the executables at start-up;
    /// calling it again does nothing more.
    static void IgnoreFileSizeSignal();

    /// Temporary files of a save older than this many seconds belong to a save that was
    /// killed and are removed by the next save of the same target.
    static constexpr int kStaleTemporarySeconds = 60;
};
