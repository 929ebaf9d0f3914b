/*
 * Keeps the rules of a challenge while it is played: which cells may change, which pieces may go
 * there and how many remain. The constructor merges the challenge's pieces into stocks and
 * collects the free cells; MayEdit, Recount and HintArena then work from these. MayEdit only
 * judges and takes nothing from a stock: after construction the left counts move in Recount alone,
 * so it has to run after a change of the cells. Pieces are matched by KeyOf rather than by their
 * raw text.
 */
#include "play/ChallengeSession.h"

#include "challenge/ArenaCells.h"
#include "tiles/TileRecord.h"

#include <cstdlib>
#include <utility>

namespace
{
int TypeOf(const std::string& record)
{
    return std::atoi(record.c_str());
}
constexpr int kEmpty = 2;

/// What is fixed about the piece `record` (ArenaCells::PieceKey) with its numbers spelt one
/// way: the challenge file writes reals as "1.5e+06", the arena's cells as "1500000".
std::string KeyOf(const std::string& record)
{
    // A record that does not parse is keyed from its text as it stands.
    TileRecord r;
    return ArenaCells::PieceKey(TileRecordFromText(record, r) ? TileRecordText(r) : record);
}
} // namespace

ChallengeSession::ChallengeSession(Challenge challenge, std::string id)
    : itsChallenge(std::move(challenge)), itsId(std::move(id)),
      itsHints(ChallengeHints::For(itsChallenge))
{
    std::string why;
    // A challenge that was read has an arena the reader accepts.
    if (itsCells.Load(itsChallenge.arena, why))
    {
        itsWidth = itsCells.Width();
        itsHeight = itsCells.Height();
    }
    // Entries with the same key share a stock: counts of 2 and 3 become one stock of 5, which
    // keeps the first entry's record for new pieces.
    for (const ChallengePiece& p : itsChallenge.pieces)
    {
        if (Stock* s = Find(p.record))
        {
            s->given += p.count;
            s->left += p.count;
        }
        else
            itsStocks.push_back({KeyOf(p.record), p.record, p.count, p.count});
    }
    // If the arena did not load, both sizes are still 0 and no cell becomes free.
    const std::vector<bool> locked = itsChallenge.LockedGrid(itsWidth, itsHeight);
    itsFree.assign(locked.size(), false);
    for (int x = 0; x < itsWidth; ++x)
        for (int y = 0; y < itsHeight; ++y)
            if (itsCells.IsEmpty(x, y) && !locked[std::size_t(x) * itsHeight + y])
            {
                itsFree[std::size_t(x) * itsHeight + y] = true;
                itsFreeCells.emplace_back(x, y);
            }
}

bool ChallengeSession::IsFree(int x, int y) const
{
    // The test on y matters as much as the one on x: in a grid 10 high, (2, 10) would give index
    // 30, which is cell (3, 0).
    if (x < 0 || y < 0 || x >= itsWidth || y >= itsHeight)
        return false;
    return itsFree[std::size_t(x) * itsHeight + y];
}

bool ChallengeSession::MayEdit(int x, int y, const std::string& before,
                               const std::string& newRecord, std::string& why) const
{
    if (!IsFree(x, y))
    {
        why = "This cell is part of the challenge and cannot be changed: place your pieces in "
              "the empty cells.";
        return false;
    }
    // Comes before the stock lookup because the empty record is no piece: clearing a free cell
    // needs nothing from a stock.
    if (TypeOf(newRecord) == kEmpty)
        return true;
    const Stock* s = Find(newRecord);
    if (!s)
    {
        why = "That tile is not one of this challenge's pieces.";
        return false;
    }
    // Turning a piece in place uses no new one.
    if (TypeOf(before) != kEmpty && KeyOf(before) == s->key)
        return true;
    // Putting a piece over one of another kind also needs one of the new kind left.
    if (s->left <= 0)
    {
        why = "None of these pieces is left: take one away (right click) to place it elsewhere.";
        return false;
    }
    return true;
}

void ChallengeSession::Recount(const std::function<std::string(int, int)>& cellAt)
{
    // Starting from the given counts makes the result depend on the cells alone, not on earlier
    // calls. If more pieces stand there than were given, left drops below 0, which MayEdit treats
    // as none left.
    for (Stock& s : itsStocks)
        s.left = s.given;
    for (const auto& [x, y] : itsFreeCells)
    {
        const std::string record = cellAt(x, y);
        if (TypeOf(record) != kEmpty)
            if (Stock* s = Find(record))
                --s->left;
    }
}

int ChallengeSession::PiecesLeft(int type) const
{
    int n = 0;
    // Stocks can share a type and still differ in key, so their counts are added up.
    for (const Stock& s : itsStocks)
        if (TypeOf(s.record) == type)
            n += s.left;
    return n;
}

std::string ChallengeSession::PieceToPlace(int type) const
{
    for (const Stock& s : itsStocks)
        if (TypeOf(s.record) == type && s.left > 0)
            return s.record;
    return {};
}

bool ChallengeSession::IsPiece(const std::string& record) const
{
    return Find(record) != nullptr;
}

ChallengeSession::Stock* ChallengeSession::Find(const std::string& record)
{
    const std::string key = KeyOf(record);
    for (Stock& s : itsStocks)
        if (s.key == key)
            return &s;
    return nullptr;
}

const ChallengeSession::Stock* ChallengeSession::Find(const std::string& record) const
{
    return const_cast<ChallengeSession*>(this)->Find(record);
}

int ChallengeSession::AskHint()
{
    const bool present[3] = {itsHints.hasArea, itsHints.hasKey, itsHints.hasPlace};
    // Steps the challenge lacks are passed over: with no area but a key piece, the first call
    // returns 2 and the count of steps shown goes from 0 to 2.
    for (int step = itsHintsShown; step < 3; ++step)
        if (present[step])
        {
            itsHintsShown = step + 1;
            return itsHintsShown;
        }
    return 0;
}

bool ChallengeSession::HintArena(std::string_view current, std::string& arena,
                                 std::string& why) const
{
    if (!itsHints.hasPlace)
    {
        why = "This challenge has no piece to show.";
        return false;
    }
    ArenaCells cells;
    if (!cells.Load(current, why))
        return false;
    if (cells.Width() != itsWidth || cells.Height() != itsHeight)
    {
        why = "The arena is not this challenge's.";
        return false;
    }
    const int hx = itsHints.placeX;
    const int hy = itsHints.placeY;
    const std::string key = KeyOf(itsHints.placeRecord);
    // The stock the piece comes from, counted from the cells as they stand, the hint's own
    // cell left out (the piece goes there whatever stood in it).
    const Stock* stock = nullptr;
    for (const Stock& st : itsStocks)
        if (st.key == key)
            stock = &st;
    if (!stock)
    {
        why = "The hint's piece is not one of this challenge's pieces.";
        return false;
    }
    int used = 0;
    std::pair<int, int> spare{-1, -1};
    for (const auto& [x, y] : itsFreeCells)
        if (!(x == hx && y == hy) && !cells.IsEmpty(x, y) && KeyOf(cells.Cell(x, y)) == key)
        {
            ++used;
            if (spare.first < 0)
                spare = {x, y};
        }
    // The cell lines of the file, column by column after the stamp, the size and a blank line.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= current.size())
    {
        const std::size_t lf = current.find('\n', at);
        // Splitting at the line feed alone leaves a carriage return on its line, and the text
        // after the last line feed is a line too, even when empty. Joining the lines again
        // therefore gives untouched ones back byte for byte.
        lines.emplace_back(
            current.substr(at, lf == std::string_view::npos ? std::string_view::npos : lf - at));
        if (lf == std::string_view::npos)
            break;
        at = lf + 1;
    }
    // With a height of 10, cell (2, 4) is lines[27]. There is no bounds check here, so the size
    // test below has to pass before the first call.
    auto line = [&](int x, int y) -> std::string&
    { return lines[3 + std::size_t(x) * std::size_t(itsHeight) + std::size_t(y)]; };
    if (lines.size() < 3 + std::size_t(itsWidth) * std::size_t(itsHeight))
    {
        why = "The arena is not this challenge's.";
        return false;
    }
    auto put = [&](int x, int y, const std::string& record)
    {
        std::string& l = line(x, y);
        const bool cr = !l.empty() && l.back() == '\r';
        l = " " + record + (cr ? "\r" : "");
    };
    // With 2 given and 2 standing elsewhere, one of them is cleared first; with only 1 elsewhere,
    // a piece is still left for the hint and nothing is cleared.
    if (used >= stock->given && spare.first >= 0)
        put(spare.first, spare.second, "2 0 0");
    put(hx, hy, itsHints.placeRecord);
    arena.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        arena += (i ? "\n" : "") + lines[i];
    return true;
}

void ChallengeSession::RunEnded(int stars)
{
    if (stars > 0)
        itsStarEarned = true;
    else
        ++itsStarlessRuns;
}

bool ChallengeSession::MaySkip(double secondsPlayed) const
{
    return !itsStarEarned &&
           (itsStarlessRuns >= kStarlessRunsBeforeSkip || secondsPlayed >= kSecondsBeforeSkip);
}

double ChallengeSession::SecondsPlayed() const
{
    // The steady clock does not jump when the system time is set, so that cannot shorten or
    // lengthen the wait for a skip.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - itsStarted).count();
}
