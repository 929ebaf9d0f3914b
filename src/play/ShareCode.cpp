/*
 * Turns arenas, challenges and solutions into short texts and back. Pack writes a payload's
 * length, its zlib data and a checksum, and puts them as base64url behind a prefix that names kind
 * and version; Decode undoes these steps in reverse and then checks the content by its kind. Arena
 * and challenge payloads are the files themselves, while a solution holds a challenge's identity
 * and the pieces placed. Apply therefore needs the challenge too: it compares identities and
 * places the pieces one by one in a play session. FindChallenge searches a folder for the
 * challenge that an identity names.
 */
#include "play/ShareCode.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "platform/FileService.h"
#include "platform/Translate.h"
#include "play/ArenaEditor.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/Sha256.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <set>
#include <sstream>
#include <zlib.h>

namespace
{
// The index of a character is its six-bit value. Sextet holds the inverse as ranges, so the two
// must change together, and codes already written depend on the order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
/// The largest arena a code's cell may lie in.
constexpr int kMaxCell = 512;

std::string Base64Url(std::string_view bytes)
{
    std::string text;
    // Without padding, 3 bytes give 4 characters, 2 give 3 and 1 gives 2. For 4 bytes the formula
    // gives 18 / 3 = 6, which is 4 + 2.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // The step through uint8_t matters where char is signed: a byte of 0x80 or more would
        // otherwise spread its sign bits over its neighbours.
        const std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                                std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                                std::uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            text += kAlphabet[(v >> s) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // The missing bytes count as zeros, so the unused low bits of the last character are zero.
    // FromBase64Url relies on that when it refuses other endings.
    if (rest > 0)
    {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2)
            v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        if (rest == 2)
            text += kAlphabet[(v >> 6) & 63];
    }
    return text;
}

// The value 0 to 63 of a character of kAlphabet, or -1 for any other, white space included;
// FromBase64Url skips white space before it asks.
int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// `text` (the part after the prefix) as bytes; false with the reason. `offset` is where
/// that part starts in the code, for the position named.
bool FromBase64Url(std::string_view text, std::size_t offset, std::string& bytes,
                   std::string& whyNot)
{
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4 + 3);
    std::uint32_t bits = 0;
    int count = 0;
    // Counts the characters that carry data. The text's size would not do for the length test
    // below, as it includes the white space passed over.
    std::size_t sextets = 0;
    char last = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (IsSpace(c))
            continue;
        const int v = Sextet(c);
        if (v < 0)
        {
            const unsigned char u = static_cast<unsigned char>(c);
            // Positions count from 1 and include white space, so they fit the text as it was
            // given: with an offset of 4, the first character here is at position 5.
            const std::string position = std::to_string(offset + i + 1);
            whyNot = u >= 0x21 && u < 0x7f
                         ? TrArgs("The code is damaged: the character '%1' at position %2 is not "
                                  "one a code is written with.",
                                  {std::string(1, c), position})
                         : TrArgs("The code is damaged: the character of code %1 at position %2 "
                                  "is not one a code is written with.",
                                  {std::to_string(u), position});
            return false;
        }
        last = c;
        ++sextets;
        // Old bits are never masked off; they run out at the top of the 32. The low `count` bits
        // are the ones still to be used: at most 6 after a step, at most 12 before a byte is
        // taken.
        bits = (bits << 6) | std::uint32_t(v);
        count += 6;
        if (count >= 8)
        {
            count -= 8;
            bytes += char((bits >> count) & 0xff);
        }
    }
    // Whole bytes leave 0, 2 or 3 characters beyond the groups of four. A single one holds 6 bits,
    // too few for a byte, so no encoding ends that way.
    if (sextets % 4 == 1)
    {
        whyNot = Tr("The code is damaged: it has a character too many or too few.");
        return false;
    }
    // Without padding the last character may carry bits beyond the last byte; a code only
    // ever has zeros there, so a text that differs from a code only in them is no code.
    if (count > 0 && (bits & ((1u << count) - 1)) != 0)
    {
        // For example, "QQ" is 16, 16: the byte 65 and four zero bits over. "QR" gives the same
        // byte 65 but leaves 0001, and is refused here.
        whyNot = TrArgs("The code is damaged: its last character '%1' is not one a code ends with.",
                        {std::string(1, last)});
        return false;
    }
    return true;
}

// Appends the low `bytes` bytes of `v`, highest first: 258 in two bytes is 1, 2. Higher bits are
// dropped without notice, so the caller must see that the value fits.
void PutBigEndian(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xff);
}

// Reads what PutBigEndian wrote. It does not check the range: `at + bytes` must lie within `in`,
// which the callers test beforehand.
std::uint32_t GetBigEndian(std::string_view in, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | std::uint8_t(in[at + std::size_t(i)]);
    return v;
}

// The CRC-32 of prefix and bytes as one run. Taking in the prefix means that a code whose kind or
// version was altered fails the checksum as well, though its data is whole.
std::uint32_t Crc32(std::string_view prefix, std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(prefix.data()), uInt(prefix.size()));
    // zlib takes lengths as unsigned int: feed large runs in pieces.
    for (std::size_t at = 0; at < bytes.size(); at += 1u << 30)
    {
        const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), uInt(n));
    }
    return std::uint32_t(crc);
}

std::string Prefix(ShareCodeKind kind, int version)
{
    const char* name = kind == ShareCodeKind::Arena       ? ShareCode::kArenaPrefix
                       : kind == ShareCodeKind::Challenge ? ShareCode::kChallengePrefix
                                                          : ShareCode::kSolutionPrefix;
    return std::string(name) + std::to_string(version) + "-";
}

const char* KindName(ShareCodeKind kind)
{
    return Tr(kind == ShareCodeKind::Arena       ? QV_TR_MARK("an arena code")
              : kind == ShareCodeKind::Challenge ? QV_TR_MARK("a challenge code")
                                                 : QV_TR_MARK("a solution code"));
}

/// The code of `payload`; false when it is too large to be coded.
bool Pack(ShareCodeKind kind, std::string_view payload, std::string& code, std::string& whyNot)
{
    if (payload.size() > ShareCode::kMaxUnpackedSize)
    {
        whyNot =
            TrArgs("It is too large for a code: %1 bytes, and a code holds at most %2.",
                   {std::to_string(payload.size()), std::to_string(ShareCode::kMaxUnpackedSize)});
        return false;
    }
    // compressBound gives the most the data can take, and compress2 replaces it with the size
    // really used. The buffer is made for the first and cut to the second, each time with 4 bytes
    // for the length in front.
    uLongf packedSize = compressBound(uLong(payload.size()));
    std::string bytes;
    PutBigEndian(bytes, std::uint32_t(payload.size()), 4);
    bytes.resize(4 + packedSize);
    if (compress2(reinterpret_cast<Bytef*>(bytes.data() + 4), &packedSize,
                  reinterpret_cast<const Bytef*>(payload.data()), uLong(payload.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
    {
        whyNot = Tr("It could not be compressed.");
        return false;
    }
    bytes.resize(4 + packedSize);
    const std::string prefix = Prefix(kind, ShareCode::kVersion);
    // The checksum is worked out before PutBigEndian appends it, so it covers the prefix, the
    // length and the compressed data but not itself. Unpack must leave out the last 4 bytes in the
    // same way.
    PutBigEndian(bytes, Crc32(prefix, bytes), 4);
    code = prefix + Base64Url(bytes);
    return true;
}

/// The payload of the code's bytes `bytes` (after the prefix); false with the reason.
bool Unpack(std::string_view prefix, std::string_view bytes, std::string& payload,
            std::string& whyNot)
{
    // The length, a zlib stream's header and its smallest deflate block, its Adler-32, the
    // checksum.
    if (bytes.size() < 4 + 2 + 1 + 4 + 4)
    {
        whyNot = Tr("The code is damaged: it is cut short.");
        return false;
    }
    // At least 15 bytes are there by now, so neither this subtraction nor the later `body - 4` can
    // wrap round.
    const std::size_t body = bytes.size() - 4;
    // Tested before the length is believed, so that a mistyped character is reported as damage and
    // not as an odd size.
    if (Crc32(prefix, bytes.substr(0, body)) != GetBigEndian(bytes, body, 4))
    {
        whyNot = Tr("The code is damaged: its checksum does not match (a character was changed, "
                    "left out or added).");
        return false;
    }
    const std::size_t length = GetBigEndian(bytes, 0, 4);
    // The buffer below is sized from this number, which the text alone supplies, so the limit has
    // to come before the allocation.
    if (length > ShareCode::kMaxUnpackedSize)
    {
        whyNot = TrArgs("The code would unpack to %1 bytes, more than the %2 a code may hold.",
                        {std::to_string(length), std::to_string(ShareCode::kMaxUnpackedSize)});
        return false;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
    {
        whyNot = Tr("The code could not be unpacked: out of memory.");
        return false;
    }
    // One byte more than the length stated, so that a stream that unpacks to more is seen.
    payload.assign(length + 1, '\0');
    // zlib's next_in may be declared without const, hence the cast; inflate does not write to its
    // input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + 4));
    z.avail_in = uInt(body - 4);
    z.next_out = reinterpret_cast<Bytef*>(payload.data());
    z.avail_out = uInt(payload.size());
    // The whole input and the whole buffer are there at once, so one call is enough. Z_STREAM_END
    // comes only after the stream's own Adler-32 has matched.
    const int status = inflate(&z, Z_FINISH);
    const std::size_t produced = payload.size() - z.avail_out;
    const std::size_t used = (body - 4) - z.avail_in;
    const std::string message = z.msg ? z.msg : "";
    inflateEnd(&z);
    // All three must hold: the stream is complete, it gives exactly the length stated, and it uses
    // every byte up to the checksum.
    if (status == Z_STREAM_END && produced == length && used == body - 4)
    {
        payload.resize(length);
        return true;
    }
    // Asked first, because an overlong stream may stop for want of room without reaching its end.
    // With 10 bytes stated the buffer has 11, and an 11th byte produced shows the excess.
    if (produced > length)
        whyNot = TrArgs("The code is damaged: it unpacks to more than the %1 bytes it states.",
                        {std::to_string(length)});
    else if (status == Z_STREAM_END && used != body - 4)
        whyNot = Tr("The code is damaged: bytes follow its compressed data.");
    else if (status == Z_STREAM_END)
        whyNot = TrArgs("The code is damaged: it unpacks to %1 bytes, not the %2 it states.",
                        {std::to_string(produced), std::to_string(length)});
    else
        whyNot = "The code is damaged: its compressed data is broken" +
                 (message.empty() ? std::string(".") : " (" + message + ").");
    payload.clear();
    return false;
}

/// Reads the words of `record`.
std::vector<std::string> Words(const std::string& record)
{
    std::vector<std::string> words;
    std::istringstream in(record);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

int TypeOf(const std::string& record)
{
    // atoi reads the number the record starts with and stops at the first character after it; a
    // record without one gives 0.
    return std::atoi(record.c_str());
}

/// A wormhole's place in the sequence, from its record; 0 for other tiles.
long SequenceOf(const std::string& record)
{
    if (TypeOf(record) != kWormHoleTile)
        return 0;
    const std::vector<std::string> words = Words(record);
    // The place is the record's fourth word. A shorter record counts as 0 and is sorted with the
    // tiles that have no place.
    return words.size() >= 4 ? std::atol(words[3].c_str()) : 0;
}

/// Whether the cell `placed` holds the piece `wanted` turned as it is: the same record but
/// for a wormhole's place in the sequence, which the arena numbers itself.
bool SamePiece(const std::string& placed, const std::string& wanted)
{
    const std::vector<std::string> a = Words(placed);
    const std::vector<std::string> b = Words(wanted);
    // The second word is compared by itself and the rest through PieceKey. Records of fewer than
    // two words are never the same, not even as each other.
    return a.size() >= 2 && b.size() >= 2 && a[1] == b[1] &&
           ArenaCells::PieceKey(placed) == ArenaCells::PieceKey(wanted);
}

bool ParseSolution(std::string_view payload, DecodedCode& out, std::string& whyNot)
{
    // Sets the reason and returns false, so that each check can report and leave in one statement.
    auto damaged = [&](const std::string& what)
    {
        whyNot = TrArgs("The solution code is damaged: %1.", {what});
        return false;
    };
    const std::size_t idSize = std::tuple_size_v<ChallengeIdentity>;
    if (payload.size() < idSize + 4)
        return damaged(Tr("it is too short to name its challenge"));
    // The layout is the identity, a count in 4 bytes, then for each piece x, y and the record's
    // length in 2 bytes each, followed by the record. `out` is filled along the way and may be
    // half done on failure; Decode passes an object of its own for that reason.
    std::copy(payload.begin(), payload.begin() + idSize, out.identity.begin());
    const std::uint32_t count = GetBigEndian(payload, idSize, 4);
    std::size_t at = idSize + 4;
    // Every piece takes at least 7 bytes: a count beyond that is damage, not a reason to
    // reserve memory.
    if (count > (payload.size() - at) / 7)
        return damaged(TrArgs("it names %1 pieces and holds fewer", {std::to_string(count)}));
    out.placements.clear();
    // The count is bounded by the payload here: with 20 bytes left it can be at most 20 / 7 = 2.
    out.placements.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // `at` never passes the end, so the difference cannot wrap. The record's length is tested
        // in the same form before anything is read or `at` moves on.
        if (payload.size() - at < 6)
            return damaged(TrArgs("piece %1 is cut short", {std::to_string(i + 1)}));
        CodePlacement p;
        p.x = int(GetBigEndian(payload, at, 2));
        p.y = int(GetBigEndian(payload, at + 2, 2));
        const std::size_t n = GetBigEndian(payload, at + 4, 2);
        at += 6;
        if (n == 0 || payload.size() - at < n)
            return damaged(TrArgs("piece %1 is cut short", {std::to_string(i + 1)}));
        p.record.assign(payload.substr(at, n));
        at += n;
        // Two bytes can state up to 65535; cells from 0 to 511 are let through. Whether the cell
        // exists in the challenge is left to Apply.
        if (p.x >= kMaxCell || p.y >= kMaxCell)
            return damaged(TrArgs("piece %1 lies outside every arena", {std::to_string(i + 1)}));
        // Needed for the check alone: the placement keeps the record as the code has it, and Apply
        // makes the canonical form again.
        std::string canonical;
        std::string why;
        if (!ArenaCells::Piece(p.record, canonical, why))
            return damaged(
                TrArgs("piece %1 is no piece (its record %2)", {std::to_string(i + 1), why}));
        out.placements.push_back(std::move(p));
    }
    if (at != payload.size())
        return damaged(Tr("bytes follow its last piece"));
    return true;
}
} // namespace

// ---- Identity ------------------------------------------------------------------------------

ChallengeIdentity ShareCode::Identity(const Challenge& challenge)
{
    // The identity is a hash of a text made from the arena, the pieces and the locked cells. Other
    // fields, such as the title, do not enter, so a renamed challenge keeps its solution codes.
    // Any change to this text, even to its heading, gives challenges new identities, and codes
    // written before would no longer match.
    std::string text = "Quorvin challenge identity 1\narena\n";
    {
        QV_Sound silent(QV_Sound::Silent{}); // reading plays nothing
        ArenaManager manager(13, 9, &silent, nullptr);
        // The arena is read and written out again, so that two files which differ only in how they
        // spell the same arena give the same text. One that cannot be read goes in as it stands,
        // which still gives a definite identity.
        std::istringstream in(challenge.arena);
        std::string notes;
        std::string why;
        if (ArenaFile::Read(in, manager, notes, why))
            text += ArenaFile::Text(manager, "");
        else
            text += challenge.arena;
    }
    text += "\npieces\n";
    // The map adds up equal pieces and puts them in order: 2 and 1 of the same piece, listed
    // apart, count like one entry of 3. A record that is no piece is its own key.
    std::map<std::string, long> pieces;
    for (const ChallengePiece& p : challenge.pieces)
    {
        std::string canonical;
        std::string why;
        pieces[ArenaCells::Piece(p.record, canonical, why) ? canonical : p.record] += p.count;
    }
    for (const auto& [record, count] : pieces)
        text += std::to_string(count) + " " + record + "\n";
    text += "locked\n";
    // The set sorts the cells and drops repeats: (3, 1), (0, 2), (3, 1) becomes (0, 2), (3, 1).
    // The order in the challenge file thus has no effect.
    const std::set<std::pair<int, int>> locked(challenge.locked.begin(), challenge.locked.end());
    for (const auto& [x, y] : locked)
        text += std::to_string(x) + " " + std::to_string(y) + "\n";
    const Sha256::Digest digest = Sha256::Of(text);
    ChallengeIdentity id;
    // The identity is the front part of the digest, as many bytes as its type holds; that must not
    // be more than the digest's 32.
    std::copy(digest.begin(), digest.begin() + id.size(), id.begin());
    return id;
}

std::string ShareCode::IdentityText(const ChallengeIdentity& identity)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : identity)
    {
        // High half first, always two digits: the byte 10 is written "0a".
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

// ---- Writing codes -------------------------------------------------------------------------

bool ShareCode::OfArena(std::string_view file, std::string& code, std::string& whyNot)
{
    // Too large a file is refused before it is read.
    if (file.size() > kMaxUnpackedSize)
        return Pack(ShareCodeKind::Arena, file, code, whyNot);
    // Loaded only to see that it is accepted. The code holds the file byte for byte, and Decode
    // makes the same test, so a file it would refuse gets no code.
    ArenaCells cells;
    std::string why;
    if (!cells.Load(file, why))
    {
        whyNot = TrArgs("The arena is refused: %1", {why});
        return false;
    }
    return Pack(ShareCodeKind::Arena, file, code, whyNot);
}

bool ShareCode::OfChallenge(std::string_view file, std::string& code, std::string& whyNot)
{
    // Pack fails at its first test for such a size and supplies the message, so no parsing is
    // spent on it.
    if (file.size() > kMaxUnpackedSize)
        return Pack(ShareCodeKind::Challenge, file, code, whyNot);
    Challenge challenge;
    std::string why;
    if (!Challenge::Read(file, challenge, why))
    {
        whyNot = TrArgs("The challenge is refused: %1", {why});
        return false;
    }
    return Pack(ShareCodeKind::Challenge, file, code, whyNot);
}

bool ShareCode::OfSolution(const Challenge& challenge, std::string_view arenaFile,
                           std::string& code, std::string& whyNot)
{
    // The placement check comes first, as what follows records just the cells that were filled and
    // would silently pass over other differences between the two arenas.
    std::string why;
    if (!ChallengeCheck::Placement(challenge, arenaFile, why))
    {
        whyNot = TrArgs("The arena is not a placement of the challenge's pieces: %1", {why});
        return false;
    }
    ArenaCells base;
    ArenaCells solved;
    if (!base.Load(challenge.arena, why) || !solved.Load(arenaFile, why))
    {
        whyNot = TrArgs("The arena is refused: %1", {why});
        return false;
    }
    // A cell is coded when it is empty and unlocked in the challenge and filled in the solution.
    // Pieces of equal sequence, which includes all that are not wormholes, keep this column by
    // column order through the stable sort, so the same arena gives the same payload. Wormholes
    // follow: places 2 and 1 found in that order are coded as 1, 2.
    std::vector<CodePlacement> placed;
    for (int x = 0; x < base.Width(); ++x)
        for (int y = 0; y < base.Height(); ++y)
            if (base.IsEmpty(x, y) && !challenge.IsLocked(x, y) && !solved.IsEmpty(x, y))
                placed.push_back({x, y, solved.Cell(x, y)});
    // The arena numbers wormholes in the order they are placed: placing them in the order of
    // their sequence gives the sequence back.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const CodePlacement& a, const CodePlacement& b)
                     { return SequenceOf(a.record) < SequenceOf(b.record); });
    // The fields and their widths must match what ParseSolution reads.
    std::string payload;
    const ChallengeIdentity id = Identity(challenge);
    payload.append(reinterpret_cast<const char*>(id.data()), id.size());
    PutBigEndian(payload, std::uint32_t(placed.size()), 4);
    for (const CodePlacement& p : placed)
    {
        // The length has two bytes. A longer record would lose its high bits there, and the reader
        // would take the rest of it for the next piece.
        if (p.record.size() > 0xffff)
        {
            whyNot = TrArgs("The piece at cell (%1, %2) has a record too long for a code.",
                            {std::to_string(p.x), std::to_string(p.y)});
            return false;
        }
        PutBigEndian(payload, std::uint32_t(p.x), 2);
        PutBigEndian(payload, std::uint32_t(p.y), 2);
        PutBigEndian(payload, std::uint32_t(p.record.size()), 2);
        payload += p.record;
    }
    return Pack(ShareCodeKind::Solution, payload, code, whyNot);
}

// ---- Reading codes -------------------------------------------------------------------------

bool ShareCode::LooksLikeCode(std::string_view text)
{
    // Judges by the beginning alone: one of the three names, at least one digit and a dash. Any
    // version passes, so that Decode can say a code is too new instead of calling it no code.
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    std::size_t i = 0;
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z')
        ++i;
    const std::string_view name = text.substr(0, i);
    if (name != kSolutionPrefix && name != kArenaPrefix && name != kChallengePrefix)
        return false;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > digits && i < text.size() && text[i] == '-';
}

bool ShareCode::Decode(std::string_view text, DecodedCode& out, std::string& whyNot)
{
    // The limit counts white space too, and comes before any work that grows with the text.
    if (text.size() > kMaxCodeLength)
    {
        whyNot =
            TrArgs("The text is too long to be a code: %1 characters, and a code has at most %2.",
                   {std::to_string(text.size()), std::to_string(kMaxCodeLength)});
        return false;
    }
    // LooksLikeCode skips white space for itself, but the start is needed here for cutting out the
    // prefix and for the positions in messages.
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    if (!LooksLikeCode(text.substr(start)))
    {
        whyNot = TrArgs("This is not a Quorvin code: a code begins with %1 (a solution), %2 (an "
                        "arena) or %3 (a challenge).",
                        {Prefix(ShareCodeKind::Solution, kVersion),
                         Prefix(ShareCodeKind::Arena, kVersion),
                         Prefix(ShareCodeKind::Challenge, kVersion)});
        return false;
    }
    // These loops need no test for the end: LooksLikeCode has found letters, digits and a dash in
    // this order, so each stops at the next part.
    std::size_t i = start;
    while (text[i] >= 'A' && text[i] <= 'Z')
        ++i;
    const std::string_view name = text.substr(start, i - start);
    // Three names can get this far, so what is neither an arena nor a challenge is a solution.
    const ShareCodeKind kind = name == kArenaPrefix       ? ShareCodeKind::Arena
                               : name == kChallengePrefix ? ShareCodeKind::Challenge
                                                          : ShareCodeKind::Solution;
    const std::size_t digits = i;
    while (text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string_view number = text.substr(digits, i - digits);
    const std::size_t dash = i;
    // Versions are written without leading zeros; a long run of digits is a later version.
    if (number.size() > 1 && number.front() == '0')
    {
        whyNot = TrArgs("This is not a Quorvin code: its version \"%1\" is not a number a code is "
                        "written with.",
                        {std::string(number)});
        return false;
    }
    // The length is asked first so that atoi never sees a number too large for an int. The message
    // shows the digits as written, however many there are.
    if (number.size() > 6 || std::atoi(std::string(number).c_str()) > kVersion)
    {
        whyNot = TrArgs("This is %1 of version %2, made by a later Quorvin than this one, which "
                        "reads codes up to version %3: update Quorvin to read it.",
                        {KindName(kind), std::string(number), std::to_string(kVersion)});
        return false;
    }
    // A lone zero passes the test for leading zeros, which wants more than one digit, and is not
    // above kVersion, so it needs this test.
    if (number == "0")
    {
        whyNot = Tr("This is not a Quorvin code: there is no version 0.");
        return false;
    }
    std::string bytes;
    if (!FromBase64Url(text.substr(dash + 1), dash + 1, bytes, whyNot))
        return false;
    std::string payload;
    // The prefix goes in as it stands in the text, dash included and white space before it left
    // out. It equals what Pack put into the checksum, since other spellings of the version were
    // refused above.
    if (!Unpack(text.substr(start, dash + 1 - start), bytes, payload, whyNot))
        return false;

    // Filled apart from `out`, which is assigned at the very end and so keeps its value when a
    // check fails.
    DecodedCode decoded;
    decoded.kind = kind;
    std::string why;
    if (kind == ShareCodeKind::Solution)
    {
        if (!ParseSolution(payload, decoded, whyNot))
            return false;
    }
    else if (kind == ShareCodeKind::Arena)
    {
        // A matching checksum says that the text arrived whole, not that its content can be used,
        // so the arena is loaded as a test. The file handed on is the payload itself, not a
        // rewritten form.
        ArenaCells cells;
        if (!cells.Load(payload, why))
        {
            whyNot = TrArgs("The arena this code holds is refused: %1", {why});
            return false;
        }
        decoded.file = std::move(payload);
    }
    else
    {
        Challenge challenge;
        if (!Challenge::Read(payload, challenge, why))
        {
            whyNot = TrArgs("The challenge this code holds is refused: %1", {why});
            return false;
        }
        decoded.file = std::move(payload);
    }
    out = std::move(decoded);
    return true;
}

// ---- Applying a solution -------------------------------------------------------------------

bool ShareCode::Apply(const Challenge& challenge, const DecodedCode& solution,
                      std::string& arenaFile, std::string& whyNot)
{
    if (solution.kind != ShareCodeKind::Solution)
    {
        whyNot = TrArgs("This is %1, not a solution: it holds no pieces to place.",
                        {KindName(solution.kind)});
        return false;
    }
    // The cells and pieces mean something only in the challenge they were coded for. The identity
    // is worked out anew from its content, so a challenge edited in its arena, pieces or locks no
    // longer matches.
    const ChallengeIdentity id = Identity(challenge);
    if (solution.identity != id)
    {
        whyNot = TrArgs("This solution code is for another challenge (%1), not for \"%2\" (%3).",
                        {IdentityText(solution.identity), challenge.title, IdentityText(id)});
        return false;
    }
    // A session for this call alone: the pieces go through the steps a player takes, and a failure
    // halfway leaves nothing behind for the caller.
    PlaySession session;
    std::string why;
    if (!session.StartChallenge(challenge, "", why))
    {
        whyNot = TrArgs("The challenge's arena is refused: %1", {why});
        return false;
    }
    const ChallengeSession& stock = *session.CurrentChallenge();
    for (std::size_t i = 0; i < solution.placements.size(); ++i)
    {
        const CodePlacement& p = solution.placements[i];
        const std::string piece =
            TrArgs("The code's piece %1 at cell (%2, %3)",
                   {std::to_string(i + 1), std::to_string(p.x), std::to_string(p.y)});
        std::string record;
        // Gives the canonical record, the form in which the piece is compared and set below; the
        // placement may hold another spelling.
        if (!ArenaCells::Piece(p.record, record, why))
        {
            whyNot = TrArgs("%1 is no piece: its record %2.", {piece, why});
            return false;
        }
        if (!stock.IsFree(p.x, p.y))
        {
            whyNot = TrArgs("%1 lies in a cell that is not free in this challenge.", {piece});
            return false;
        }
        // Needed before PlacePiece, which turns a piece that is already there. Of two placements
        // in one cell, the second would otherwise turn the first instead of being reported.
        if (TypeOf(session.CellRecord(p.x, p.y)) != kEmptyTile)
        {
            whyNot = TrArgs("%1 goes where the code has placed a piece already.", {piece});
            return false;
        }
        if (!stock.IsPiece(record))
        {
            whyNot = TrArgs("%1 (%2) is not one of this challenge's pieces.", {piece, record});
            return false;
        }
        const int type = TypeOf(record);
        // Chooses by type alone. Which piece of that type is handed out is up to the session, so
        // the cell has to be compared with the record afterwards.
        session.ChooseKind(type);
        if (!session.PlacePiece(p.x, p.y, why))
        {
            whyNot = TrArgs("%1 cannot be placed: %2", {piece, why});
            return false;
        }
        // A click on the piece turns it, as the player turns it, until it stands as coded.
        for (int turn = 0; turn < 4 && !SamePiece(session.CellRecord(p.x, p.y), record); ++turn)
            session.PlacePiece(p.x, p.y, why);
        if (!SamePiece(session.CellRecord(p.x, p.y), record))
        {
            // The tile bar hands out the first piece of a kind that is left; another piece of
            // the same kind, with other values, takes its place as a player swapping them does.
            session.EditCells(
                "Place", {TCoordLong(p.x, p.y)},
                [&] { session.Editor().SetCell(p.x, p.y, record); }, why);
        }
        // The verdict on all the steps above, including an edit that was refused: what counts is
        // what the cell holds now.
        if (!SamePiece(session.CellRecord(p.x, p.y), record))
        {
            whyNot = TrArgs("%1 cannot be turned as the code has it (%2).", {piece, record});
            return false;
        }
    }
    std::string file = ArenaFile::Format(session.Manager(), session.Notes());
    // The finished arena must pass the same check that OfSolution makes before it codes one, as
    // the steps above looked at single pieces. `arenaFile` is set only after this.
    if (!ChallengeCheck::Placement(challenge, file, why))
    {
        whyNot = TrArgs("The code's pieces are not a placement of this challenge's: %1", {why});
        return false;
    }
    arenaFile = std::move(file);
    return true;
}

bool ShareCode::FindChallenge(const std::string& folder, const ChallengeIdentity& identity,
                              Challenge& challenge, std::string& path)
{
    // An empty name means the current folder. One that cannot be opened gives the same answer as
    // one without a match.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        // More than four characters are asked for, so a file named just ".qvc" is left out. The
        // ending is compared with its case.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qvc") == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order. Sorted names make the choice repeatable when several files hold
    // the same challenge: the first by name wins.
    std::sort(names.begin(), names.end());
    // An empty folder stays empty, which keeps the path relative, and a slash is added only where
    // none ends the name.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names)
    {
        std::string bytes;
        std::string why;
        Challenge candidate;
        // A file that cannot be read or is refused is passed over, so one bad file does not end
        // the search.
        if (!FileService::ReadRegularFile(base + name, Challenge::kMaxFileSize, bytes, why) ||
            !Challenge::Read(bytes, candidate, why))
            continue;
        // The results are assigned on a match alone; after a false answer both still hold what the
        // caller had in them.
        if (Identity(candidate) == identity)
        {
            challenge = std::move(candidate);
            path = base + name;
            return true;
        }
    }
    return false;
}
