// Feeds arbitrary text to the code reader, as a code a player pasted. A refused code must say
// why and leave the result untouched; an arena or challenge code's file must make a code that
// reads back the same file; a solution's pieces are placed in a small challenge of the
// fuzzer's own and must give a placement the challenge allows, or say why not.
//
// The first byte of the input chooses what the rest is, so that mutations reach past the
// checksum: 0-99 the code's text itself, also read as a recorded run's picture (the text its
// GIF or WebP file carries) and as the run that text states; 100-199 the bytes a code's text stands
// for (its stated length, compressed data and anything after), given the right checksum; 200-255 a
// payload, compressed and given its length and checksum. In the last two the second byte
// picks the kind (and a later version, now and then).

#include "arena/ArenaFile.h"
#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "platform/AnimationWriter.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/null/RecordingWaveMix.h"
#include "play/ArenaEditor.h"
#include "play/PlaySession.h"
#include "play/RunProof.h"
#include "play/ShareCode.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace
{
/// A 6 × 5 arena with free cells, a fixed wormhole, a locked cell and pieces of several
/// kinds, one of them a wormhole and two of them straights with different values.
Challenge* sgChallenge = nullptr;
ChallengeIdentity sgIdentity{};

std::string Base64Url(std::string_view bytes)
{
    static const char kA[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (unsigned char c : bytes)
    {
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

void BigEndian(std::string& out, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out += char((v >> (8 * i)) & 0xff);
}

/// `prefix` and the base64url form of `bytes` with their checksum.
std::string Seal(const std::string& prefix, std::string bytes)
{
    uLong crc = crc32(0, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(prefix.data()), uInt(prefix.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
    BigEndian(bytes, std::uint32_t(crc));
    return prefix + Base64Url(bytes);
}

std::string PrefixOf(std::uint8_t choice)
{
    static const char* const kNames[] = {"QV", "QVA", "QVC"};
    return std::string(kNames[choice % 3]) + (choice >= 250 ? "2" : "1") + "-";
}

void MakeChallenge()
{
    PlaySession session;
    session.NewArena(6, 5);
    std::string why;
    // A wormhole of the arena's own, so that placed ones follow it in the sequence.
    session.Editor().SetCell(1, 3, "12 0 0 1");
    session.Editor().SetCell(4, 3, "7 0 0");
    std::string arena = ArenaFile::Format(session.Manager(), session.Notes());
    auto* c = new Challenge;
    c->title = "Fuzz";
    c->twoStarScore = 1;
    c->threeStarScore = 2;
    c->tickLimit = 200;
    c->pieces = {
        {"5 0 0 0", 2}, {"5 0 0 300", 1}, {"4 0 0", 1}, {"12 0 0 0", 1}, {"8 0 0 8 40000", 1}};
    c->locked = {{2, 2}};
    c->arena = arena;
    Challenge checked;
    if (!Challenge::Read(c->Format(), checked, why))
        std::abort();
    *c = checked;
    sgChallenge = c;
    sgIdentity = ShareCode::Identity(*c);
}
/// A picture's text and the run it states: refused with a reason, or read back the same.
void ReadPicture(const std::string& bytes)
{
    std::string text = "untouched";
    std::string why;
    if (!ReadAnimationText(bytes, text, why))
    {
        if (why.empty() || text != "untouched" || (IsAnimationFile(bytes) && why.empty()))
            std::abort();
        text = bytes;
    }
    RunProof proof;
    proof.code = "untouched";
    if (!RunProof::Read(text, proof, why))
    {
        if (why.empty() || proof.code != "untouched")
            std::abort();
        return;
    }
    RunProof again;
    if (!RunProof::Read(proof.Text(), again, why) || again.Text() != proof.Text())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char path[PATH_MAX] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        QVFuncs::StoreExePath(path);
    RecordingWaveMix mix;
    RecordingMessageBox boxes;
    MakeChallenge();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    RecordingWaveMix mix;
    RecordingMessageBox boxes;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text;
    if (data[0] < 100)
    {
        text = rest;
        ReadPicture(rest);
    }
    else if (rest.empty())
        return 0;
    else if (data[0] < 200)
        text = Seal(PrefixOf(data[1]), rest.substr(1));
    else
    {
        const std::string payload = rest.substr(1);
        uLongf n = compressBound(uLong(payload.size()));
        std::string bytes;
        BigEndian(bytes, std::uint32_t(payload.size()));
        bytes.resize(4 + n);
        compress2(reinterpret_cast<Bytef*>(bytes.data() + 4), &n,
                  reinterpret_cast<const Bytef*>(payload.data()), uLong(payload.size()), 6);
        bytes.resize(4 + n);
        text = Seal(PrefixOf(data[1]), bytes);
    }

    DecodedCode decoded;
    decoded.file = "untouched";
    std::string why;
    if (!ShareCode::Decode(text, decoded, why))
    {
        if (why.empty() || decoded.file != "untouched")
            std::abort();
        return 0;
    }
    if (!ShareCode::LooksLikeCode(text))
        std::abort();
    if (decoded.kind != ShareCodeKind::Solution)
    {
        std::string code;
        const bool coded = decoded.kind == ShareCodeKind::Arena
                               ? ShareCode::OfArena(decoded.file, code, why)
                               : ShareCode::OfChallenge(decoded.file, code, why);
        DecodedCode again;
        if (!coded || !ShareCode::Decode(code, again, why) || again.file != decoded.file ||
            again.kind != decoded.kind)
            std::abort(); // what a code held makes a code that holds it again
        return 0;
    }
    // Whatever challenge the code names, its pieces go into the fuzzer's.
    decoded.identity = sgIdentity;
    std::string arena = "untouched";
    if (!ShareCode::Apply(*sgChallenge, decoded, arena, why))
    {
        if (why.empty() || arena != "untouched")
            std::abort();
        return 0;
    }
    if (!ChallengeCheck::Placement(*sgChallenge, arena, why))
        std::abort();
    // The placed arena's own code places the same pieces again.
    std::string code;
    DecodedCode again;
    std::string placed;
    if (!ShareCode::OfSolution(*sgChallenge, arena, code, why) ||
        !ShareCode::Decode(code, again, why) ||
        !ShareCode::Apply(*sgChallenge, again, placed, why) || placed != arena)
        std::abort();
    return 0;
}
