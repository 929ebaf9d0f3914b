#pragma once

#include <string>
#include <string_view>

/// The best runs kept between sessions, one file each in a folder of the player's data: what
/// makes the run again (its arena's text, the pieces placed) and the score it earned. A run
/// is the same every time, so the arena is all a ghost needs. A file:
///
///     Quorvin ghost 1 <score>
///     <the arena file's text>
class GhostStore
{
public:
    /// Bytes a ghost file may hold: a header line and an arena file.
    static constexpr std::size_t kMaxFileSize = (64u << 20) + 64;

    /// $XDG_DATA_HOME/quorvin/ghosts, by default ~/.local/share/quorvin/ghosts.
    static std::string DefaultFolder();
    /// A store in `folder` (made when the first ghost is kept).
    explicit GhostStore(std::string folder = DefaultFolder()) : itsFolder(std::move(folder)) {}

    /// The best run kept under `key` (a challenge's identity): its arena and score. False
    /// when none is kept, or with the reason when its file is damaged (it is then no ghost,
    /// and the next best run kept replaces it).
    bool Find(const std::string& key, std::string& arena, long long& score,
              std::string& whyNot) const;
    /// Keeps `arena` as the best run under `key` when `score` is better than the one kept
    /// (or none is kept, or that one is damaged). True when it was kept; false with the
    /// reason when the file could not be written, and false with `whyNot` empty when the
    /// one kept is as good.
    bool Keep(const std::string& key, std::string_view arena, long long score, std::string& whyNot);

    /// A ghost file's bytes.
    static std::string Text(std::string_view arena, long long score);
    /// Reads a ghost file's bytes: false with the problem when they are not one (a header
    /// other than this version's, a score that is no whole number, an arena that the arena
    /// reader refuses).
    static bool ReadText(std::string_view bytes, std::string& arena, long long& score,
                         std::string& problem);
    /// The file of `key`: its letters, digits, '-' and '_' kept, any other byte as two hex
    /// digits, so that no key leaves the folder.
    std::string PathOf(const std::string& key) const;

private:
    std::string itsFolder;
};
