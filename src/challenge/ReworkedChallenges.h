#pragma once

#include <string>
#include <string_view>

/// The shipped challenges that were reworked after players had earned stars on them (their
/// locked cells or pieces changed, so their identity did): the identity each had before.
/// Progress kept under the earlier identity is taken into the challenge's own, so a reworked
/// challenge keeps the stars its player earned.
class ReworkedChallenges
{
public:
    /// The identity (ShareCode::IdentityText) that the shipped challenge of file name `stem`
    /// had before it was reworked; empty when it was never reworked.
    static std::string EarlierIdentity(std::string_view stem);
};
