#pragma once

#include "challenge/Challenge.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The challenge of the day: a challenge built from a date alone, the same bytes on every
/// machine and every run. Candidates are drawn one after another from a generator seeded by
/// the date: a track of troughs from a start tile across and down into the finish (its
/// lengths, launch power, crosses and booster drawn), some of its tiles taken out as the
/// pieces and a few empty cells beside the track left free. Each candidate's track is rolled
/// first; one that finishes is solved exactly (Solver) with the three-star target at its best
/// score, and the first whose difficulty lies in the day's band is kept, with the solver's
/// best placement as its solution. Monday's band is the easiest, Sunday's the hardest.
///
/// Difficulty is counted in bits: log2 of all placements over the three-star placements (a
/// challenge where one placement in 64 earns three stars is 6 bits).
class DailyChallenge
{
public:
    /// A civil date.
    struct Date
    {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    /// What the build found.
    struct Report
    {
        int candidates = 0; ///< candidates drawn, the kept one included
        double bits = 0;    ///< the kept challenge's difficulty
        double lowBits = 0; ///< the day's band
        double highBits = 0;
        std::uint64_t placements = 0;
        std::uint64_t threeStarPlacements = 0;
    };
    /// How far a build has got: told when a candidate is drawn, as its solve goes and when
    /// the kept one's solution is proved.
    struct Progress
    {
        int candidate = 0;                ///< the candidate being tried, from 1
        std::uint64_t placementsDone = 0; ///< its placements counted so far, of
        std::uint64_t placements = 0;     ///< all of them (0 until its solve begins)
        bool proving = false;             ///< the kept challenge's solution is being proved
    };
    /// Candidates drawn before the build gives up.
    static constexpr int kMaxCandidates = 400;

    /// Reads "YYYY-MM-DD" (a real date of the years 2000 to 2999); false with the reason.
    static bool ParseDate(std::string_view text, Date& date, std::string& whyNot);
    /// "YYYY-MM-DD".
    static std::string DateText(const Date& date);
    /// 0 Monday to 6 Sunday.
    static int Weekday(const Date& date);
    /// The band of difficulty, in bits, of the day `weekday` (0 Monday).
    static void Band(int weekday, double& low, double& high);

    /// Builds the challenge of `date` into `out` with `threads` threads for the solver (the
    /// result does not depend on them). False with the reason when no candidate fits (never
    /// for the dates tested), or when `stop` (may be null) is set: the build then ends soon.
    /// `progress` (may be empty) is called on the building thread.
    static bool Build(const Date& date, int threads, Challenge& out, std::string& whyNot,
                      Report* report = nullptr, const std::atomic<bool>* stop = nullptr,
                      const std::function<void(const Progress&)>& progress = {});
};
