/*
 * Tests the text codes that carry an arena, a challenge or a solution. The round trips encode
 * files from disk, decode them and compare bytes; solutions are also placed on their challenge by
 * Apply and proved by playing. For the refusals a second encoder is written out here, from
 * BigEndian up to Code, so that a code can have a right checksum around wrong contents and reach
 * the decoder's deeper checks. The identity tests fix which parts of a challenge bind a solution
 * code to it.
 */
#include "play/ShareCode.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "play/PlaySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// Binary mode matters because the tests compare exact bytes, line ends included. A file that
// cannot be opened gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The files of `folder` ending in `ext`, sorted.
std::vector<std::string> Files(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> paths;
    // A folder that cannot be opened gives an empty list and no error, so callers must check the
    // number of files before looping over them.
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* e = readdir(dir))
        {
            const std::string name = e->d_name;
            // The name must be longer than the extension, which keeps the subtraction from
            // wrapping below zero and leaves out a file named just ".qvc".
            if (name.size() > ext.size() &&
                name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
                paths.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting gives the same order in every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A failed reading is recorded with its path, but the test goes on with whatever `c` then holds.
Challenge Read(const std::string& path)
{
    Challenge c;
    std::string why;
    EXPECT_TRUE(Challenge::Read(Slurp(path), c, why)) << path << ": " << why;
    return c;
}

// QUORVIN_SOURCE_DIR has to be a string literal set by the build, since it is joined to the next
// literal at compile time.
const std::string kShipped = QUORVIN_SOURCE_DIR "/challenges";

// ---- The format, written out here from its description, to make codes the encoder never
// would: what the decoder must refuse, and why.

std::string BigEndian(std::uint32_t v, int n)
{
    // Writes the lowest `n` bytes of `v`, highest first, and drops the bits above them: 600 in two
    // bytes is 02 58.
    std::string s;
    for (int i = n - 1; i >= 0; --i)
        s += char((v >> (8 * i)) & 0xff);
    return s;
}

// Base64 with '-' and '_' as its last two digits and no '=' padding. The byte 0x4d is 01001101:
// its first six bits give 19, 'T', and the remaining 01, filled with zeros to 010000, gives 16,
// 'Q', so the result is "TQ".
std::string Base64Url(const std::string& bytes)
{
    static const char kA[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    // The bytes are taken as unsigned: a negative char would spread its sign over the bits already
    // collected.
    for (unsigned char c : bytes)
    {
        // Old bits shift off the top of `bits`, which does no harm: at most 5 are waiting when a
        // byte comes in, so no more than 13 are still needed.
        bits = (bits << 8) | c;
        count += 8;
        while (count >= 6)
        {
            count -= 6;
            out += kA[(bits >> count) & 63];
        }
    }
    if (count > 0)
        out += kA[(bits << (6 - count)) & 63];
    return out;
}

std::string Deflate(const std::string& payload)
{
    // compressBound gives the largest size the result can have. compress2 then sets `n` to the
    // size used, and the resize below cuts off the rest.
    uLongf n = compressBound(uLong(payload.size()));
    std::string z(n, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n,
              reinterpret_cast<const Bytef*>(payload.data()), uLong(payload.size()), 9);
    z.resize(n);
    return z;
}

/// A code of `prefix` with `stated` as its length and `packed` as its compressed data, the
/// checksum right.
std::string Code(const std::string& prefix, std::uint32_t stated, const std::string& packed)
{
    // After the plain prefix, the encoded bytes are the length in four bytes, the compressed data,
    // and the checksum in four bytes. `stated` is not compared with `packed`, so that a test can
    // make the two disagree.
    std::string bytes = BigEndian(stated, 4) + packed;
    uLong crc = crc32(0, Z_NULL, 0);
    // The checksum starts with the prefix, so a code relabelled as another kind fails even if all
    // its other characters are right.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(prefix.data()), uInt(prefix.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    return prefix + Base64Url(bytes + BigEndian(std::uint32_t(crc), 4));
}

// The well-formed case: the stated length is the payload's real one, which leaves the payload
// itself as the only thing that can be wrong.
std::string Code(const std::string& prefix, const std::string& payload)
{
    return Code(prefix, std::uint32_t(payload.size()), Deflate(payload));
}

// The payload is the identity, a four-byte count, then for each piece x, y and the record's length
// in two bytes each, followed by the record. With the 16-byte identity and one piece "5 0 0 0"
// that makes 16 + 4 + 6 + 7 = 33 bytes. Nothing is checked, so cells and records that break the
// rules can be written.
std::string SolutionPayload(const ChallengeIdentity& id, const std::vector<CodePlacement>& ps)
{
    std::string s(reinterpret_cast<const char*>(id.data()), id.size());
    s += BigEndian(std::uint32_t(ps.size()), 4);
    for (const CodePlacement& p : ps)
        s += BigEndian(p.x, 2) + BigEndian(p.y, 2) + BigEndian(std::uint32_t(p.record.size()), 2) +
             p.record;
    return s;
}

// Returns the decoder's reason, or "(accepted)" if the code was read, so callers compare one
// string. A refusal without a reason fails here, whichever test asked.
std::string Refusal(const std::string& code)
{
    DecodedCode out;
    std::string why;
    if (ShareCode::Decode(code, out, why))
        return "(accepted)";
    EXPECT_FALSE(why.empty()) << code;
    return why;
}

// ---- Round trips ---------------------------------------------------------------------------

// Every shipped challenge through its challenge code, its arena and its solution through
// arena codes, and its solution through a solution code placed as a player places it: each
// gives the very bytes back, and the placed solution proves three stars.
TEST(ShareCode, ShippedChallengesSurviveEveryCode)
{
    const std::vector<std::string> paths = Files(kShipped, ".qvc");
    // Without this floor a missing or empty folder would let the loop run zero times and the test
    // pass.
    ASSERT_GE(paths.size(), 24u);
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        const std::string bytes = Slurp(path);
        const Challenge challenge = Read(path);
        ASSERT_FALSE(challenge.solution.empty());
        std::string code;
        std::string why;
        DecodedCode out;

        ASSERT_TRUE(ShareCode::OfChallenge(bytes, code, why)) << why;
        // rfind with position 0 looks only at the start, so this asks whether the code begins with
        // the prefix.
        EXPECT_EQ(code.rfind("QVC1-", 0), 0u);
        ASSERT_TRUE(ShareCode::Decode(code, out, why)) << why;
        EXPECT_EQ(out.kind, ShareCodeKind::Challenge);
        EXPECT_EQ(out.file, bytes);

        for (const std::string* arena : {&challenge.arena, &challenge.solution})
        {
            ASSERT_TRUE(ShareCode::OfArena(*arena, code, why)) << why;
            EXPECT_EQ(code.rfind("QVA1-", 0), 0u);
            ASSERT_TRUE(ShareCode::Decode(code, out, why)) << why;
            EXPECT_EQ(out.kind, ShareCodeKind::Arena);
            EXPECT_EQ(out.file, *arena);
        }

        // A solution code holds placements and not an arena, so it needs the challenge both to be
        // made and to be read back by Apply.
        ASSERT_TRUE(ShareCode::OfSolution(challenge, challenge.solution, code, why)) << why;
        EXPECT_EQ(code.rfind("QV1-", 0), 0u);
        EXPECT_EQ(code.find_first_of(" \t\r\n"), std::string::npos) << "one line";
        ASSERT_TRUE(ShareCode::Decode(code, out, why)) << why;
        EXPECT_EQ(out.kind, ShareCodeKind::Solution);
        EXPECT_FALSE(out.placements.empty());
        std::string placed;
        ASSERT_TRUE(ShareCode::Apply(challenge, out, placed, why)) << why;
        EXPECT_EQ(placed, challenge.solution);
        ChallengeResult result;
        // The proof runs on the arena rebuilt from the code, not on the stored solution, so it
        // covers the whole path a pasted code takes.
        ASSERT_TRUE(PlaySession::Prove(challenge, placed, result, why)) << why;
        EXPECT_EQ(result.stars, 3);
    }
}

TEST(ShareCode, RandomArenasSurviveTheirCodes)
{
    const std::vector<std::string> paths = Files(QUORVIN_RANDOM_ARENAS, ".qva");
    // The exact count makes a half-filled folder fail, where a loop over fewer files would pass
    // unnoticed.
    ASSERT_EQ(paths.size(), 100u);
    for (const std::string& path : paths)
    {
        const std::string bytes = Slurp(path);
        std::string code;
        std::string why;
        DecodedCode out;
        ASSERT_TRUE(ShareCode::OfArena(bytes, code, why)) << path << ": " << why;
        ASSERT_TRUE(ShareCode::Decode(code, out, why)) << path << ": " << why;
        EXPECT_EQ(out.file, bytes) << path;
    }
}

// A code wrapped over lines by a mail program, or pasted with white space around it, reads.
TEST(ShareCode, WhiteSpaceInACodeIsPassedOver)
{
    const Challenge c = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    std::string code;
    std::string why;
    ASSERT_TRUE(ShareCode::OfSolution(c, c.solution, code, why)) << why;
    // White space of each sort goes in: a line break and blanks in front, then a carriage return
    // and line feed after every 20 characters, the last and perhaps shorter piece included.
    std::string wrapped = "\n  ";
    for (std::size_t i = 0; i < code.size(); i += 20)
        wrapped += code.substr(i, 20) + "\r\n";
    DecodedCode out;
    ASSERT_TRUE(ShareCode::Decode(wrapped, out, why)) << why;
    std::string placed;
    ASSERT_TRUE(ShareCode::Apply(c, out, placed, why)) << why;
    EXPECT_EQ(placed, c.solution);
    EXPECT_TRUE(ShareCode::LooksLikeCode(wrapped));
    EXPECT_FALSE(ShareCode::LooksLikeCode("QV-abc"));
    EXPECT_FALSE(ShareCode::LooksLikeCode("Quorvin challenge 1"));
}

// Two pieces of one kind with different values: the code places the one it names, though
// the tile bar hands out the other first.
TEST(ShareCode, APieceOfAKindWithOtherValuesIsPlacedAsCoded)
{
    Challenge c = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    // The added piece goes last and shares its kind, 5, with the challenge's own piece, differing
    // in the last value, 300 against 0. Matching by kind alone would take the wrong one.
    c.pieces.push_back({"5 0 0 300", 1});
    // The four lines after the changed one are there to pick out the place in the arena. Only the
    // first line differs between the two texts: its last value goes from 0 to 300.
    const std::string from = "\r\n 5 1 0 0\r\n 5 0 0 0\r\n 5 0 0 0\r\n 5 0 0 0\r\n 5 0 0 0\r\n";
    const std::string to = "\r\n 5 1 0 300\r\n 5 0 0 0\r\n 5 0 0 0\r\n 5 0 0 0\r\n 5 0 0 0\r\n";
    std::string solution = c.solution;
    const std::size_t at = solution.find(from);
    // replace throws if given a position that was not found, so a changed challenge file stops the
    // test here with a clear failure.
    ASSERT_NE(at, std::string::npos);
    solution.replace(at, from.size(), to);
    std::string code;
    std::string why;
    ASSERT_TRUE(ShareCode::OfSolution(c, solution, code, why)) << why;
    DecodedCode out;
    ASSERT_TRUE(ShareCode::Decode(code, out, why)) << why;
    std::string placed;
    ASSERT_TRUE(ShareCode::Apply(c, out, placed, why)) << why;
    EXPECT_EQ(placed, solution);
}

// ---- Identity ------------------------------------------------------------------------------

TEST(ShareCode, IdentityCoversThePuzzleAndNotItsWords)
{
    const Challenge base = Read(kShipped + "/c2-01-high-dive.qvc");
    const ChallengeIdentity id = ShareCode::Identity(base);
    // `same` says whether the identity must survive the change. Respelling "5 0 0 0" as "5  0 0
    // 0.0" must keep it, so the identity has to go by the values and not by the record's
    // characters.
    const struct
    {
        const char* change;
        bool same;
        void (*apply)(Challenge&);
    } cases[] = {
        {"title", true, [](Challenge& c) { c.title = "Another title"; }},
        {"lesson and chapter", true,
         [](Challenge& c)
         {
             c.lesson = "Other words.";
             c.chapter = 3;
             c.chapterTitle = "Later";
         }},
        {"targets and ticks", true,
         [](Challenge& c)
         {
             c.threeStarScore += 100;
             c.tickLimit = 999;
         }},
        {"no stored solution", true, [](Challenge& c) { c.solution.clear(); }},
        {"the arena's notes", true,
         [](Challenge& c) { c.arena.insert(c.arena.size(), " More notes."); }},
        {"the pieces in another order", true,
         [](Challenge& c) { std::reverse(c.pieces.begin(), c.pieces.end()); }},
        {"a piece's number spelt otherwise", true,
         [](Challenge& c) { c.pieces[0].record = "5  0 0 0.0"; }},
        {"a piece more", false, [](Challenge& c) { c.pieces[0].count += 1; }},
        {"a piece's value", false, [](Challenge& c) { c.pieces[0].record = "5 0 0 10"; }},
        {"a locked cell", false,
         [](Challenge& c) {
             c.locked.push_back({1, 1});
         }},
        {"an arena cell", false,
         [](Challenge& c)
         {
             const std::size_t at = c.arena.find(" 2 0 0\r\n");
             // Six characters are replaced by six, so the line end stays and only this cell's kind
             // changes, from 2 to 3.
             c.arena.replace(at, 6, " 3 0 0");
         }},
        {"the gravity switch", false,
         [](Challenge& c)
         {
             // The switch is the line after the last cell: the notes follow it.
             const std::size_t at = c.arena.find("\r\n1\r\n");
             c.arena.replace(at, 5, "\r\n0\r\n");
         }},
    };
    // The changes rely on these two facts: reversing the pieces does something only if there are
    // several, and the respelt record equals the old one only if that was "5 0 0 0". The changes
    // run in the loop below, after these checks.
    ASSERT_EQ(base.pieces.size(), 2u);
    ASSERT_EQ(base.pieces[0].record, "5 0 0 0");
    for (const auto& k : cases)
    {
        // Each change is made to a new copy, so one case cannot affect the next.
        Challenge changed = base;
        k.apply(changed);
        EXPECT_EQ(ShareCode::Identity(changed) == id, k.same) << k.change;
    }
}

// The identity is a digest of documented bytes, the same on every machine and in every
// build: codes made anywhere find their challenge. This is the first shipped challenge's,
// worked out from the description of what the identity covers with another program's SHA-256.
TEST(ShareCode, IdentityIsTheDigestOfItsDocumentedBytes)
{
    const Challenge c = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    // A solution code finds its challenge by this value. If a change to the code makes this line
    // fail, solution codes made before it no longer match their challenges, so the constant should
    // not simply be updated.
    EXPECT_EQ(ShareCode::IdentityText(ShareCode::Identity(c)), "1a2051ac3ff0f7f1ecc538e7f404eb4a");
}

// ---- Refusals ------------------------------------------------------------------------------

// Every one-character change of a solution code, every character left out and every one
// added, is refused with a reason: none reads as another code.
TEST(ShareCode, AnyChangedCharacterIsRefused)
{
    const Challenge c = Read(kShipped + "/c3-02-portals.qvc");
    std::string code;
    std::string why;
    ASSERT_TRUE(ShareCode::OfSolution(c, c.solution, code, why)) << why;
    // The 64 digits of the encoding and four characters outside it, 68 in all. Each position is
    // therefore tried with 67 others, some of which are legal digits that only a later check can
    // catch.
    static const std::string kAll =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=+/.";
    int tried = 0;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        for (char ch : kAll)
        {
            if (ch == code[i])
                continue;
            std::string changed = code;
            changed[i] = ch;
            EXPECT_NE(Refusal(changed), "(accepted)") << "position " << i << " as " << ch;
            ++tried;
        }
        std::string shorter = code;
        shorter.erase(i, 1);
        EXPECT_NE(Refusal(shorter), "(accepted)") << "position " << i << " left out";
        std::string longer = code;
        // The 'A' goes in front of each character in turn, the prefix included. It stands for six
        // zero bits, so what follows it in the data is shifted.
        longer.insert(i, 1, 'A');
        EXPECT_NE(Refusal(longer), "(accepted)") << "A added at " << i;
    }
    // Guards against a loop that hardly ran: at 67 changes a position, passing 1000 takes a code
    // of at least 15 characters.
    EXPECT_GT(tried, 1000);
}

TEST(ShareCode, DamagedCodesAreRefusedWithTheirReason)
{
    const Challenge c = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    const ChallengeIdentity id = ShareCode::Identity(c);
    const std::string arena = c.arena;
    // Made by the encoder in this file. The end of the test shows that the decoder accepts it, so
    // the refusals come from the damage and not from a mistake in the helpers.
    const std::string good = Code("QVA1-", arena);
    std::string changedCrc = good;
    // 'A' is 0 and 'Q' is 16, so both have their low four bits clear. The new last character is
    // still one a code can end with, which leaves the checksum to catch the change.
    changedCrc.back() = changedCrc.back() == 'A' ? 'Q' : 'A';
    // Three mebibytes of zeros compress to a few thousand bytes, so a short code can unpack to far
    // more than it states.
    const std::string zeros(3u << 20, '\0');
    // The cases run from the prefix inwards: characters, checksum, unpacking, contents. Positions
    // count from 1 with the prefix included, so the '*' after "QV1-AAAA" is at 9. Five digits
    // after the prefix leave one over, six bits, too few for a byte; eight digits give 6 bytes,
    // fewer than the 8 of length and checksum. The split literal stops the 'A' after \x01 from
    // being read as part of the escape. The piece cut short keeps 30 of its payload's 33 bytes.
    const struct
    {
        const char* what;
        std::string code;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a Quorvin code"},
        {"plain text", "hello", "not a Quorvin code"},
        {"no version", "QV-AAAA", "not a Quorvin code"},
        {"another kind's letters", "QVX1-AAAA", "not a Quorvin code"},
        {"version 0", "QV0-AAAA", "no version 0"},
        {"a leading zero", "QV01-AAAA", "not a number a code is written with"},
        {"a later solution code", "QV2-AAAA", "solution code of version 2, made by a later"},
        {"a later arena code", "QVA12-AAAA", "arena code of version 12, made by a later"},
        {"a far later challenge code", "QVC123456789-AAAA", "challenge code of version"},
        {"a bad character", "QV1-AAAA*AAA", "character '*' at position 9"},
        {"a control character",
         "QV1-AA\x01"
         "A",
         "character of code 1 at position 7"},
        {"an impossible length", "QV1-AAAAA", "a character too many or too few"},
        {"bits past the end", good.substr(0, good.size() - 1) + "_", ""},
        {"cut short", "QV1-AAAAAAAA", "cut short"},
        {"a wrong checksum", changedCrc, ""},
        {"another kind's prefix", "QVC1-" + good.substr(5), "checksum does not match"},
        {"too large to unpack", Code("QVA1-", 1u << 30, Deflate("x")),
         "would unpack to 1073741824 bytes"},
        {"a zip bomb", Code("QVA1-", 100, Deflate(zeros)), "unpacks to more than the 100 bytes"},
        {"less than stated", Code("QVA1-", 5000, Deflate(arena)), "not the 5000 it states"},
        {"bytes after the stream",
         Code("QVA1-", std::uint32_t(arena.size()), Deflate(arena) + "xy"),
         "bytes follow its compressed data"},
        {"broken compressed data",
         Code("QVA1-", 20, std::string("\x78\x9c\xff\xff\xff\xff\xff\xff", 8)),
         "compressed data is broken"},
        {"a damaged arena", Code("QVA1-", "19970705\r\n13 10\r\n\r\n 99 0 0\r\n"),
         "arena this code holds is refused"},
        {"a damaged challenge", Code("QVC1-", "Quorvin challenge 1\ntitle x\n"),
         "challenge this code holds is refused"},
        {"no identity", Code("QV1-", "short"), "too short to name its challenge"},
        {"fewer pieces than named",
         Code("QV1-", SolutionPayload(id, {}).substr(0, 16) + BigEndian(3, 4)),
         "names 3 pieces and holds fewer"},
        {"a piece cut short", Code("QV1-", SolutionPayload(id, {{3, 4, "5 0 0 0"}}).substr(0, 30)),
         "piece 1 is cut short"},
        {"bytes after the pieces", Code("QV1-", SolutionPayload(id, {{3, 4, "5 0 0 0"}}) + "!"),
         "bytes follow its last piece"},
        {"a cell outside every arena", Code("QV1-", SolutionPayload(id, {{600, 4, "5 0 0 0"}})),
         "outside every arena"},
        {"an empty tile as a piece", Code("QV1-", SolutionPayload(id, {{3, 4, "2 0 0"}})),
         "piece 1 is no piece"},
        {"an unknown kind as a piece", Code("QV1-", SolutionPayload(id, {{3, 4, "77 0 0"}})),
         "piece 1 is no piece"},
    };
    for (const auto& k : cases)
    {
        const std::string why = Refusal(k.code);
        EXPECT_NE(why, "(accepted)") << k.what;
        EXPECT_NE(why.find(k.reason), std::string::npos) << k.what << ": " << why;
    }
    // The damage that no character can show: the checksum is what catches it.
    EXPECT_NE(Refusal(changedCrc).find("checksum does not match"), std::string::npos);
    // '_' is 63, all six bits set, so it also sets the spare bits that the encoder leaves zero.
    // This needs a last character that has spare bits, which holds only while the encoded byte
    // count is not a multiple of three.
    EXPECT_NE(Refusal(good.substr(0, good.size() - 1) + "_").find("is not one a code ends with"),
              std::string::npos);
    DecodedCode out;
    std::string why;
    EXPECT_TRUE(ShareCode::Decode(good, out, why)) << why;
}

// The code itself is sound and decodes; only Apply, which is given the challenge, can see that the
// identity belongs to another one.
TEST(ShareCode, ASolutionIsRefusedByAnotherChallenge)
{
    const Challenge gap = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    const Challenge bend = Read(kShipped + "/c1-02-round-the-bend.qvc");
    std::string code;
    std::string why;
    ASSERT_TRUE(ShareCode::OfSolution(gap, gap.solution, code, why)) << why;
    DecodedCode out;
    ASSERT_TRUE(ShareCode::Decode(code, out, why)) << why;
    std::string placed = "untouched";
    EXPECT_FALSE(ShareCode::Apply(bend, out, placed, why));
    EXPECT_NE(why.find("for another challenge"), std::string::npos) << why;
    EXPECT_EQ(placed, "untouched");

    Challenge found;
    std::string path;
    // The identity alone is enough to find the challenge's file in the folder, which is how a
    // pasted solution can be matched without naming its puzzle.
    ASSERT_TRUE(ShareCode::FindChallenge(kShipped, out.identity, found, path));
    EXPECT_EQ(path, kShipped + "/c1-01-mind-the-gap.qvc");
    EXPECT_EQ(found.title, gap.title);
    // One flipped bit is enough for no file to match.
    out.identity[0] ^= 1;
    EXPECT_FALSE(ShareCode::FindChallenge(kShipped, out.identity, found, path));
}

// A code with the right identity whose pieces break the challenge's rules: each says why.
TEST(ShareCode, PlacementsTheChallengeForbidsAreRefused)
{
    const Challenge c = Read(kShipped + "/c1-01-mind-the-gap.qvc");
    // All cases carry the right identity, so Apply gets past that check and has to judge the
    // pieces themselves.
    const ChallengeIdentity id = ShareCode::Identity(c);
    // The gap of the first challenge is cell (4, 1), (1, 2) is free too, (0, 0) its wall.
    const struct
    {
        const char* what;
        std::vector<CodePlacement> placements;
        const char* reason;
    } cases[] = {
        {"a fixed cell", {{0, 0, "5 0 0 0"}}, "not free"},
        {"outside the arena", {{40, 2, "5 0 0 0"}}, "not free"},
        {"one cell twice", {{4, 1, "5 0 0 0"}, {4, 1, "5 1 0 0"}}, "placed a piece already"},
        {"another kind", {{4, 1, "4 0 0"}}, "not one of this challenge's pieces"},
        {"other values", {{4, 1, "5 0 0 400"}}, "not one of this challenge's pieces"},
        {"one piece too many", {{4, 1, "5 1 0 0"}, {1, 2, "5 0 0 0"}}, "cannot be placed"},
    };
    // Decode must accept every one of these, as the payloads are well formed and the rules belong
    // to the challenge. Column 40 shows the division: a code may state it, unlike the 600 refused
    // in the test above, but this arena does not reach that far. In the last case both cells are
    // free and the kind is right, so what stops the second piece is that none is left to place.
    for (const auto& k : cases)
    {
        DecodedCode out;
        std::string why;
        ASSERT_TRUE(ShareCode::Decode(Code("QV1-", SolutionPayload(id, k.placements)), out, why))
            << k.what << ": " << why;
        std::string placed;
        EXPECT_FALSE(ShareCode::Apply(c, out, placed, why)) << k.what;
        EXPECT_NE(why.find(k.reason), std::string::npos) << k.what << ": " << why;
    }
    // An arena that is no placement of the challenge gets no code.
    std::string code;
    std::string why;
    // The arena given here is the solution of a different challenge, so it cannot be reached by
    // placing this challenge's pieces.
    EXPECT_FALSE(
        ShareCode::OfSolution(c, Read(kShipped + "/c1-02-round-the-bend.qvc").solution, code, why));
    EXPECT_FALSE(why.empty());
}

// Files the game refuses, and files too large for a code, get no code.
TEST(ShareCode, RefusedFilesGetNoCode)
{
    // The marker has to last through all three refusals below; it is checked once, at the end.
    std::string code = "untouched";
    std::string why;
    EXPECT_FALSE(ShareCode::OfArena("19970705\r\n13 10\r\n\r\n 99 0 0\r\n", code, why));
    EXPECT_NE(why.find("arena is refused"), std::string::npos) << why;
    EXPECT_FALSE(ShareCode::OfChallenge("Quorvin challenge 1\n", code, why));
    EXPECT_NE(why.find("challenge is refused"), std::string::npos) << why;
    // Notes cannot make an arena file too large for a code: the largest arena can, with its
    // values written with many digits.
    std::string big = "19970705\r\n512 512\r\n\r\n";
    // 512 * 512 is 262144 cells, and each line is over 60 bytes long, so the file passes 15
    // million bytes. The extra zeros and decimals add length without adding cells.
    for (int i = 0; i < 512 * 512; ++i)
        big += " 8 0 0 -0000000000012.345678901234567 00000000123456.78901234567\r\n";
    big += "1\r\n";
    // If the limit is ever raised above this size, the test stops here and shows that the arena
    // has to be made larger.
    ASSERT_GT(big.size(), ShareCode::kMaxUnpackedSize);
    EXPECT_FALSE(ShareCode::OfArena(big, code, why));
    EXPECT_NE(why.find("too large for a code"), std::string::npos) << why;
    EXPECT_EQ(code, "untouched");
}
} // namespace
