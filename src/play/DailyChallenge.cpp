/*
 * Turns a date into a seeded stream of numbers and draws candidate tracks from it until one passes
 * every test. A candidate is a grid of cell records, written out as arena text to be rolled; it
 * then becomes a Challenge, which goes through the solver, the day's band and a final proof. A
 * failed test moves on to the next candidate, which continues the same stream. Adding, removing or
 * reordering a draw therefore changes the challenges that dates give, and no draw may depend on
 * timing or on the thread count.
 */
#include "play/DailyChallenge.h"

#include "challenge/ArenaCells.h"
#include "challenge/ChallengeCheck.h"
#include "play/PlaySession.h"
#include "play/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
/// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Draw
{
public:
    explicit Draw(std::uint64_t seed) : itsState(seed) {}
    std::uint64_t Next()
    {
        // The state moves on by a constant and the mixing works on a copy. The arithmetic has to
        // stay unsigned and 64 bits wide, since it relies on wrapping.
        std::uint64_t z = (itsState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// A whole number from `low` to `high`, both included.
    int Between(int low, int high) { return low + int(Next() % std::uint64_t(high - low + 1)); }
    bool OneIn(int n) { return Next() % std::uint64_t(n) == 0; }

private:
    std::uint64_t itsState;
};

/// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d)
{
    // January and February count as months of the year before, so that a leap day comes last in
    // its year. For 1970-01-01 this gives year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

const char* const kEmpty = "2 0 0";
const char* const kBlock = "3 0 0";

/// A candidate's arena, column by column, and the cells of its track.
struct Track
{
    int width = 0;
    int height = 0;
    std::vector<std::string> cells;
    /// The track's tiles a player could place, in the ball's order.
    std::vector<std::pair<int, int>> pieces;

    std::string& At(int x, int y) { return cells[std::size_t(x) * std::size_t(height) + y]; }
    std::string Text() const
    {
        std::string s =
            "19970705\r\n" + std::to_string(width) + " " + std::to_string(height) + "\r\n";
        // Each cell brings its line break in front of it. Since the size line has already ended,
        // the first of these makes the blank line before the cells.
        for (const std::string& c : cells)
            s += "\r\n " + c;
        s += "\r\n1";
        return s;
    }
};

/// A track from the start tile along a row, round an elbow down a column, round another
/// elbow back along a lower row and through a cross down into the finish.
Track DrawTrack(Draw& draw)
{
    Track t;
    t.width = draw.Between(10, 13);
    t.height = draw.Between(8, 11);
    t.cells.assign(std::size_t(t.width) * std::size_t(t.height), kEmpty);
    for (int x = 0; x < t.width; ++x)
        t.At(x, 0) = t.At(x, t.height - 1) = kBlock;
    for (int y = 0; y < t.height; ++y)
        t.At(0, y) = t.At(t.width - 1, y) = kBlock;
    const int ys = draw.Between(1, 2);
    const int xe = draw.Between(5, t.width - 3);
    // The ranges depend on each other and must never be empty, as Between would then divide by
    // zero or leave its bounds. In the lowest arena, 8 high, ys = 2 leaves yb just the value 5.
    // The upper limit keeps the finish at yb + 1 inside the border row.
    const int yb = draw.Between(ys + 3, t.height - 3);
    const int xf = draw.Between(2, xe - 1);
    static const int kPowers[] = {400, 450, 500, 550, 600, 650, 700, 800};
    t.At(1, ys) = "6 1 0 " + std::to_string(kPowers[draw.Between(0, 7)]);
    // The loop starts at 2, so -1 matches no column and the row gets no booster.
    const int boosted = draw.OneIn(2) ? draw.Between(2, xe - 1) : -1;
    for (int x = 2; x < xe; ++x)
    {
        t.At(x, ys) = x == boosted    ? "5 1 0 " + std::to_string(100 * draw.Between(1, 3))
                      : draw.OneIn(5) ? "10 0 0"
                                      : "5 1 0 0";
        t.pieces.emplace_back(x, ys);
    }
    t.At(xe, ys) = "4 3 0";
    t.pieces.emplace_back(xe, ys);
    for (int y = ys + 1; y < yb; ++y)
    {
        t.At(xe, y) = draw.OneIn(4) ? "10 0 0" : "5 0 0 0";
        t.pieces.emplace_back(xe, y);
    }
    t.At(xe, yb) = "4 0 0";
    t.pieces.emplace_back(xe, yb);
    // When xf is xe - 1 this places nothing and the elbow leads straight into the cross.
    for (int x = xe - 1; x > xf; --x)
    {
        t.At(x, yb) = "5 1 0 0";
        t.pieces.emplace_back(x, yb);
    }
    t.At(xf, yb) = "10 0 0";
    t.pieces.emplace_back(xf, yb);
    // Neither the finish nor the start tile is entered in pieces, so Build cannot take them out of
    // the track.
    t.At(xf, yb + 1) = "7 0 0";
    if (xf > 1)
        t.At(xf - 1, yb) = kBlock;
    return t;
}

/// Rolls an arena file; false when it is refused.
bool RollArena(const std::string& arena, long tickLimit, ChallengeResult& result)
{
    PlaySession session;
    std::string why;
    if (!session.Load(arena, why))
        return false;
    result = session.Roll(tickLimit);
    return true;
}

/// The record with its orientation word set to 0: how a piece is given.
std::string Unturned(const std::string& record)
{
    std::string r = record;
    const std::size_t a = r.find(' ');
    // "5 1 0 300" becomes "5 0 0 300". Just one character is replaced, which fits the one-digit
    // orientations DrawTrack writes.
    if (a != std::string::npos && a + 1 < r.size())
        r[a + 1] = '0';
    return r;
}

const char* const kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
} // namespace

bool DailyChallenge::ParseDate(std::string_view text, Date& date, std::string& whyNot)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    const std::string s(text);
    // The %c catches trailing text by raising the count to 4. sscanf alone would also accept
    // blanks and plus signs, hence the test of each character. A minus sign can still pass, as in
    // "2024--1-05", but its month of -1 fails the range check below.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' ||
        std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
    {
        whyNot = "\"" + s.substr(0, 40) + "\" is not a date written YYYY-MM-DD";
        return false;
    }
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it is used as an index into kDays, so the order of these
    // conditions matters.
    if (y < 2000 || y > 2999 || m < 1 || m > 12 || d < 1 ||
        d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
    {
        whyNot = s + " is not a day of the years 2000 to 2999";
        return false;
    }
    date = {y, m, d};
    return true;
}

std::string DailyChallenge::DateText(const Date& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

int DailyChallenge::Weekday(const Date& date)
{
    // 1970-01-01 was a Thursday.
    const long days = DaysFromCivil(date.year, date.month, date.day);
    // Day 0 gives 3, Thursday when Monday is 0. The added 7 is for dates before 1970, whose
    // remainder is negative: day -1 gives (-1 + 7 + 3) % 7 = 2, a Wednesday.
    return int(((days % 7) + 7 + 3) % 7);
}

void DailyChallenge::Band(int weekday, double& low, double& high)
{
    static const double kLow[] = {3, 4, 5, 6, 7, 8, 9};
    static const double kHigh[] = {7, 8, 9, 10, 11, 13, 15};
    const int w = std::clamp(weekday, 0, 6);
    low = kLow[w];
    high = kHigh[w];
}

bool DailyChallenge::Build(const Date& date, int threads, Challenge& out, std::string& whyNot,
                           Report* report, const std::atomic<bool>* stop,
                           const std::function<void(const Progress&)>& progress)
{
    Progress now;
    auto tell = [&]
    {
        if (progress)
            progress(now);
    };
    const int weekday = Weekday(date);
    double low = 0;
    double high = 0;
    Band(weekday, low, high);
    // The multiplier is odd and the product wraps at 64 bits, so two different dates never share a
    // seed.
    Draw draw(std::uint64_t(DaysFromCivil(date.year, date.month, date.day)) *
                  0x2545F4914F6CDD1DULL +
              0x5151);
    for (int candidate = 1; candidate <= kMaxCandidates; ++candidate)
    {
        if (stop && stop->load())
        {
            whyNot = "The challenge of the day was not finished: it was stopped.";
            return false;
        }
        now = Progress();
        now.candidate = candidate;
        tell();
        Track track = DrawTrack(draw);
        // Monday takes out 2 or 3 pieces and frees up to 1 extra cell; Sunday takes 4 to 6 and
        // frees up to 4. Both numbers are drawn before the first test, so a rejected candidate
        // uses them up as well.
        const int pieceCount = draw.Between(2 + weekday / 3, 3 + weekday / 2);
        const int freeCount = draw.Between(0, 1 + weekday / 2);
        const std::string full = track.Text();
        ChallengeResult whole;
        if (!RollArena(full, ChallengeCheck::kDefaultTickLimit, whole) || !whole.finished ||
            whole.score <= 0)
            continue;
        // Leaves room for slower solutions than the drawn one: a run of 200 ticks gives a limit of
        // 430. The trial rolls below use the same limit.
        const long tickLimit = 2 * whole.ticks + 30;
        // The tiles without which the run scores less or never finishes: only those are
        // taken, so that no piece is there for show.
        std::vector<std::pair<int, int>> needed;
        // Each tile is removed on its own from a fresh copy of the track, so a tile counts as
        // needed with all the others in place.
        for (auto [x, y] : track.pieces)
        {
            Track without = track;
            without.At(x, y) = kEmpty;
            ChallengeResult r;
            if (RollArena(without.Text(), tickLimit, r) && (!r.finished || r.score < whole.score))
                needed.emplace_back(x, y);
        }
        if (int(needed.size()) < pieceCount)
            continue;
        std::vector<std::pair<int, int>> take;
        std::vector<std::pair<int, int>> pool = needed;
        // A drawn tile leaves the pool, so none is taken twice; the size test above keeps the pool
        // from running empty.
        for (int i = 0; i < pieceCount; ++i)
        {
            const int at = draw.Between(0, int(pool.size()) - 1);
            take.push_back(pool[std::size_t(at)]);
            pool.erase(pool.begin() + at);
        }
        // Sorted by column, then row, so the order in which the pieces are listed follows the
        // track and not the order of the draws.
        std::sort(take.begin(), take.end());
        std::set<int> kinds;
        for (auto [x, y] : take)
            kinds.insert(std::atoi(track.At(x, y).c_str()));
        // Pieces of a single tile type would leave no choice of what goes where.
        if (kinds.size() < 2)
            continue;
        // Free cells beside the track, as decoys.
        std::vector<std::pair<int, int>> beside;
        for (int x = 1; x + 1 < track.width; ++x)
            for (int y = 1; y + 1 < track.height; ++y)
            {
                if (track.At(x, y) != kEmpty)
                    continue;
                // Near means within one cell of a track piece, diagonals included.
                bool near = false;
                for (auto [px, py] : track.pieces)
                    near = near || (std::abs(px - x) <= 1 && std::abs(py - y) <= 1);
                if (near)
                    beside.emplace_back(x, y);
            }
        // The cells of the removed tiles must be free, or the player could not put the pieces
        // back.
        std::set<std::pair<int, int>> free(take.begin(), take.end());
        for (int i = 0; i < freeCount && !beside.empty(); ++i)
        {
            const int at = draw.Between(0, int(beside.size()) - 1);
            free.insert(beside[std::size_t(at)]);
            beside.erase(beside.begin() + at);
        }

        Challenge c;
        c.title = "Challenge of the day, " + std::string(kWeekdays[weekday]) + " " + DateText(date);
        c.chapter = 1;
        c.chapterTitle = "Challenge of the day";
        c.tickLimit = tickLimit;
        std::map<std::string, int> given;
        std::vector<std::string> order;
        Track arena = track;
        for (auto [x, y] : take)
        {
            const std::string piece = Unturned(track.At(x, y));
            // The count before the increment is 0 just once for each piece, so order lists it at
            // its first appearance; the map alone would sort by text.
            if (given[piece]++ == 0)
                order.push_back(piece);
            arena.At(x, y) = kEmpty;
        }
        for (const std::string& p : order)
            c.pieces.push_back({p, given[p]});
        // Runs after the pieces are taken out of arena, so their cells are empty here and stay
        // unlocked through the free set.
        for (int x = 0; x < arena.width; ++x)
            for (int y = 0; y < arena.height; ++y)
                if (arena.At(x, y) == kEmpty && !free.count({x, y}))
                    c.locked.emplace_back(x, y);
        c.arena = arena.Text();
        // Provisional targets, there for the solver; both are replaced once the best score is
        // known.
        c.twoStarScore = 1;
        c.threeStarScore = whole.score;
        c.lesson = "The track is broken in " + std::to_string(pieceCount) +
                   " places: mend it with the pieces and roll the ball into the finish, "
                   "within " +
                   std::to_string(tickLimit) + " ticks.";

        Solver solver;
        std::string why;
        if (!solver.Prepare(c, why))
            continue;
        Solver::Options options;
        options.threads = std::max(threads, 1);
        options.maxRuns = 100000;
        options.stop = stop;
        now.placements = solver.SpaceSize();
        tell();
        options.progress = [&](const SolverProgress& p)
        {
            now.placementsDone = p.placementsDone;
            tell();
        };
        const SolverAnswer answer = solver.Solve(options);
        now.placementsDone = answer.placements;
        tell();
        // The difficulty is a ratio of counts, so a partial answer is no use here. After a stop
        // the loop's next turn returns with the reason.
        if (answer.partial || !answer.hasBest || answer.bestScore <= 0 || answer.placements == 0)
            continue;
        // Three stars for the best score the solver finds: its placements are the ones
        // counted; every placement scoring that much finished.
        const auto best = answer.scores.find(answer.bestScore);
        const std::uint64_t three = best == answer.scores.end() ? 0 : best->second;
        if (three == 0)
            continue;
        // 1024 placements with 4 at the best score are 8 bits. The upper end is excluded, so
        // Tuesday's band of 4 to 8 refuses this and Wednesday's 5 to 9 takes it. The test above
        // keeps the divisor from being 0.
        const double bits = std::log2(double(answer.placements) / double(three));
        if (bits < low || bits >= high)
            continue;
        c.threeStarScore = answer.bestScore;
        // Six tenths of the best score, rounded down to a multiple of 5 but at least 1: 130 gives
        // 78, then 75, while 7 gives 4, then 0, and so 1.
        c.twoStarScore = std::max(1LL, answer.bestScore * 6 / 10 / 5 * 5);
        c.solution = answer.bestArena;
        ChallengeResult proof;
        now.proving = true;
        tell();
        // Needs the final star scores and solution in c, since the solution must earn three stars
        // against these targets.
        if (!PlaySession::Prove(c, c.solution, proof, why) || proof.stars != 3)
            continue;
        c.hints = ChallengeHints::For(c);
        // The caller's challenge and report are written only here, after the last test, so a
        // failed build leaves them as they were. c is moved from and must not be read afterwards.
        out = std::move(c);
        if (report)
        {
            report->candidates = candidate;
            report->bits = bits;
            report->lowBits = low;
            report->highBits = high;
            report->placements = answer.placements;
            report->threeStarPlacements = three;
        }
        return true;
    }
    whyNot = "No challenge of the day could be made for " + DateText(date) + " in " +
             std::to_string(kMaxCandidates) + " tries.";
    return false;
}
