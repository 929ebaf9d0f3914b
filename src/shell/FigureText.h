#pragma once

#include <cstdint>
#include <string>

/// Figures as the challenge windows write them for the player.
class FigureText
{
public:
    /// `n` with a comma between each three digits: 1,330 and -12,000.
    static std::string Grouped(long long n);
    /// A count, grouped as Grouped does.
    static std::string Count(std::uint64_t n);
};
