#include "shell/FigureText.h"

std::string FigureText::Count(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    // Built by appending: g++ 12 sees a false overlap in an insert into the digits.
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string FigureText::Grouped(long long n)
{
    // The magnitude as unsigned, so that the smallest long long has one too.
    const std::uint64_t magnitude = n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
    return (n < 0 ? "-" : "") + Count(magnitude);
}
