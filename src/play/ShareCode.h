#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Challenge;

/// What a code holds.
enum class ShareCodeKind
{
    Solution,  ///< the pieces a player placed in a challenge, and which challenge
    Arena,     ///< a whole arena file
    Challenge, ///< a whole challenge file
};

/// One piece a solution places: its cell and its record as the arena file writes it
/// ("5 1 0 200"), so that its orientation and its values are exact.
struct CodePlacement
{
    int x = 0;
    int y = 0;
    std::string record;
};

/// A challenge's identity: the first 16 bytes of a SHA-256 digest (see ShareCode::Identity).
using ChallengeIdentity = std::array<std::uint8_t, 16>;

/// What a code held, once read.
struct DecodedCode
{
    ShareCodeKind kind = ShareCodeKind::Solution;
    /// An arena or challenge code: the file's bytes, exactly as they were coded.
    std::string file;
    /// A solution code: the challenge it solves, and its pieces in the order they are placed.
    ChallengeIdentity identity{};
    std::vector<CodePlacement> placements;
};

/// Codes: an arena, a challenge or a challenge's solution as one line of plain text that a
/// player pastes anywhere. Toolkit-free; every operation is re-entrant.
///
/// A code is a prefix naming its kind and the version of its format, then the base64url
/// form (RFC 4648 section 5: A-Z a-z 0-9 - _, no padding) of its bytes:
///
///     QV1-...    a solution        QVA1-...   an arena        QVC1-...   a challenge
///
///     4 bytes    the length of the payload unpacked, big-endian, at most kMaxUnpackedSize
///     ...        the payload compressed as a zlib stream (RFC 1950, deflate)
///     4 bytes    CRC-32 (zlib's, the one of RFC 1952) of the prefix's characters
///                ("QV1-") followed by every byte before these four, big-endian
///
/// The payload of an arena or a challenge code is the file's bytes. A solution's payload is
///
///     16 bytes   the challenge's identity
///     4 bytes    the number of pieces placed, big-endian
///     per piece, in the order they are placed (wormholes in their sequence's order):
///     2 bytes x, 2 bytes y, 2 bytes n (big-endian), n bytes: the piece's record as text
///
/// The checksum covers the prefix too, so that a changed character anywhere, even one that
/// turns one kind of code into another, is caught; a base64url text whose last character
/// carries bits beyond the bytes is refused, so that no two texts read as one code. ASCII
/// white space anywhere in a code is passed over (a code wrapped by a mail program still
/// reads). A code of a later version is refused with a message that says so.
class ShareCode
{
public:
    /// The version of the format written, and the newest one read.
    static constexpr int kVersion = 1;
    static constexpr const char* kSolutionPrefix = "QV";
    static constexpr const char* kArenaPrefix = "QVA";
    static constexpr const char* kChallengePrefix = "QVC";
    /// Codes unpacking to more than this are refused unread (and files larger are not
    /// coded): a code that would fill the memory is refused, not unpacked.
    static constexpr std::size_t kMaxUnpackedSize = 16u << 20;
    /// Codes longer than this (white space included) are refused unread.
    static constexpr std::size_t kMaxCodeLength = 24u << 20;

    /// The identity of `challenge`: what a player must place in and what decides its
    /// runs, and nothing else, so that the title, the chapter, the lesson, the targets, the
    /// tick limit, the arena's notes and the stored solution may change without making the
    /// challenge another. It is the first 16 bytes of the SHA-256 digest of this text (LF
    /// line ends):
    ///
    ///     Quorvin challenge identity 1
    ///     arena
    ///     <the arena file as the game writes it with empty notes: the version stamp, the
    ///      size, every cell in column order, and the gravity switch>
    ///     pieces
    ///     <count> <record>        one line a piece, records as the arena file writes them,
    ///                             the counts of equal records summed, sorted by record
    ///     locked
    ///     <x> <y>                 one line a locked cell, sorted
    ///
    /// A challenge whose arena the game refuses has the digest of its arena's bytes in
    /// place of the arena's text.
    static ChallengeIdentity Identity(const Challenge& challenge);
    /// The identity as 32 lower-case hexadecimal digits.
    static std::string IdentityText(const ChallengeIdentity& identity);

    /// The code of the arena file `file` (its bytes as on disk). False with the reason when
    /// the game refuses the arena or it is too large.
    static bool OfArena(std::string_view file, std::string& code, std::string& whyNot);
    /// The code of the challenge file `file`; false with the reason as OfArena.
    static bool OfChallenge(std::string_view file, std::string& code, std::string& whyNot);
    /// The code of the solution `arenaFile` of `challenge`: the pieces it places in the
    /// challenge's free cells. False with the reason when the arena is not a placement of
    /// the challenge's pieces (ChallengeCheck::Placement).
    static bool OfSolution(const Challenge& challenge, std::string_view arenaFile,
                           std::string& code, std::string& whyNot);

    /// Whether `text` (white space around it passed over) begins as a code of any kind or
    /// version does: what a paste checks before it reads the text as a code.
    static bool LooksLikeCode(std::string_view text);
    /// Reads the code `text`. An arena or challenge code gives the file, checked by the
    /// game's readers; a solution code its challenge's identity and its pieces. False with a
    /// sentence for the player when the text is no code, a code of a later version, damaged
    /// (a bad character, cut short, a wrong checksum, broken compressed data, a length that
    /// does not match) or would unpack to more than kMaxUnpackedSize bytes.
    static bool Decode(std::string_view text, DecodedCode& out, std::string& whyNot);

    /// Places a solution code's pieces in `challenge` as a player does (PlaySession's
    /// StartChallenge, ChooseKind, PlacePiece: a click on a piece turns it) and gives the
    /// arena file the game saves then, CR LF line ends. False with the reason when the code
    /// is for another challenge or its pieces are not this challenge's to place.
    static bool Apply(const Challenge& challenge, const DecodedCode& solution,
                      std::string& arenaFile, std::string& whyNot);

    /// The challenge files (*.qvc, read in the order of their names) in `folder` whose
    /// identity is `identity`: the first is set into `challenge` and its path into `path`.
    /// False when none is, or the folder cannot be read.
    static bool FindChallenge(const std::string& folder, const ChallengeIdentity& identity,
                              Challenge& challenge, std::string& path);
};
