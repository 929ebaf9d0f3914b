/*
 * Checks the solver against a brute force that makes every placement with the player's own clicks
 * and proves each resulting arena by itself. Challenges come from the shipped ones, or are cut
 * down from them to a few free cells so that the brute force stays feasible. For each case the
 * solver's answer and the brute force's counts are worked out apart and compared figure by figure,
 * and the solver's best arena must be among those the brute force made. A last test checks that
 * the number of threads does not change the answer and that a budget of runs cuts it short.
 */
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/Solver.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Challenge Shipped(const std::string& name)
{
    Challenge c;
    std::string why;
    // A non-fatal check, because ASSERT cannot be used in a function that returns a value. After a
    // failure the challenge is returned as far as it was read.
    EXPECT_TRUE(Challenge::Read(ReadFile(QUORVIN_SOURCE_DIR "/challenges/" + name), c, why))
        << name << ": " << why;
    return c;
}

/// What the brute force and the solver both answer.
struct Counts
{
    std::uint64_t placements = 0;
    std::uint64_t stars[4] = {0, 0, 0, 0};
    // How many placements end with each score.
    std::map<long long, std::uint64_t> scores;
    long long bestScore = 0;
    // Below any real star count, so the first result always becomes the best.
    int bestStars = -1;
    int bestPieces = 0;
    // Here and in the tick counts, -1 means that no placement qualified, which the solver must
    // report in the same way.
    int fewestThree = -1;
    std::uint64_t three = 0;
    long fewestTicks = -1;
    long fewestTicksThree = -1;
};

/// Every placement the player can make, made with the game's own clicks: each free cell empty
/// or holding a piece turned 0 to 3 times, each kind up to its count, the wormholes placed in
/// every order. Each distinct arena file is proved on its own.
struct BruteForce
{
    // A reference, so the challenge must outlive this object.
    const Challenge& challenge;
    // Column by column; a choice refers to a cell by its index in this list.
    std::vector<std::pair<int, int>> freeCells;
    std::vector<ChallengeSession::Stock> stocks;
    // Being a set, it counts an arena once however it was reached, for example when two orders of
    // placing give the same text. Its size is the number of placements the solver must agree with.
    std::set<std::string> files;

    explicit BruteForce(const Challenge& c) : challenge(c)
    {
        // Started only to ask which cells are free and which pieces are given; the placements are
        // made in sessions of their own.
        PlaySession session;
        std::string why;
        EXPECT_TRUE(session.StartChallenge(c, "brute", why)) << why;
        int w = 0;
        int h = 0;
        Challenge::ArenaSize(c.arena, w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (session.CurrentChallenge()->IsFree(x, y))
                    freeCells.emplace_back(x, y);
        stocks = session.CurrentChallenge()->Stocks();
    }

    static int TypeOf(const std::string& record) { return std::atoi(record.c_str()); }

    /// Per free cell: −1 empty, else stock × 4 + turns.
    void Make(const std::vector<int>& choice)
    {
        // Splits the filled cells by kind, since only the wormholes are placed in more than one
        // order. A choice of 6 is stock 6 / 4 = 1, turned 6 % 4 = 2 times.
        std::vector<int> wormholes;
        std::vector<int> others;
        for (std::size_t f = 0; f < choice.size(); ++f)
            if (choice[f] >= 0)
                (TypeOf(stocks[std::size_t(choice[f] / 4)].record) == kWormHoleTile ? wormholes
                                                                                    : others)
                    .push_back(int(f));
        // next_permutation goes through every order only when it starts from the sorted one. With
        // no wormholes it returns false at once, so the loop makes the arena exactly once.
        std::sort(wormholes.begin(), wormholes.end());
        do
        {
            // A new session for each order, as the pieces of the last one would still be lying
            // there.
            PlaySession session;
            std::string why;
            ASSERT_TRUE(session.StartChallenge(challenge, "brute", why)) << why;
            auto place = [&](int f)
            {
                const auto [x, y] = freeCells[std::size_t(f)];
                const int c = choice[std::size_t(f)];
                // The first click puts the chosen piece down and each further click on the same
                // cell turns it once, so a piece turned 3 times takes four clicks.
                session.ChooseKind(TypeOf(stocks[std::size_t(c / 4)].record));
                ASSERT_TRUE(session.PlacePiece(x, y, why)) << why;
                for (int t = 0; t < c % 4; ++t)
                    ASSERT_TRUE(session.PlacePiece(x, y, why)) << why;
            };
            for (int f : others)
                place(f);
            for (int f : wormholes)
                place(f);
            files.insert(session.Text());
        } while (std::next_permutation(wormholes.begin(), wormholes.end()));
    }

    // Settles cell f and recurses to the next: first empty, then each kind still in stock at each
    // of its four turns. Two cells and a single piece give 1 + 4 + 4 = 9 choices. Both vectors are
    // shared by the whole recursion, so each call must leave `left` as it found it.
    void Enumerate(std::vector<int>& choice, std::vector<int>& left, std::size_t f)
    {
        if (f == freeCells.size())
        {
            Make(choice);
            return;
        }
        choice[f] = -1;
        Enumerate(choice, left, f + 1);
        for (std::size_t s = 0; s < stocks.size(); ++s)
        {
            if (left[s] == 0)
                continue;
            // Taken from the stock for everything below this cell and given back after the four
            // turns, so a kind is never used more often than it is given.
            --left[s];
            for (int t = 0; t < 4; ++t)
            {
                choice[f] = int(s) * 4 + t;
                Enumerate(choice, left, f + 1);
            }
            ++left[s];
        }
        choice[f] = -1;
    }

    Counts Run()
    {
        std::vector<int> choice(freeCells.size(), -1);
        std::vector<int> left;
        for (const auto& s : stocks)
            left.push_back(s.given);
        Enumerate(choice, left, 0);
        // Gives the threads access by index. The pointers stay valid because the set is not
        // changed again.
        std::vector<const std::string*> list;
        for (const std::string& f : files)
            list.push_back(&f);
        std::vector<ChallengeResult> results(list.size());
        std::vector<int> pieces(list.size(), 0);
        // Hands each index to exactly one thread. A thread writes only to results[i] and
        // pieces[i], in vectors already at full size, so no lock is needed.
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < 8; ++t)
            pool.emplace_back(
                [&]
                {
                    for (std::size_t i; (i = next++) < list.size();)
                    {
                        std::string why;
                        EXPECT_TRUE(PlaySession::Prove(challenge, *list[i], results[i], why))
                            << why;
                        PlaySession s;
                        EXPECT_TRUE(s.Load(*list[i], why));
                        // Looks only at the free cells, so the challenge's own tiles are not
                        // counted as placed pieces.
                        for (const auto& [x, y] : freeCells)
                            pieces[i] += TypeOf(s.CellRecord(x, y)) != kEmptyTile ? 1 : 0;
                    }
                });
        // The results may be read only after every thread has been joined.
        for (std::thread& t : pool)
            t.join();
        Counts c;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const ChallengeResult& r = results[i];
            ++c.placements;
            ++c.stars[r.stars];
            ++c.scores[r.score];
            // A negative value means none yet, so the first run is always taken.
            auto fewer = [](long& fewest, long ticks)
            {
                if (fewest < 0 || ticks < fewest)
                    fewest = ticks;
            };
            // A run that never finished is left out, as its ticks say nothing about how fast the
            // challenge can be done.
            if (r.finished)
                fewer(c.fewestTicks, r.ticks);
            if (r.stars == 3)
            {
                fewer(c.fewestTicksThree, r.ticks);
                ++c.three;
                if (c.fewestThree < 0 || pieces[i] < c.fewestThree)
                    c.fewestThree = pieces[i];
            }
            // More stars win, then the higher score, then fewer pieces: three stars with 500
            // points beat two stars with 900, and at equal stars and score 3 pieces beat 4.
            if (r.stars > c.bestStars || (r.stars == c.bestStars && r.score > c.bestScore) ||
                (r.stars == c.bestStars && r.score == c.bestScore && pieces[i] < c.bestPieces))
            {
                c.bestStars = r.stars;
                c.bestScore = r.score;
                c.bestPieces = pieces[i];
            }
        }
        return c;
    }
};

/// A shipped challenge's arena with other pieces and only the `n` free cells nearest the cells
/// its solution fills left free: small enough for the brute force.
Challenge Made(const std::string& name, std::vector<ChallengePiece> pieces, int n)
{
    Challenge c = Shipped(name);
    PlaySession arena;
    PlaySession solved;
    std::string why;
    EXPECT_TRUE(arena.StartChallenge(c, "made", why)) << why;
    EXPECT_TRUE(solved.Load(c.solution, why)) << why;
    int w = 0;
    int h = 0;
    Challenge::ArenaSize(c.arena, w, h);
    // The cells where the solution differs from the bare arena, that is, those it fills.
    std::vector<std::pair<int, int>> targets;
    std::vector<std::pair<int, int>> free;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
        {
            if (arena.CellRecord(x, y) != solved.CellRecord(x, y))
                targets.emplace_back(x, y);
            if (arena.CurrentChallenge()->IsFree(x, y))
                free.emplace_back(x, y);
        }
    auto distance = [&](const std::pair<int, int>& cell)
    {
        // Distance in king's moves to the nearest target: from (2, 3) to (4, 4) it is 2. The start
        // value is larger than any distance on a grid.
        int d = 1 << 20;
        for (const auto& t : targets)
            d = std::min(
                d, std::max(std::abs(t.first - cell.first), std::abs(t.second - cell.second)));
        return d;
    };
    // The sort is stable, so cells equally far away keep their column order and the same n stay
    // free on every run and platform.
    std::stable_sort(free.begin(), free.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    // Locks every free cell after the first n; when there are no more than n, nothing is locked.
    for (std::size_t i = std::size_t(n); i < free.size(); ++i)
        c.locked.push_back(free[i]);
    c.pieces = std::move(pieces);
    return c;
}

struct Case
{
    const char* name;
    Challenge challenge;
    /// Some placements leave the ball at rest and some send it round a loop for ever.
    bool restsAndLoops = false;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const char* f : {"c1-01-mind-the-gap.qvc", "c1-02-round-the-bend.qvc", "c1-03-boost.qvc",
                          "c1-04-tee-time.qvc", "c1-05-two-ways.qvc", "c1-06-crossroads.qvc",
                          "c1-07-over-the-wall.qvc", "c1-08-down-and-away.qvc"})
        cases.push_back({f, Shipped(f)});
    // Small shipped challenges of every other kind of piece: a bumper, a pushing and a
    // pulling gravity tile, a wormhole, and a cross that turns itself after each pass (its
    // orientation is part of the state a repeat must match).
    for (const char* f : {"c2-03-trampoline.qvc", "c2-05-lift.qvc", "c2-06-beam-me-up.qvc",
                          "c2-07-spin-cycle.qvc", "c3-03-orbit.qvc", "c3-07-force-field.qvc"})
        cases.push_back({f, Shipped(f)});
    // Gravity that pulls from afar beside a trough piece.
    cases.push_back({"gravity and straight",
                     Made("c2-04-pulled-across.qvc", {{"8 0 0 8 40000", 1}, {"5 0 0 0", 1}}, 6),
                     true});
    // Two wormholes placed in either order, and a straight.
    cases.push_back({"wormholes and straight",
                     Made("c2-06-beam-me-up.qvc", {{"12 0 0 0", 2}, {"5 0 0 0", 1}}, 5), true});
    // A pushing gravity tile, a bumper and a wormhole: three kinds.
    cases.push_back(
        {"push, bumper and wormhole",
         Made("c2-05-lift.qvc", {{"8 0 0 -50 60000", 1}, {"11 0 0 200", 1}, {"12 0 0 0", 1}}, 5),
         true});
    return cases;
}

class SolverExactTest : public testing::TestWithParam<std::size_t>
{
};

TEST_P(SolverExactTest, CountsAgreeWithProvingEveryPlacement)
{
    // Built once, by the first case to run in the process, and shared by the rest. The parameter
    // is only an index, so the trace below gives failures the challenge's name.
    static const std::vector<Case> cases = Cases();
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    Solver solver;
    std::string why;
    ASSERT_TRUE(solver.Prepare(c.challenge, why)) << why;
    Solver::Options options;
    options.threads = 4;
    const SolverAnswer a = solver.Solve(options);

    BruteForce brute(c.challenge);
    const Counts b = brute.Run();
    EXPECT_FALSE(a.partial);
    EXPECT_EQ(a.placements, b.placements);
    // The size the solver gives for the whole space must match too, not just the number it went
    // through.
    EXPECT_EQ(solver.SpaceSize(), b.placements);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(a.stars[k], b.stars[k]) << k << " stars";
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.bestScore, b.bestScore);
    EXPECT_EQ(a.bestStars, b.bestStars);
    EXPECT_EQ(a.bestPieces, b.bestPieces);
    EXPECT_EQ(a.fewestPiecesThreeStars, b.fewestThree);
    EXPECT_EQ(a.threeStarPlacements, b.three);
    EXPECT_EQ(a.fewestTicks, b.fewestTicks);
    EXPECT_EQ(a.fewestTicksThreeStars, b.fewestTicksThree);
    // The runs stopped where their state came back were counted as the brute force rolls
    // them to the tick limit: the made challenges have placements of both kinds.
    if (c.restsAndLoops)
    {
        EXPECT_GT(a.restingRuns, 0u);
        EXPECT_GT(a.loopingRuns, 0u);
    }
    // The best placement is one of the player's, byte for byte, and proves its score.
    EXPECT_EQ(brute.files.count(a.bestArena), 1u);
    // The best arena is rolled again outside the solver, so the score and stars it claims must
    // come from the play itself.
    ChallengeResult proved;
    ASSERT_TRUE(PlaySession::Prove(c.challenge, a.bestArena, proved, why)) << why;
    EXPECT_EQ(proved.score, a.bestScore);
    EXPECT_EQ(proved.stars, a.bestStars);
}

// One index for each entry of Cases(): 8 + 6 + 3 = 17. A case added there is run only when this
// bound is raised with it, and a bound beyond the list would index past its end.
INSTANTIATE_TEST_SUITE_P(Challenges, SolverExactTest, testing::Range<std::size_t>(0, 17));

TEST(SolverTest, OneThreadOrManyGiveOneAnswerAndARunBudgetGivesAPartialOne)
{
    const Challenge c = Shipped("c1-08-down-and-away.qvc");
    // Each call prepares a new solver, so no answer can lean on work done for an earlier one. A
    // maxRuns of 0 sets no budget.
    auto solve = [&](int threads, std::uint64_t maxRuns)
    {
        Solver solver;
        std::string why;
        EXPECT_TRUE(solver.Prepare(c, why)) << why;
        Solver::Options o;
        o.threads = threads;
        o.maxRuns = maxRuns;
        return solver.Solve(o);
    };
    const SolverAnswer one = solve(1, 0);
    const SolverAnswer many = solve(8, 0);
    EXPECT_EQ(one.placements, many.placements);
    EXPECT_EQ(one.scores, many.scores);
    EXPECT_EQ(one.bestArena, many.bestArena);
    // Even the number of runs must match: sharing the work among threads may not repeat or skip
    // any of it.
    EXPECT_EQ(one.runs, many.runs);
    const SolverAnswer part = solve(2, 20);
    EXPECT_TRUE(part.partial);
    EXPECT_LT(part.placements, one.placements);
    // The budget is 20 runs, and each of the two threads may go one over it, hence 22.
    EXPECT_LE(part.runs, 22u);
}
} // namespace
