#pragma once

#include "challenge/Challenge.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One challenge of a pack: its file name in the pack, its file's bytes as they are, and
/// the challenge read from them.
struct PackChallenge
{
    std::string name;
    std::string bytes;
    Challenge challenge;
};

/// A challenge pack: challenges that an author hands out together, with a title, the
/// author's name, the licence and the order they are played in. Toolkit-free; every
/// operation is re-entrant.
///
/// A pack comes in two forms. The folder form is a folder with a "pack.txt" and the
/// challenge files it names (other files in the folder are passed over). "pack.txt" is
/// text, one entry a line, LF or CR LF line ends, empty lines passed over:
///
///     Quorvin pack 1
///     title Marble basics                 required, at most 400 characters
///     author Ada                          optional
///     licence CC-BY-4.0                   optional
///     order a.qvc b.qvc                   required, repeatable: the challenges' file names
///                                         in the order they are played, one space apart
///
/// The file form (.qvp) is the same in one file: a header line, then the pack.txt and
/// each challenge file as a named block of exactly that many bytes, each block followed by
/// one LF, as the challenge file's "arena N" blocks are:
///
///     Quorvin pack file 1
///     pack 120                            then the 120 bytes of pack.txt
///     challenge a.qvc 4567                then the 4567 bytes of a.qvc
///     challenge b.qvc 3210                ...every challenge of the order, once each
///
/// A name is a plain file name: letters, digits, '-', '_' and '.', at most kMaxNameLength
/// characters, not beginning with '.', ending in ".qvc", and no two names alike without
/// regard to letter case. So no name reaches out of its folder, names a hidden file or
/// collides on a case-blind file system. Every challenge is read with Challenge::Read; a
/// pack with any fault is refused whole, with a sentence naming the file, the line and the
/// problem.
class ChallengePack
{
public:
    static constexpr const char* kHeader = "Quorvin pack 1";
    static constexpr const char* kFileHeader = "Quorvin pack file 1";
    static constexpr const char* kTextName = "pack.txt";
    static constexpr std::size_t kMaxChallenges = 256;
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr std::size_t kMaxTextSize = 64u << 10;
    /// Packs whose files add up to more bytes than this are refused.
    static constexpr std::size_t kMaxPackSize = 256u << 20;
    static constexpr std::size_t kMaxTextLength = 400;

    std::string title;
    std::string author;
    std::string licence;
    /// In the pack's order.
    std::vector<PackChallenge> challenges;

    /// Whether `name` is a plain challenge file name a pack may hold.
    static bool PlainName(std::string_view name);

    /// Reads the bytes of a pack.txt into `out`'s title, author and licence and gives the
    /// order's names in `order`. False with the reason; `out` and `order` are then unchanged.
    static bool ReadText(std::string_view bytes, ChallengePack& out,
                         std::vector<std::string>& order, std::string& whyNot);
    /// Reads the folder form at `folder`. False with the reason; `out` is then unchanged.
    static bool ReadFolder(const std::string& folder, ChallengePack& out, std::string& whyNot);
    /// Reads the file form's bytes. False with the reason; `out` is then unchanged.
    static bool ReadFile(std::string_view bytes, ChallengePack& out, std::string& whyNot);
    /// Reads a pack at `path`: a folder, the pack.txt of a folder, or a .qvp file.
    static bool Load(const std::string& path, ChallengePack& out, std::string& whyNot);

    /// The pack.txt's bytes: ReadText gives back the same title, author, licence and order.
    std::string FormatText() const;
    /// The .qvp file's bytes: ReadFile gives back an equal pack.
    std::string FormatFile() const;

    /// The folder name a pack of this title is installed under: its letters and digits in
    /// lower case, every other run of characters one '-', at most 48 characters ("pack" when
    /// nothing is left).
    static std::string FolderName(std::string_view title);
    /// Where installed packs live: "packs" in the folder of the player's progress
    /// ($XDG_DATA_HOME/quorvin/packs, by default ~/.local/share/quorvin/packs).
    static std::string DefaultFolder();
    /// The installed packs' folders in `packsFolder`, by name (hidden names, which are
    /// installs in progress or left by one that failed, are passed over).
    static std::vector<std::string> Installed(const std::string& packsFolder);

    /// Reads the pack at `source` (as Load) and installs it in `packsFolder` (made when
    /// missing) as the folder form, under FolderName(title), replacing an earlier install of
    /// the same name. The files are written into a hidden folder beside it that is renamed
    /// into place only when every file is written; on any failure nothing in `packsFolder`
    /// has changed. `installed` is the pack's folder afterwards.
    static bool Install(const std::string& source, const std::string& packsFolder,
                        std::string& installed, std::string& whyNot);
};
