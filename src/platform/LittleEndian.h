#pragma once

#include <cstdint>

/// Numbers stored low byte first, as the picture and sound files and the mixer's play
/// parameters hold them.
struct LittleEndian
{
    /// The 16-bit number whose first byte is at `p`.
    static std::uint16_t Read16(const unsigned char* p)
    {
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    /// The 32-bit number whose first byte is at `p`.
    static std::uint32_t Read32(const unsigned char* p)
    {
        return std::uint32_t(Read16(p)) | (std::uint32_t(Read16(p + 2)) << 16);
    }
};
