/*
 * Turns the outcome of a solve into a line-based text of figures, reads that text back with strict
 * checks, and answers questions about the score spread. Of takes the figures from a SolverAnswer,
 * Text writes them, and Read accepts what Text writes along with comment lines, blank lines and
 * figures it doesn't know. Read gathers everything in a local object and hands it over only after
 * each line has parsed, the required figures are present and the totals agree. ShareBelow works on
 * the score counts, whichever way they were filled.
 */
#include "play/SolverFigures.h"

#include "play/Solver.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>

namespace
{
/// A whole number of `text` within [low, high], decimal digits with an optional minus.
bool Whole(std::string_view text, long long low, long long high, long long& out)
{
    // Twenty characters hold the longest 64-bit value, a minus and 19 digits, so longer text is
    // turned away before it is copied.
    if (text.empty() || text.size() > 20)
        return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    // strtoll would skip leading blanks and take a plus sign, so the digits are checked here
    // first.
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return false;
    // A string_view need not end in a zero byte, which strtoll needs, hence the copy.
    const std::string s(text);
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // otherwise look like a failure of this number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out >= low && out <= high;
}

// Reads an unsigned 64-bit count, digits only. The digit check matters for a minus too: strtoull
// would accept "-1" and wrap it to the largest value. Twenty digits can still be too large, and
// errno catches that.
bool Count(std::string_view text, std::uint64_t& out)
{
    if (text.empty() || text.size() > 20)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const std::string s(text);
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Cuts the first word off `rest` and leaves what follows the single space. From "5 10" it returns
// "5" and leaves "10"; without a space it returns everything and leaves `rest` empty. A second
// space stays at the front of `rest`, where the number readers refuse it.
std::string_view Word(std::string_view& rest)
{
    const std::size_t space = rest.find(' ');
    std::string_view w = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return w;
}

std::string Line(int line, const std::string& what)
{
    return "Line " + std::to_string(line) + " of the solved figures: " + what;
}
} // namespace

// Copies the figures that describe the placements and leaves out the arena text and the run
// statistics. The `partial` flag isn't carried over either, so a caller who cares must look at it
// in the answer.
SolverFigures SolverFigures::Of(const SolverAnswer& a)
{
    SolverFigures f;
    f.placements = a.placements;
    for (int k = 0; k < 4; ++k)
        f.stars[k] = a.stars[k];
    f.bestScore = a.bestScore;
    f.bestStars = a.bestStars;
    f.bestPieces = a.bestPieces;
    f.fewestPiecesThreeStars = a.fewestPiecesThreeStars;
    f.fewestTicks = a.fewestTicks;
    f.fewestTicksThreeStars = a.fewestTicksThreeStars;
    f.scores = a.scores;
    return f;
}

std::string SolverFigures::Text() const
{
    // The answer marks a missing minimum with −1; the text says "none", which Read turns back into
    // −1.
    auto orNone = [](long long v) { return v < 0 ? std::string("none") : std::to_string(v); };
    std::string t = std::string(kHeader) + "\n";
    t += "placements " + std::to_string(placements) + "\n";
    t += "zero_stars " + std::to_string(stars[0]) + "\n";
    t += "one_star " + std::to_string(stars[1]) + "\n";
    t += "two_stars " + std::to_string(stars[2]) + "\n";
    t += "three_stars " + std::to_string(stars[3]) + "\n";
    t += "best_score " + std::to_string(bestScore) + "\n";
    t += "best_stars " + std::to_string(bestStars) + "\n";
    t += "best_pieces " + std::to_string(bestPieces) + "\n";
    t += "fewest_pieces_three_stars " + orNone(fewestPiecesThreeStars) + "\n";
    t += "fewest_ticks " + orNone(fewestTicks) + "\n";
    t += "fewest_ticks_three_stars " + orNone(fewestTicksThreeStars) + "\n";
    // The map iterates in ascending order, which is the order Read demands of score lines.
    for (const auto& [score, n] : scores)
        t += "score " + std::to_string(score) + " " + std::to_string(n) + "\n";
    return t;
}

// On failure `whyNot` gets the reason and `out` keeps its old value. The refusals use the comma
// operator: the message is assigned, then false is returned.
bool SolverFigures::Read(std::string_view bytes, SolverFigures& out, std::string& whyNot)
{
    if (bytes.size() > kMaxFileSize)
    {
        whyNot = "The solved figures are larger than " + std::to_string(kMaxFileSize) + " bytes.";
        return false;
    }
    SolverFigures f;
    std::set<std::string, std::less<>> seen;
    bool header = false;
    int line = 0;
    constexpr long long kMaxScore = LLONG_MAX / 2;
    // The second condition makes empty input enter the loop once, so that it fails the header
    // check rather than passing as a file without lines.
    while (!bytes.empty() || !header)
    {
        ++line;
        const std::size_t end = bytes.find('\n');
        std::string_view text = bytes.substr(0, end);
        // A newline at the very end leaves nothing behind, so it doesn't count as one more line.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (!header)
        {
            if (text != kHeader)
            {
                // rfind from position 0 can match only at the start, so this is a prefix test that
                // picks between the two messages.
                whyNot = text.rfind("Quorvin solved ", 0) == 0
                             ? Line(line, "made by a newer game (\"" + std::string(kHeader) +
                                              "\" is read).")
                             : Line(line, "not a file of solved figures.");
                return false;
            }
            header = true;
            continue;
        }
        if (text.empty() || text[0] == '#')
            continue;
        std::string_view rest = text;
        const std::string_view name = Word(rest);
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                return whyNot = Line(line, "a figure's name is a lower-case word."), false;
        // The character loop passes an empty name, which a line starting with a space produces.
        if (name.empty())
            return whyNot = Line(line, "a figure's name is a lower-case word."), false;
        if (name == "score")
        {
            long long score = 0;
            std::uint64_t n = 0;
            const std::string_view s = Word(rest);
            if (!Whole(s, -kMaxScore, kMaxScore, score) || !Count(rest, n) || n == 0)
                return whyNot = Line(line, "a score line is \"score S N\": a whole score and "
                                           "the placements, 1 or more, that earn it."),
                       false;
            // Strictly rising scores also rule out duplicates, so score lines need no entry in
            // `seen`. The last key of the map is the score of the previous score line.
            if (!f.scores.empty() && score <= f.scores.rbegin()->first)
                return whyNot = Line(line, "the scores must rise from line to line."), false;
            f.scores[score] = n;
            continue;
        }
        struct Figure
        {
            const char* name;
            long long low;
            long long high;
            bool none;
            std::function<void(long long)> put;
        };
        // These five are kept apart from the table below because they need the full unsigned
        // range, which a long long can't hold.
        std::uint64_t* counts[] = {&f.placements, &f.stars[0], &f.stars[1], &f.stars[2],
                                   &f.stars[3]};
        const char* countNames[] = {"placements", "zero_stars", "one_star", "two_stars",
                                    "three_stars"};
        bool known = false;
        for (int i = 0; i < 5 && !known; ++i)
            if (name == countNames[i])
            {
                known = true;
                if (!Count(rest, *counts[i]))
                    return whyNot = Line(line, std::string(countNames[i]) +
                                                   " is a whole number of 0 or more."),
                           false;
            }
        // The limits are checked before `put` runs, so the narrowing casts lose nothing, and
        // best_stars stays within 0 to 3, which the index into `stars` further down relies on.
        const Figure figures[] = {
            {"best_score", -kMaxScore, kMaxScore, false, [&](long long v) { f.bestScore = v; }},
            {"best_stars", 0, 3, false, [&](long long v) { f.bestStars = int(v); }},
            {"best_pieces", 0, INT_MAX, false, [&](long long v) { f.bestPieces = int(v); }},
            {"fewest_pieces_three_stars", 0, INT_MAX, true,
             [&](long long v) { f.fewestPiecesThreeStars = int(v); }},
            {"fewest_ticks", 0, LONG_MAX, true, [&](long long v) { f.fewestTicks = long(v); }},
            {"fewest_ticks_three_stars", 0, LONG_MAX, true,
             [&](long long v) { f.fewestTicksThreeStars = long(v); }},
        };
        for (const Figure& g : figures)
            if (!known && name == g.name)
            {
                known = true;
                long long v = 0;
                if (g.none && rest == "none")
                    v = -1;
                else if (!Whole(rest, g.low, g.high, v))
                    return whyNot = Line(line, std::string(g.name) + " is a whole number from " +
                                                   std::to_string(g.low) + " to " +
                                                   std::to_string(g.high) +
                                                   (g.none ? " or none." : ".")),
                           false;
                g.put(v);
            }
        // Skipped before the duplicate check, so an unknown figure may be repeated.
        if (!known)
            continue; // a figure of a later game
        if (!seen.emplace(name).second)
            return whyNot = Line(line, std::string(name) + " is given twice."), false;
    }
    for (const char* need : {"placements", "zero_stars", "one_star", "two_stars", "three_stars",
                             "best_score", "best_stars", "best_pieces", "fewest_pieces_three_stars",
                             "fewest_ticks", "fewest_ticks_three_stars"})
        if (!seen.count(std::string_view(need)))
            return whyNot = "The solved figures lack " + std::string(need) + ".", false;
    std::uint64_t byStars = 0;
    std::uint64_t byScore = 0;
    bool overflow = false;
    // The addition stands left of the || so that it is still carried out once `overflow` is set.
    // Without the overflow test, a wrapped sum could happen to equal `placements`.
    for (std::uint64_t n : f.stars)
        overflow = __builtin_add_overflow(byStars, n, &byStars) || overflow;
    for (const auto& [score, n] : f.scores)
        overflow = __builtin_add_overflow(byScore, n, &byScore) || overflow;
    if (overflow || byStars != f.placements || byScore != f.placements)
        return whyNot = "The solved figures do not add up: the placements by stars and by "
                        "score must each make the placements.",
               false;
    // A minimum must exist exactly when some placement could supply it: with three_stars 0 both
    // three-star minimums must be "none", and with three_stars 5 both must be numbers. Any star at
    // all calls for a fewest_ticks. The best stars and best score must each occur among the
    // counts.
    if ((f.stars[3] > 0) != (f.fewestPiecesThreeStars >= 0) ||
        (f.stars[3] > 0) != (f.fewestTicksThreeStars >= 0) ||
        (f.stars[1] + f.stars[2] + f.stars[3] > 0) != (f.fewestTicks >= 0) || f.placements == 0 ||
        f.stars[f.bestStars] == 0 || !f.scores.count(f.bestScore))
        return whyNot = "The solved figures do not agree: the best placement, the fewest "
                        "pieces and ticks must be those of placements counted.",
               false;
    out = std::move(f);
    return true;
}

// Swaps the extension of the challenge's file name for kExtension, or appends it when there is
// none. A dot in a directory name doesn't count, nor does one that starts the file name: "a.b/c"
// and "a/.c" are both appended to, while "a/c.x" loses its ".x".
std::string SolverFigures::PathBeside(const std::string& challengePath)
{
    const std::size_t slash = challengePath.rfind('/');
    const std::size_t dot = challengePath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        return challengePath + kExtension;
    return challengePath.substr(0, dot) + kExtension;
}

// The share of placements scoring strictly less than `score`, from 0 to 1. With 3 placements at 10
// and 1 at 20, a score of 20 gives 3 / 4 = 0.75 and a score of 10 gives 0. Ties are not counted as
// below.
double SolverFigures::ShareBelow(long long score) const
{
    if (placements == 0)
        return 0;
    std::uint64_t below = 0;
    for (auto it = scores.begin(); it != scores.end() && it->first < score; ++it)
        below += it->second;
    return double(below) / double(placements);
}
