#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class ArenaManager;

/// Reads and writes whole arena files: the version stamp, the arena (grid and gravity
/// switch, through ArenaManager::SaveThySelf/LoadThySelf) and the arena's notes.
///
/// Files are text files as the old desktop wrote them: every LF goes to disk as CR LF, and
/// every CR is dropped on reading. Write and Read take streams of the raw bytes (binary
/// mode) and do that translation themselves; Read also takes a stream that has dropped
/// the CRs already. Numbers are the same in every
/// locale. Between the gravity switch and non-empty notes one LF is written, and one LF
/// right after the switch is dropped on reading, so notes that begin with digits stay
/// notes; files without that LF are read as before.
///
/// Every operation returns true on success; on failure it returns false and puts a
/// sentence for the player into `whyNot`. A file that is refused leaves the arena manager
/// and the notes exactly as they were.
class ArenaFile
{
public:
    /// The number at the head of every file written; it is not checked on reading.
    static constexpr long kVersionStamp = 19970705;
    /// Notes longer than this are cut to it on reading.
    static constexpr std::size_t kMaxNotesLength = 2047;
    /// Files larger than this are refused without being read to their end.
    static constexpr std::size_t kMaxFileSize = 64u << 20;

    /// The file for `manager`'s arena and `notes` with LF line ends, for a stream that
    /// writes LF as CR LF itself (the document's text-mode streams).
    static std::string Text(ArenaManager& manager, std::string_view notes);
    /// The bytes of the file for `manager`'s arena and `notes`, as they go to disk.
    static std::string Format(ArenaManager& manager, std::string_view notes);

    /// Writes the whole file to `os`. Fails only when the stream does.
    static bool Write(std::ostream& os, ArenaManager& manager, std::string_view notes,
                      std::string& whyNot);

    /// Reads a whole file from `is` to its end. On success `manager` holds the arena read
    /// (reset, the ball in the start tile) and `notes` its notes, at most kMaxNotesLength
    /// characters, up to the first NUL. A string stream that nobody has read from yet is
    /// emptied: its bytes are taken over rather than copied.
    /// When the file is refused for what it holds and
    /// `line` is given, `*line` is the line where reading stopped (1 for the first line),
    /// or 0 when the fault lies in no one line (an empty file, one too large).
    static bool Read(std::istream& is, ArenaManager& manager, std::string& notes,
                     std::string& whyNot, int* line = nullptr);

    /// Saves to `path` without ever leaving a half-written file, as
    /// FileService::WriteAtomically does (a symbolic link is followed, the old file's
    /// permissions are kept). On failure the old file is untouched and `whyNot` names the
    /// path and the system's reason.
    static bool Save(const std::string& path, ArenaManager& manager, std::string_view notes,
                     std::string& whyNot);

    /// Reads the regular file `path` as Read does, in one pass: a named pipe, a device or a
    /// file larger than kMaxFileSize is refused without waiting and without reading it.
    static bool Load(const std::string& path, ArenaManager& manager, std::string& notes,
                     std::string& whyNot);

    /// The tile type codes the cells of the arena file `bytes` hold, each once, in the
    /// order first met, found without making the arena (a glance at a file about to be
    /// opened, for reading its pictures ahead); a damaged file gives those before the
    /// damage.
    static std::vector<int> TypesIn(std::string_view bytes);

    /// The width and height that the arena file `bytes` gives, read as the reader reads
    /// them (any white space between the numbers, carriage returns dropped); false when they
    /// are not a size the reader takes (1 to 512 each).
    static bool SizeIn(std::string_view bytes, int& width, int& height);

private:
    static bool ReadBytes(std::string bytes, ArenaManager& manager, std::string& notes,
                          std::string& whyNot, int* line = nullptr);
};
