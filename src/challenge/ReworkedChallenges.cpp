/*
 * Finds a challenge's file name in a table fixed at compile time and gives back the identity
 * paired with it. The table is only read, so calls depend on no earlier call.
 */
#include "challenge/ReworkedChallenges.h"

#include <array>
#include <utility>

namespace
{
// The chapters' rework gave the first three chapters new locked cells (and c1-04 and c2-08
// new pieces); c2-01 and c2-02 stayed as they were.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kEarlier = {{
    {"c1-01-mind-the-gap", "9259b6be74eb33eff0f6ebb6bfa68860"},
    {"c1-02-round-the-bend", "af11e9f3cd79eeaafd2851f09e0d3543"},
    {"c1-03-boost", "bf74a72434e9ba4973d3513aac9221d4"},
    {"c1-04-tee-time", "ab60c6623c5d7b6989a7a1119d532ca4"},
    {"c1-05-two-ways", "ffab0bc7a6c20f71298892d5022b707c"},
    {"c1-06-crossroads", "64251ae077d672712435248b91ab2c08"},
    {"c1-07-over-the-wall", "d5ea23dd9c7c8f67d7662f5c27505873"},
    {"c1-08-down-and-away", "d83dba7a03f643a2f5e59a9a773146c1"},
    {"c2-03-trampoline", "c2753a7533e9da57f33054895dc3f164"},
    {"c2-04-pulled-across", "3ab8e53ada4f71f0dba968a0e21dcefb"},
    {"c2-05-lift", "d4f6b91fa86b98c8754dc9ad7b568179"},
    {"c2-06-beam-me-up", "e2398a9d1322e35ee4e0c234751c01e3"},
    {"c2-07-spin-cycle", "0b7c3c57f63a542ec12d691d2f68b257"},
    {"c2-08-the-long-way-round", "64f611b3971288ec27b50a68552dc390"},
    {"c3-01-pinball", "151626275975e0694d339d43da41a16b"},
    {"c3-02-portals", "0e6623bc081c87906f64cb0d83d9e14c"},
    {"c3-03-orbit", "a4a3963d5bb41208457dd6dbb72c6719"},
    {"c3-04-rally", "f0c047e9d023868a1f1fa1e88e1ba1f1"},
    {"c3-05-round-trip", "4d205b7abae7377c9e4592ee64c1f06d"},
    {"c3-06-shortcut", "8a25d377d875e18eac3c470ae8e18909"},
    {"c3-07-force-field", "dbb8246560b80d0397c3a57ab152f20b"},
    {"c3-08-jackpot", "6796a49dcf88dca0d17f5c41ea41f7c6"},
}};
} // namespace

// The whole stem must match, case included: "c1-03-boost" finds its entry, while "c1-03" finds
// none.
std::string ReworkedChallenges::EarlierIdentity(std::string_view stem)
{
    // The first match wins, so names must stay unique, but their order is free. The array's size
    // is spelled out: adding a 23rd entry without raising it does not compile.
    for (const auto& [name, identity] : kEarlier)
        if (name == stem)
            return std::string(identity);
    // Names without an entry, such as those of c2-01 and c2-02, end here.
    return {};
}
