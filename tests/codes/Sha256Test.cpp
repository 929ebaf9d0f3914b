/*
 * Checks SHA-256 in two ways: whole messages against known digests, and one message fed in pieces
 * against the same message hashed at once. Digests are compared as hex text, so a failure prints
 * something readable.
 */
#include "play/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each byte gives two lowercase digits, high half first: 0xe3 gives 14 and 3, hence "e3".
std::string Hex(const Sha256::Digest& d)
{
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : d)
        s += {kHex[b >> 4], kHex[b & 15]};
    return s;
}

// The standard's examples, and lengths either side of the padding's block boundary.
TEST(Sha256, GivesTheStandardsDigests)
{
    // Padding adds at least 9 bytes, so 55 is the longest message that fits one 64-byte block,
    // while 64 bytes need a second block.
    const struct
    {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Sha256::Of(c.message)), c.digest) << c.message.size() << " bytes";
}

TEST(Sha256, GivesOneDigestHoweverTheBytesAreFed)
{
    std::string message;
    for (int i = 0; i < 1000; ++i)
        message += char(i * 7);
    // Sizes 63, 64 and 65 fall around the block size, and 999 leaves a last piece of one byte.
    for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 999u})
    {
        Sha256 hash;
        for (std::size_t at = 0; at < message.size(); at += piece)
            hash.Add(std::string_view(message).substr(at, piece));
        EXPECT_EQ(Hex(hash.Finish()), Hex(Sha256::Of(message))) << piece;
    }
}
} // namespace
