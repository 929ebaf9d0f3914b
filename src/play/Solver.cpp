#include "play/Solver.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/ChallengeCheck.h"
#include "platform/Assert.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/RunRepeatWatch.h"
#include "tiles/ChannelBlockTile.h"
#include "tiles/GravityTile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TroughTile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
using Count = unsigned __int128;

/// The size of a cache line: what one thread writes often is kept apart from what others read
/// or write by this much.
constexpr std::size_t kCacheLine = 64;
/// Cells within this many columns and rows of the ball's tile are the ones an update can
/// look at: the ball moves less than a tile an update, and a tile asks only its neighbours.
constexpr int kNear = 2;
/// A run whose state comes back after at most this many updates has a ball lying still (1)
/// or rocking in place (2); a longer cycle is a loop.
constexpr long kRestPeriod = 2;
/// Offset units added to a gravity piece's reach before a ball counts as out of it.
constexpr double kReachMargin = 30000.0;

std::string DecimalText(Count n)
{
    if (n == 0)
        return "0";
    std::string s;
    while (n > 0)
    {
        s += char('0' + int(n % 10));
        n /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

/// A kind of piece the player is given.
struct Kind
{
    TileRecord base;
    int count = 0;
    bool wormhole = false;
    bool gravity = false;
    /// Whether the piece's orientation changes how it plays. Only the troughs and the
    /// channel blocks turn the ball into their frame; every other kind acts alike however it
    /// is turned, so its four orientations are four placements of one run.
    bool turnsMatter = true;
    double reach = 0;
    /// The piece's record in each orientation (a wormhole's without its sequence number),
    /// as text and as read.
    std::string records[4];
    TileRecord tiles[4];
};

/// A set of placements: the free cells decided so far, the others undecided.
struct Node
{
    /// Per free cell: −1 undecided, 0 empty, 1 + kind × 4 + orientation.
    std::vector<std::int16_t> choice;
    /// The free cells holding wormholes, in the order of the sequence.
    std::vector<int> wormholes;
    /// Pieces left of each kind that undecided cells may still take (0 for wormholes).
    std::vector<int> left;
    /// Placements the node stands for besides its fillings: a piece whose orientation does
    /// not matter is rolled turned 0 and stands for its four orientations.
    std::uint64_t ways = 1;
};

/// What a thread's session holds: the wormholes of the arena it loaded and what each free
/// cell holds now (0 empty, else as Node::choice).
struct Loaded
{
    bool valid = false;
    std::vector<int> wormholes;
    std::vector<std::int16_t> cells;
};

struct Ranking
{
    int stars;
    long long score;
    int pieces;
};

/// Whether a placement ranked `a` with arena `aText` beats one ranked `b`: more stars, a
/// higher score, fewer pieces, and among equals the arena text that sorts first, so that
/// the answer does not depend on the threads' timing.
bool Beats(const Ranking& a, const std::string& aText, const Ranking& b, const std::string& bText)
{
    if (a.stars != b.stars)
        return a.stars > b.stars;
    if (a.score != b.score)
        return a.score > b.score;
    if (a.pieces != b.pieces)
        return a.pieces < b.pieces;
    return aText < bText;
}
} // namespace

struct Solver::Impl
{
    Challenge challenge;
    long tickLimit = ChallengeCheck::kDefaultTickLimit;
    int width = 0;
    int height = 0;
    std::string head;
    std::vector<std::string> cells;
    std::string tail;
    std::vector<std::pair<int, int>> freeCells;
    /// The record of each free cell as the challenge leaves it (empty).
    std::vector<TileRecord> freeRecords;
    /// Per grid cell (column by column): the free cells within kNear of it.
    std::vector<std::vector<int>> near;
    /// Per grid cell: whether a wormhole of the arena's own lies within kNear of it.
    std::vector<bool> nearFixedWormhole;
    std::vector<std::pair<int, int>> fixedWormholes;
    int fixedWormholeCount = 0;
    std::vector<Kind> kinds;
    Count total = 0;
    bool tooLarge = false;

    // Solving. What the threads write around every run is kept off the cache lines of what
    // the runs only read (the kinds, the lists of cells above): a write there would take the
    // line from every other thread's next read. (The alignment makes the whole a number of lines,
    // so that nothing after it shares the last.)
    alignas(kCacheLine) std::mutex mutex;
    std::condition_variable wake;
    std::vector<Node> work;
    int busy = 0;
    bool finished = false;
    std::atomic<bool> stopping{false};
    alignas(kCacheLine) std::atomic<std::uint64_t> runs{0};
    std::atomic<std::uint64_t> done{0};

    /// Ways to fill `m` cells with pieces of the non-wormhole kinds, at most `left[k]` of
    /// kind k, each turned four ways, the other cells empty.
    Count Fillings(const std::vector<int>& left, std::size_t from, int m) const
    {
        while (from < kinds.size() && (kinds[from].wormhole || left[from] == 0))
            ++from;
        if (from >= kinds.size() || m == 0)
            return 1;
        Count sum = 0;
        Count ways = 1; // C(m, a) × 4^a
        for (int a = 0; a <= std::min(left[from], m); ++a)
        {
            sum += ways * Fillings(left, from + 1, m - a);
            ways = ways * Count(m - a) / Count(a + 1) * 4;
        }
        return sum;
    }

    std::string WormholeRecord(int kind, int orientation, int place) const
    {
        TileRecord r = kinds[std::size_t(kind)].base;
        r.orientation = std::int16_t(orientation);
        r.integer = std::int16_t(fixedWormholeCount + 1 + place);
        return TileRecordText(r);
    }

    /// The arena file of the node with its undecided cells empty.
    std::string Compose(const Node& node) const
    {
        std::vector<const std::string*> at(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            at[i] = &cells[i];
        std::vector<std::string> wormholeText(node.wormholes.size());
        for (std::size_t f = 0; f < freeCells.size(); ++f)
        {
            const int c = node.choice[f];
            if (c <= 0)
                continue;
            const Kind& k = kinds[std::size_t((c - 1) / 4)];
            const std::size_t cell = std::size_t(freeCells[f].first) * std::size_t(height) +
                                     std::size_t(freeCells[f].second);
            if (!k.wormhole)
            {
                at[cell] = &k.records[(c - 1) % 4];
                continue;
            }
            const auto place = std::find(node.wormholes.begin(), node.wormholes.end(), int(f));
            const std::size_t p = std::size_t(place - node.wormholes.begin());
            wormholeText[p] = WormholeRecord((c - 1) / 4, (c - 1) % 4, int(p));
            at[cell] = &wormholeText[p];
        }
        std::string text = head;
        for (const std::string* s : at)
        {
            text += "\n ";
            text += *s;
        }
        text += tail;
        return text;
    }

    void PushRoots()
    {
        Node root;
        root.choice.assign(freeCells.size(), -1);
        root.left.resize(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            root.left[k] = kinds[k].wormhole ? 0 : kinds[k].count;
        std::vector<int> wormholesLeft(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            wormholesLeft[k] = kinds[k].wormhole ? kinds[k].count : 0;
        // Every sequence of wormholes: distinct cells in the order of the sequence, each of a
        // kind still left and turned any way; the other cells hold no wormhole.
        std::function<void(Node&)> extend = [&](Node& n)
        {
            work.push_back(n);
            for (std::size_t f = 0; f < freeCells.size(); ++f)
            {
                if (n.choice[f] >= 0)
                    continue;
                for (std::size_t k = 0; k < kinds.size(); ++k)
                {
                    if (wormholesLeft[k] == 0)
                        continue;
                    --wormholesLeft[k];
                    n.wormholes.push_back(int(f));
                    const int turns = kinds[k].turnsMatter ? 4 : 1;
                    const std::uint64_t ways = n.ways;
                    n.ways *= std::uint64_t(4 / turns);
                    for (int o = 0; o < turns; ++o)
                    {
                        n.choice[f] = std::int16_t(1 + int(k) * 4 + o);
                        extend(n);
                    }
                    n.ways = ways;
                    n.choice[f] = -1;
                    n.wormholes.pop_back();
                    ++wormholesLeft[k];
                }
            }
        };
        extend(root);
    }

    /// Puts the node's arena (its undecided cells empty) into the session: read whole when
    /// its wormholes differ from those loaded, else by putting new tiles into the free cells
    /// that change, as the arena's reader makes them, so that the two are the same arena.
    void Put(PlaySession& session, const Node& node, Loaded& loaded)
    {
        // A wormhole put in afresh would join the end of the sequence: any change to the
        // wormholes reads the arena whole.
        bool whole = !loaded.valid || loaded.wormholes != node.wormholes;
        for (std::size_t i = 0; i < node.wormholes.size() && !whole; ++i)
            whole = loaded.cells[std::size_t(node.wormholes[i])] !=
                    node.choice[std::size_t(node.wormholes[i])];
        if (whole)
        {
            std::string why;
            loaded.valid = session.Load(Compose(node), why);
            QV_ASSERT(loaded.valid, "SOLVER"); // every record was read from the challenge
            loaded.wormholes = node.wormholes;
            loaded.cells.resize(node.choice.size());
            for (std::size_t f = 0; f < node.choice.size(); ++f)
                loaded.cells[f] = std::max<std::int16_t>(node.choice[f], 0);
            return;
        }
        ArenaManager& manager = session.Manager();
        for (std::size_t f = 0; f < node.choice.size(); ++f)
        {
            const std::int16_t want = std::max<std::int16_t>(node.choice[f], 0);
            if (want == loaded.cells[f])
                continue;
            loaded.cells[f] = want;
            const TileRecord& record =
                want == 0 ? freeRecords[f]
                          : kinds[std::size_t((want - 1) / 4)].tiles[(want - 1) % 4];
            Tile* tile = manager.NewTile(record.type);
            tile->LoadThySelf(record);
            manager.AddTile(freeCells[f].first, freeCells[f].second, tile);
        }
    }

    /// Rolls one node; fills `children` when it met an undecided cell, else adds its
    /// placements to `answer`.
    void Roll(PlaySession& session, Loaded& loaded, const Node& node, std::vector<Node>& children,
              SolverAnswer& answer, std::string& bestText)
    {
        Put(session, node, loaded);
        std::vector<bool> nearWormhole = nearFixedWormhole;
        std::vector<int> aroundWormholes;
        for (std::size_t f = 0; f < freeCells.size(); ++f)
        {
            bool nearOne = false;
            auto isNear = [&](int x, int y) {
                return std::abs(x - freeCells[f].first) <= kNear &&
                       std::abs(y - freeCells[f].second) <= kNear;
            };
            for (const auto& w : fixedWormholes)
                nearOne = nearOne || isNear(w.first, w.second);
            for (int w : node.wormholes)
                nearOne = nearOne ||
                          isNear(freeCells[std::size_t(w)].first, freeCells[std::size_t(w)].second);
            if (nearOne && node.choice[f] < 0)
                aroundWormholes.push_back(int(f));
        }
        for (int w : node.wormholes)
        {
            const int wx = freeCells[std::size_t(w)].first;
            const int wy = freeCells[std::size_t(w)].second;
            for (int x = std::max(0, wx - kNear); x <= std::min(width - 1, wx + kNear); ++x)
                for (int y = std::max(0, wy - kNear); y <= std::min(height - 1, wy + kNear); ++y)
                    nearWormhole[std::size_t(x) * std::size_t(height) + std::size_t(y)] = true;
        }
        double reach = -1;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].gravity && node.left[k] > 0)
                reach = std::max(reach, kinds[k].reach + kReachMargin);
        std::vector<int> undecided;
        for (std::size_t f = 0; f < freeCells.size(); ++f)
            if (node.choice[f] < 0)
                undecided.push_back(int(f));

        // The run goes on as the run of the node with the met cell empty, which it is: only
        // the pieces that could stand there are rolled again from the reset.
        Node cur = node;
        auto meet = [&](int f)
        {
            Node child = cur;
            for (std::size_t k = 0; k < kinds.size(); ++k)
            {
                if (kinds[k].wormhole || cur.left[k] == 0)
                    continue;
                child.left = cur.left;
                --child.left[k];
                const int turns = kinds[k].turnsMatter ? 4 : 1;
                child.ways = cur.ways * std::uint64_t(4 / turns);
                for (int o = 0; o < turns; ++o)
                {
                    child.choice[std::size_t(f)] = std::int16_t(1 + int(k) * 4 + o);
                    children.push_back(child);
                }
            }
            cur.choice[std::size_t(f)] = 0;
        };
        long lastX = -1000000;
        long lastY = -1000000;
        const Ball& ball = *session.Manager().GetBall();
        auto look = [&]
        {
            const TCoordLong t = ball.Tile();
            if (t.x != lastX || t.y != lastY)
            {
                lastX = t.x;
                lastY = t.y;
                if (t.x >= 0 && t.y >= 0 && t.x < width && t.y < height)
                {
                    const std::size_t cell =
                        std::size_t(t.x) * std::size_t(height) + std::size_t(t.y);
                    for (int f : near[cell])
                        if (cur.choice[std::size_t(f)] < 0)
                            meet(f);
                    if (nearWormhole[cell])
                        for (int f : aroundWormholes)
                            if (cur.choice[std::size_t(f)] < 0)
                                meet(f);
                }
            }
            if (reach >= 0)
            {
                std::int32_t x;
                std::int32_t y;
                GravityTile::BallPosition(ball, x, y);
                for (int f : undecided)
                {
                    if (cur.choice[std::size_t(f)] >= 0)
                        continue;
                    const double dx = double(freeCells[std::size_t(f)].first) * 10000 + 5000 - x;
                    const double dy = double(freeCells[std::size_t(f)].second) * 10000 + 5000 - y;
                    if (dx * dx + dy * dy <= reach * reach)
                        meet(f);
                }
            }
        };

        runs.fetch_add(1, std::memory_order_relaxed);
        ++answer.runs;
        // As PlaySession::Prove rolls a solution, with a look at the ball after each update.
        session.Reset();
        session.SetTickLimit(tickLimit);
        look();
        RunRepeatWatch watch(session.Manager());
        bool repeats = false;
        session.onUpdate = [&]
        {
            look();
            repeats = repeats || watch.Update();
        };
        session.Start();
        while (!session.Tick() && session.IsRunning() && !repeats)
        {
        }
        session.onUpdate = nullptr;
        // A run whose state came back goes round for ever: it ends at the tick limit as it
        // stands, unfinished, and only the finish sets a score.
        const RunResult run = session.Result();
        session.Stop();
        answer.updates += std::uint64_t(run.updates);
        if (repeats)
            ++(watch.Period() <= kRestPeriod ? answer.restingRuns : answer.loopingRuns);
        int left = 0;
        for (int f : undecided)
            left += cur.choice[std::size_t(f)] < 0 ? 1 : 0;

        const int stars = ChallengeCheck::Stars(challenge, run.finished, run.score);
        int pieces = 0;
        for (std::int16_t c : cur.choice)
            pieces += c > 0 ? 1 : 0;
        const std::uint64_t weight = std::uint64_t(Fillings(cur.left, 0, left)) * cur.ways;
        answer.placements += weight;
        answer.stars[stars] += weight;
        answer.scores[run.score] += weight;
        auto fewer = [](long& fewest, long ticks)
        {
            if (fewest < 0 || ticks < fewest)
                fewest = ticks;
        };
        if (run.finished)
            fewer(answer.fewestTicks, run.ticks);
        if (stars == 3)
        {
            fewer(answer.fewestTicksThreeStars, run.ticks);
            answer.threeStarPlacements += weight;
            if (answer.fewestPiecesThreeStars < 0 || pieces < answer.fewestPiecesThreeStars)
                answer.fewestPiecesThreeStars = pieces;
        }
        // The arena's text is written only for a placement that may be the best.
        const Ranking mine{stars, run.score, pieces};
        const Ranking best{answer.bestStars, answer.bestScore, answer.bestPieces};
        const bool mayBeat =
            !answer.hasBest || Beats(mine, "", best, "") || !Beats(best, "", mine, "");
        std::string text;
        if (mayBeat)
            text = Compose(node);
        if (mayBeat && (!answer.hasBest || Beats(mine, text, best, bestText)))
        {
            answer.hasBest = true;
            answer.bestStars = stars;
            answer.bestScore = run.score;
            answer.bestPieces = pieces;
            bestText = text;
        }
        done.fetch_add(weight, std::memory_order_relaxed);
    }

    void Work(SolverAnswer& answer, std::string& bestText, const Options& options)
    {
        PlaySession session;
        Loaded loaded;
        std::vector<Node> children;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            if (options.stop && options.stop->load())
                stopping = true;
            if (options.maxRuns > 0 && runs.load() >= options.maxRuns)
                stopping = true;
            if (stopping)
                break;
            if (work.empty())
            {
                if (busy == 0)
                    break;
                wake.wait_for(lock, std::chrono::milliseconds(50));
                continue;
            }
            Node node = std::move(work.back());
            work.pop_back();
            ++busy;
            lock.unlock();
            children.clear();
            Roll(session, loaded, node, children, answer, bestText);
            lock.lock();
            --busy;
            for (Node& c : children)
                work.push_back(std::move(c));
            if (!children.empty() || (work.empty() && busy == 0))
                wake.notify_all();
        }
        wake.notify_all();
    }
};

Solver::Solver() : pItsImpl(std::make_unique<Impl>()) {}

Solver::~Solver() = default;

bool Solver::Prepare(const Challenge& challenge, std::string& whyNot)
{
    Impl& s = *pItsImpl;
    s.challenge = challenge;
    s.tickLimit = challenge.tickLimit > 0 ? challenge.tickLimit : ChallengeCheck::kDefaultTickLimit;
    PlaySession session;
    if (!session.StartChallenge(challenge, "solver", whyNot))
        return false;
    // The file as the game saves it numbers the wormholes afresh: the arena's own keep
    // their order, and pieces placed later follow them.
    const std::string saved = session.Text();
    ArenaManager& manager = session.Manager();
    const ChallengeSession& play = *session.CurrentChallenge();
    Challenge::ArenaSize(challenge.arena, s.width, s.height);
    s.cells.clear();
    s.freeCells.clear();
    s.freeRecords.clear();
    s.fixedWormholes.clear();
    for (int x = 0; x < s.width; ++x)
        for (int y = 0; y < s.height; ++y)
        {
            s.cells.push_back(session.CellRecord(x, y));
            if (play.IsFree(x, y))
            {
                s.freeCells.emplace_back(x, y);
                TileRecord r;
                if (!TileRecordFromText(s.cells.back(), r))
                {
                    whyNot = "A free cell of the challenge cannot be read: " + s.cells.back();
                    return false;
                }
                s.freeRecords.push_back(r);
            }
            if (std::atoi(s.cells.back().c_str()) == kWormHoleTile)
                s.fixedWormholes.emplace_back(x, y);
        }
    s.fixedWormholeCount = int(s.fixedWormholes.size());
    s.head = std::to_string(ArenaFile::kVersionStamp) + "\n" + std::to_string(s.width) + " " +
             std::to_string(s.height) + "\n";
    s.tail = "\n" + std::to_string(manager.GravitySwitch());
    if (session.Notes()[0] != '\0')
        s.tail += std::string("\n") + session.Notes();

    s.kinds.clear();
    for (const ChallengeSession::Stock& stock : play.Stocks())
    {
        Kind k;
        if (!TileRecordFromText(stock.record, k.base))
        {
            whyNot = "A piece of the challenge cannot be read: " + stock.record;
            return false;
        }
        k.count = stock.given;
        k.wormhole = k.base.type == kWormHoleTile;
        k.gravity = k.base.type == kGravityTile;
        {
            ArenaManager& m = session.Manager();
            std::unique_ptr<Tile> made(m.NewTile(k.base.type));
            k.turnsMatter = dynamic_cast<TroughTile*>(made.get()) ||
                            dynamic_cast<ChannelBlockTile*>(made.get());
        }
        k.reach = std::fabs(k.base.reals[1]);
        for (int o = 0; o < 4; ++o)
        {
            TileRecord r = k.base;
            r.orientation = std::int16_t(o);
            k.records[o] = TileRecordText(r);
            k.tiles[o] = r;
        }
        s.kinds.push_back(k);
    }

    s.near.assign(s.cells.size(), {});
    s.nearFixedWormhole.assign(s.cells.size(), false);
    for (int x = 0; x < s.width; ++x)
        for (int y = 0; y < s.height; ++y)
        {
            const std::size_t cell = std::size_t(x) * std::size_t(s.height) + std::size_t(y);
            for (std::size_t f = 0; f < s.freeCells.size(); ++f)
                if (std::abs(s.freeCells[f].first - x) <= kNear &&
                    std::abs(s.freeCells[f].second - y) <= kNear)
                    s.near[cell].push_back(int(f));
            for (const auto& w : s.fixedWormholes)
                if (std::abs(w.first - x) <= kNear && std::abs(w.second - y) <= kNear)
                    s.nearFixedWormhole[cell] = true;
        }

    // The size of the space: sequences of wormholes (cells in order, each of a kind, turned
    // four ways), then the other cells filled with the other pieces.
    const int m = int(s.freeCells.size());
    std::vector<int> worm;
    for (const Kind& k : s.kinds)
        if (k.wormhole)
            worm.push_back(k.count);
    std::vector<int> left(s.kinds.size());
    for (std::size_t k = 0; k < s.kinds.size(); ++k)
        left[k] = s.kinds[k].wormhole ? 0 : s.kinds[k].count;
    // Sequences of w wormholes by kind counts a_i: m!/(m−w)! × w!/Πa_i! × 4^w; summed by a
    // walk over the counts, the kinds' orders counted as sequences of kinds.
    s.total = 0;
    s.tooLarge = false;
    const long double limit = 1.8e19L;
    long double estimate = 0;
    std::function<void(std::size_t, int, Count, long double)> sum =
        [&](std::size_t i, int w, Count kindsOrders, long double approx)
    {
        if (i == worm.size())
        {
            Count cellsOrders = 1;
            long double cellsApprox = 1;
            for (int j = 0; j < w; ++j)
            {
                cellsOrders *= Count(m - j) * 4;
                cellsApprox *= (long double)(m - j) * 4;
            }
            const long double rest = (long double)s.Fillings(left, 0, m - w);
            estimate += approx * cellsApprox * rest;
            if (estimate < limit)
                s.total += kindsOrders * cellsOrders * s.Fillings(left, 0, m - w);
            return;
        }
        // Choosing which places of the sequence take a_i of this kind: C(w + a, a).
        Count c = 1;
        long double ca = 1;
        for (int a = 0; a <= worm[i] && w + a <= m; ++a)
        {
            if (a > 0)
            {
                c = c * Count(w + a) / Count(a);
                ca = ca * (long double)(w + a) / (long double)a;
            }
            sum(i + 1, w + a, kindsOrders * c, approx * ca);
        }
    };
    if (m > 200 ||
        std::any_of(s.kinds.begin(), s.kinds.end(), [](const Kind& k) { return k.count > 60; }))
        estimate = std::pow(5.0L, (long double)std::min(m, 4000));
    else
        sum(0, 0, 1, 1);
    if (estimate >= limit)
    {
        s.tooLarge = true;
        whyNot = "The challenge has about " + std::to_string(double(estimate)) +
                 " placements: too many to count exactly.";
        return false;
    }
    // The arena as this solver writes it must be the arena as the game saved it.
    if (s.Compose(
            [&]
            {
                Node n;
                n.choice.assign(s.freeCells.size(), -1);
                return n;
            }()) != saved)
    {
        whyNot = "The solver cannot write this challenge's arena as the game does.";
        return false;
    }
    return true;
}

std::string Solver::SpaceSizeText() const
{
    return DecimalText(pItsImpl->total);
}

std::uint64_t Solver::SpaceSize() const
{
    return std::uint64_t(pItsImpl->total);
}

int Solver::FreeCells() const
{
    return int(pItsImpl->freeCells.size());
}

int Solver::PieceKinds() const
{
    return int(pItsImpl->kinds.size());
}

SolverAnswer Solver::Solve(const Options& options)
{
    Impl& s = *pItsImpl;
    const auto started = std::chrono::steady_clock::now();
    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    threads = std::max(1, threads);
    s.work.clear();
    s.PushRoots();
    s.busy = 0;
    s.stopping = false;
    s.runs = 0;
    s.done = 0;

    // Each thread's answer on cache lines of its own.
    struct alignas(kCacheLine) Own
    {
        SolverAnswer answer;
        std::string bestText;
    };
    std::vector<Own> own(static_cast<std::size_t>(threads));
    std::vector<std::thread> pool;
    // The calling thread looks for a stop and reports progress between the workers' ends,
    // and wakes at once when the last one ends: a small solve takes no poll's time.
    std::mutex endMutex;
    std::condition_variable ended;
    int running = threads;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(
            [&, t]
            {
                s.Work(own[std::size_t(t)].answer, own[std::size_t(t)].bestText, options);
                std::lock_guard<std::mutex> lock(endMutex);
                if (--running == 0)
                    ended.notify_all();
            });
    auto seconds = [&]
    { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    double lastReport = 0;
    const auto poll =
        std::chrono::duration<double>(std::min(0.05, std::max(0.001, options.progressEvery / 5)));
    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock(endMutex);
            if (ended.wait_for(lock, poll, [&] { return running == 0; }))
                break;
        }
        if (options.stop && options.stop->load())
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.stopping = true;
            s.wake.notify_all();
        }
        if (options.progress && seconds() - lastReport >= options.progressEvery)
        {
            lastReport = seconds();
            options.progress({s.done.load(), std::uint64_t(s.total), s.runs.load(), seconds()});
        }
    }
    for (std::thread& t : pool)
        t.join();

    SolverAnswer out;
    std::string bestText;
    for (std::size_t t = 0; t < own.size(); ++t)
    {
        const SolverAnswer& a = own[t].answer;
        out.placements += a.placements;
        for (int k = 0; k < 4; ++k)
            out.stars[k] += a.stars[k];
        for (const auto& [score, n] : a.scores)
            out.scores[score] += n;
        out.threeStarPlacements += a.threeStarPlacements;
        for (auto [mine, theirs] : {std::pair{&out.fewestTicks, a.fewestTicks},
                                    std::pair{&out.fewestTicksThreeStars, a.fewestTicksThreeStars}})
            if (theirs >= 0 && (*mine < 0 || theirs < *mine))
                *mine = theirs;
        out.runs += a.runs;
        out.updates += a.updates;
        out.restingRuns += a.restingRuns;
        out.loopingRuns += a.loopingRuns;
        if (a.fewestPiecesThreeStars >= 0 &&
            (out.fewestPiecesThreeStars < 0 ||
             a.fewestPiecesThreeStars < out.fewestPiecesThreeStars))
            out.fewestPiecesThreeStars = a.fewestPiecesThreeStars;
        if (a.hasBest &&
            (!out.hasBest || Beats({a.bestStars, a.bestScore, a.bestPieces}, own[t].bestText,
                                   {out.bestStars, out.bestScore, out.bestPieces}, bestText)))
        {
            out.hasBest = true;
            out.bestStars = a.bestStars;
            out.bestScore = a.bestScore;
            out.bestPieces = a.bestPieces;
            bestText = own[t].bestText;
        }
    }
    // The best placement as the game saves it: the same cells, the notes, the wormholes
    // numbered afresh in their order.
    if (out.hasBest)
    {
        PlaySession session;
        std::string why;
        if (session.Load(bestText, why))
            out.bestArena = session.Text();
    }
    out.threads = threads;
    out.partial = !s.work.empty() || out.placements != std::uint64_t(s.total);
    out.seconds = seconds();
    if (options.progress)
        options.progress({s.done.load(), std::uint64_t(s.total), s.runs.load(), out.seconds});
    s.work.clear();
    return out;
}
