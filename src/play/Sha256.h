#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The SHA-256 digest (FIPS 180-4) of a run of bytes, fed in pieces. Used for the identity
/// of a challenge in its solution codes, so it must give the standard's digest on every
/// machine: the tests check it against the standard's examples.
class Sha256
{
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    /// Adds `bytes` to what is hashed.
    void Add(std::string_view bytes);
    /// The digest of everything added; the object may not be added to afterwards.
    Digest Finish();
    /// The digest of `bytes` in one call.
    static Digest Of(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> itsState;
    std::array<std::uint8_t, 64> itsBuffer{};
    std::size_t itsBuffered = 0;
    std::uint64_t itsLength = 0; ///< bytes added
};
