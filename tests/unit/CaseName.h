#pragma once

#include <cctype>
#include <string>

/// A parameterised test's name made from a case's description: every character that a test
/// name may not hold becomes '_'.
inline std::string CaseName(const char* what)
{
    std::string n = what;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

/// Names each case of a table after its `what`.
struct NameByWhat
{
    template <class Info> std::string operator()(const Info& info) const
    {
        return CaseName(info.param.what);
    }
};
