/*
 * Converts between the solver's one-line JSON and a SolveSummary, and answers how a score compares
 * with the rest of the space. Read works in two stages: Parser turns the text into a tree of Value
 * nodes, knowing nothing of the fields, and Read then picks the fields out by key and checks them
 * against each other. Numbers stay as text in the tree until a field asks for its own type, so the
 * text must outlive the tree. Failures travel as a false return with the reason in a string.
 * Format writes the same shape, and Of builds a summary from figures without going through text.
 */
#include "play/SolveSummary.h"

#include "play/SolverFigures.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
/// A JSON value, as much of JSON as the solver writes and a reader must step over.
struct Value
{
    // Tells which of the fields below holds the value; the others keep their defaults. A fresh
    // Value is Null.
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    } kind = Kind::Null;
    bool boolean = false;
    // A view into the text being parsed, not a copy, so it dangles once that text is gone.
    std::string_view number; ///< the number's text, read as the field needs it
    std::string text;
    std::vector<Value> items;
    /// An object's members: keys[i] names values[i]. (A vector of pairs would need the
    /// value's type whole here.)
    std::vector<std::string> keys;
    std::vector<Value> values;

    // Linear search by key. A value that is not an object has no keys and so answers nullptr, the
    // same as an absent key. The pointer holds only as long as `values` is not added to.
    const Value* Member(std::string_view key) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return &values[i];
        return nullptr;
    }
};

// A recursive descent parser over one text, meant for a single Document call since the position is
// not rewound. Each method starts at itsAt and leaves it just past what it took; on failure it
// stays near the fault for the message, and the half-filled Value is to be dropped.
class Parser
{
public:
    explicit Parser(std::string_view text) : itsText(text) {}

    bool Document(Value& out, std::string& why)
    {
        if (!Parse(out, 0, why))
            return false;
        // Parse stops right after the value, so trailing white space is stepped over here and
        // whatever else follows is refused.
        Skip();
        if (itsAt != itsText.size())
            return Fail("text after the object", why);
        return true;
    }

private:
    // Bounds the recursion of Parse, and with it the stack a text can use up. The root is at depth
    // 0, so 17 arrays inside one another pass and an 18th fails.
    static constexpr int kMaxDepth = 16;

    // Always returns false, so that a caller can report and leave in one statement. The position
    // is counted from 1: an empty text gives "an early end at character 1".
    bool Fail(const std::string& what, std::string& why)
    {
        why = what + " at character " + std::to_string(itsAt + 1);
        return false;
    }
    void Skip()
    {
        while (itsAt < itsText.size() && (itsText[itsAt] == ' ' || itsText[itsAt] == '\n' ||
                                          itsText[itsAt] == '\r' || itsText[itsAt] == '\t'))
            ++itsAt;
    }
    // Takes `word` if the text goes on with it, else moves nothing. Near the end substr gives a
    // shorter piece, which then differs. What follows the word is not looked at: in "nullx" the
    // word is taken and the x is refused by whoever reads on.
    bool Word(std::string_view word)
    {
        if (itsText.substr(itsAt, word.size()) != word)
            return false;
        itsAt += word.size();
        return true;
    }
    bool String(std::string& out, std::string& why)
    {
        // The caller has already seen the quote at itsAt, so it is not checked again.
        ++itsAt; // the opening quote
        while (itsAt < itsText.size() && itsText[itsAt] != '"')
        {
            const char c = itsText[itsAt];
            // The cast matters where char is signed: a byte of a UTF-8 sequence would otherwise be
            // negative and be taken for a control character.
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character in a string", why);
            if (c == '\\')
            {
                // A backslash as the last character leaves the loop with itsAt at the end, where
                // the check below reports the string as unterminated.
                if (++itsAt >= itsText.size())
                    break;
                const char e = itsText[itsAt];
                static const std::string_view kPlain = "\"\\/bfnrt";
                if (kPlain.find(e) == std::string_view::npos && e != 'u')
                    return Fail("an unknown escape in a string", why);
                if (e == 'u')
                {
                    for (int k = 1; k <= 4; ++k)
                        if (itsAt + std::size_t(k) >= itsText.size() ||
                            !std::isxdigit(
                                static_cast<unsigned char>(itsText[itsAt + std::size_t(k)])))
                            return Fail("a broken \\u escape", why);
                    // Moves from the u to the last hex digit; the shared step below then passes
                    // that digit.
                    itsAt += 4;
                    out += '?'; // keys are plain; what an escape spells is never needed
                }
                else
                    out += e;
                ++itsAt;
                continue;
            }
            out += c;
            ++itsAt;
        }
        if (itsAt >= itsText.size())
            return Fail("an unterminated string", why);
        ++itsAt;
        return true;
    }
    // Checks JSON's number grammar and keeps the text without converting it, so a 64-bit count
    // never loses digits by going through a double.
    bool Number(Value& out, std::string& why)
    {
        const std::size_t start = itsAt;
        if (itsAt < itsText.size() && itsText[itsAt] == '-')
            ++itsAt;
        auto digits = [&]
        {
            const std::size_t from = itsAt;
            while (itsAt < itsText.size() && itsText[itsAt] >= '0' && itsText[itsAt] <= '9')
                ++itsAt;
            return itsAt - from;
        };
        const std::size_t first = itsAt;
        const std::size_t whole = digits();
        // `first` lies after the sign, so the rule against leading zeros holds for negatives too:
        // "0" and "-0" pass, "01" and "-05" do not.
        if (whole == 0 || (whole > 1 && itsText[first] == '0'))
            return Fail("a malformed number", why);
        if (itsAt < itsText.size() && itsText[itsAt] == '.')
        {
            ++itsAt;
            if (digits() == 0)
                return Fail("a malformed number", why);
        }
        if (itsAt < itsText.size() && (itsText[itsAt] == 'e' || itsText[itsAt] == 'E'))
        {
            ++itsAt;
            if (itsAt < itsText.size() && (itsText[itsAt] == '+' || itsText[itsAt] == '-'))
                ++itsAt;
            if (digits() == 0)
                return Fail("a malformed number", why);
        }
        out.kind = Value::Kind::Number;
        out.number = itsText.substr(start, itsAt - start);
        return true;
    }
    // Reads one value of any kind into `out`, which must be fresh, and calls itself one level
    // deeper for members and items.
    bool Parse(Value& out, int depth, std::string& why)
    {
        if (depth > kMaxDepth)
            return Fail("values nested too deep", why);
        Skip();
        if (itsAt >= itsText.size())
            return Fail("an early end", why);
        const char c = itsText[itsAt];
        if (c == '{')
        {
            out.kind = Value::Kind::Object;
            ++itsAt;
            Skip();
            if (itsAt < itsText.size() && itsText[itsAt] == '}')
                return ++itsAt, true;
            for (;;)
            {
                // Also reached after a comma, so a trailing comma as in {"a": 1,} fails here with
                // "a key expected".
                Skip();
                if (itsAt >= itsText.size() || itsText[itsAt] != '"')
                    return Fail("a key expected", why);
                std::string key;
                if (!String(key, why))
                    return false;
                Skip();
                if (itsAt >= itsText.size() || itsText[itsAt] != ':')
                    return Fail("':' expected", why);
                ++itsAt;
                Value v;
                if (!Parse(v, depth + 1, why))
                    return false;
                // Refusing repeats leaves Member one possible answer. The value has been read by
                // now, so the reported position is behind it.
                if (out.Member(key))
                    return Fail("the key \"" + key + "\" twice", why);
                out.keys.push_back(std::move(key));
                out.values.push_back(std::move(v));
                Skip();
                if (itsAt < itsText.size() && itsText[itsAt] == ',')
                {
                    ++itsAt;
                    continue;
                }
                if (itsAt < itsText.size() && itsText[itsAt] == '}')
                    return ++itsAt, true;
                return Fail("',' or '}' expected", why);
            }
        }
        if (c == '[')
        {
            out.kind = Value::Kind::Array;
            ++itsAt;
            Skip();
            if (itsAt < itsText.size() && itsText[itsAt] == ']')
                return ++itsAt, true;
            for (;;)
            {
                // After a comma a value must follow: in [1,] Parse meets the bracket and reports
                // "a value expected".
                Value v;
                if (!Parse(v, depth + 1, why))
                    return false;
                out.items.push_back(std::move(v));
                Skip();
                if (itsAt < itsText.size() && itsText[itsAt] == ',')
                {
                    ++itsAt;
                    continue;
                }
                if (itsAt < itsText.size() && itsText[itsAt] == ']')
                    return ++itsAt, true;
                return Fail("',' or ']' expected", why);
            }
        }
        if (c == '"')
        {
            out.kind = Value::Kind::String;
            return String(out.text, why);
        }
        if (Word("null"))
            return out.kind = Value::Kind::Null, true;
        if (Word("true"))
            return out.kind = Value::Kind::Bool, out.boolean = true, true;
        if (Word("false"))
            return out.kind = Value::Kind::Bool, out.boolean = false, true;
        if (c == '-' || (c >= '0' && c <= '9'))
            return Number(out, why);
        return Fail("a value expected", why);
    }

    std::string_view itsText;
    // Index of the next unread character. It never exceeds the text's size, which Word relies on,
    // as substr throws for a start beyond the end.
    std::size_t itsAt = 0;
};

/// The whole number `v` (no fraction or exponent) within [low, high].
template <typename T> bool Whole(const Value* v, T low, T high, T& out)
{
    if (!v || v->kind != Value::Kind::Number)
        return false;
    const char* end = v->number.data() + v->number.size();
    // from_chars stops at the first character that does not belong to an integer, so "1.5" and
    // "1e3" stop short of `end` and are refused. A figure too large for T comes back as an error.
    // `out` may already be written when the range check fails, so callers must not use it after a
    // false.
    auto [stop, error] = std::from_chars(v->number.data(), end, out);
    return error == std::errc() && stop == end && out >= low && out <= high;
}

// A count over the full 64-bit range. from_chars takes no minus sign for an unsigned type, so "-1"
// is refused and does not wrap round.
bool Count(const Value* v, std::uint64_t& out)
{
    return Whole<std::uint64_t>(v, 0, std::numeric_limits<std::uint64_t>::max(), out);
}
} // namespace

bool SolveSummary::Read(std::string_view text, SolveSummary& out, std::string& whyNot)
{
    // Checked before parsing, so that the size of the tree is bounded too.
    if (text.size() > kMaxTextSize)
    {
        whyNot = "the solver's answer is longer than " + std::to_string(kMaxTextSize) + " bytes";
        return false;
    }
    Value root;
    Parser parser(text);
    if (!parser.Document(root, whyNot))
        return false;
    if (root.kind != Value::Kind::Object)
        return whyNot = "the solver's answer is not an object", false;
    // Filled in place of `out`, so a failure halfway leaves the caller's summary as it was.
    SolveSummary s;
    auto missing = [&](const char* key)
    {
        whyNot = std::string("the field \"") + key + "\" is missing or not what it should be";
        return false;
    };
    if (!Count(root.Member("placements"), s.placements))
        return missing("placements");
    const Value* stars = root.Member("stars");
    if (!stars || stars->kind != Value::Kind::Array || stars->items.size() != 4)
        return missing("stars");
    std::uint64_t sum = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Compares with what is left of the placements instead of adding first, so the sum cannot
        // overflow; as sum never exceeds placements, the subtraction cannot wrap. With 10
        // placements and stars 4, 7, ... the second count is checked against 10 - 4 = 6 and
        // refused.
        if (!Count(&stars->items[std::size_t(i)], s.stars[i]) || s.stars[i] > s.placements - sum)
            return whyNot = "the star counts do not add up to the placements", false;
        sum += s.stars[i];
    }
    if (sum != s.placements)
        return whyNot = "the star counts do not add up to the placements", false;
    // The key must be there even when there is no best placement: null says so, while leaving it
    // out is an error.
    const Value* best = root.Member("best");
    if (!best || (best->kind != Value::Kind::Null && best->kind != Value::Kind::Object))
        return missing("best");
    if (best->kind == Value::Kind::Object)
    {
        s.hasBest = true;
        if (!Whole<long long>(best->Member("score"), std::numeric_limits<long long>::min(),
                              std::numeric_limits<long long>::max(), s.bestScore))
            return missing("best.score");
        if (!Whole<int>(best->Member("stars"), 0, 3, s.bestStars))
            return missing("best.stars");
        if (!Whole<int>(best->Member("pieces"), 0, 1 << 20, s.bestPieces))
            return missing("best.pieces");
    }
    // Absent and null both keep the default of -1; a present number must be a whole one in range.
    if (const Value* fewest = root.Member("fewest_pieces_three_stars");
        fewest && fewest->kind != Value::Kind::Null &&
        !Whole<int>(fewest, 0, 1 << 20, s.fewestPiecesThreeStars))
        return missing("fewest_pieces_three_stars");
    // Left out, it is the star counts' own figure.
    s.threeStarPlacements = s.stars[3];
    // May be left out, but if given it must repeat the fourth star count exactly.
    if (const Value* three = root.Member("three_star_placements"))
        if (!Count(three, s.threeStarPlacements) || s.threeStarPlacements != s.stars[3])
            return whyNot = "the three-star placements differ from the star counts", false;
    const Value* histogram = root.Member("histogram");
    if (!histogram || histogram->kind != Value::Kind::Array)
        return missing("histogram");
    std::uint64_t inBins = 0;
    for (const Value& bin : histogram->items)
    {
        Bin b;
        constexpr long long kLow = std::numeric_limits<long long>::min();
        constexpr long long kHigh = std::numeric_limits<long long>::max();
        // The order of the tests counts: the length is known before items are indexed, and b.from
        // is read before it serves as the lower limit for b.to.
        if (bin.kind != Value::Kind::Array || bin.items.size() != 3 ||
            !Whole<long long>(&bin.items[0], kLow, kHigh, b.from) ||
            !Whole<long long>(&bin.items[1], b.from, kHigh, b.to) || !Count(&bin.items[2], b.count))
            return whyNot = "a bin of the histogram is not [from, to, count] with from <= to",
                   false;
        // Both ends belong to a bin, so the next must start beyond the last one's end: after [0,
        // 9, 5] a bin from 9 is refused and one from 10 taken. Gaps are allowed.
        if (!s.histogram.empty() && b.from <= s.histogram.back().to)
            return whyNot = "the histogram's bins are out of order", false;
        // The same guard against overflow as for the stars. Bins that hold fewer placements than
        // the total are accepted.
        if (b.count > s.placements - inBins)
            return whyNot = "the histogram holds more placements than there are", false;
        inBins += b.count;
        s.histogram.push_back(b);
    }
    // From here on the fields are optional: left out they keep their defaults, but one of the
    // wrong kind still fails the whole read.
    if (const Value* runs = root.Member("runs"); runs && !Count(runs, s.runs))
        return missing("runs");
    if (const Value* threads = root.Member("threads");
        threads && !Whole<int>(threads, 0, 1 << 16, s.threads))
        return missing("threads");
    if (const Value* seconds = root.Member("seconds"))
    {
        if (seconds->kind != Value::Kind::Number)
            return missing("seconds");
        // strtod needs a terminated string, and the view ends in the middle of the larger text. An
        // exponent too large for a double gives infinity, which the check below refuses.
        const std::string digits(seconds->number);
        s.seconds = std::strtod(digits.c_str(), nullptr);
        // No solve lasts a century: a larger figure is damage, not a time.
        if (!std::isfinite(s.seconds) || s.seconds < 0 || s.seconds > kMaxSeconds)
            return missing("seconds");
    }
    if (const Value* partial = root.Member("partial"))
    {
        if (partial->kind != Value::Kind::Bool)
            return missing("partial");
        s.partial = partial->boolean;
    }
    out = std::move(s);
    return true;
}

// Writes the fields in a fixed order, with the -1 of fewestPiecesThreeStars turned into null,
// which Read maps back to -1.
std::string SolveSummary::Format() const
{
    auto n = [](auto v) { return std::to_string(v); };
    std::string s = "{\"placements\": " + n(placements) + ", \"stars\": [" + n(stars[0]) + ", " +
                    n(stars[1]) + ", " + n(stars[2]) + ", " + n(stars[3]) + "], \"best\": ";
    s += hasBest ? "{\"score\": " + n(bestScore) + ", \"stars\": " + n(bestStars) +
                       ", \"pieces\": " + n(bestPieces) + "}"
                 : std::string("null");
    s += ", \"fewest_pieces_three_stars\": " +
         (fewestPiecesThreeStars >= 0 ? n(fewestPiecesThreeStars) : std::string("null"));
    s += ", \"three_star_placements\": " + n(threeStarPlacements) + ", \"histogram\": [";
    for (std::size_t i = 0; i < histogram.size(); ++i)
        s += std::string(i ? ", " : "") + "[" + n(histogram[i].from) + ", " + n(histogram[i].to) +
             ", " + n(histogram[i].count) + "]";
    char secondsText[64];
    // Rounded to milliseconds: 1.23456 is written as 1.235.
    std::snprintf(secondsText, sizeof secondsText, "%.3f", seconds);
    s += "], \"runs\": " + n(runs) + ", \"seconds\": " + secondsText +
         ", \"threads\": " + n(threads) + ", \"partial\": " + (partial ? "true" : "false") + "}";
    return s;
}

// Adds up the bins that end before `score`. With bins [0, 9, 5] and [10, 19, 7], a score of 15
// gives 5, as the second bin reaches past it, and 20 gives 12.
std::uint64_t SolveSummary::PlacementsBelow(long long score) const
{
    std::uint64_t below = 0;
    for (const Bin& b : histogram)
        if (b.to < score)
            below += b.count;
    return below;
}

int SolveSummary::PercentBelow(long long score) const
{
    // Keeps the division below from dividing by zero.
    if (placements == 0)
        return 0;
    // 128-bit free: a share of at most 100 of a count that fits 64 bits.
    const long double share =
        (long double)PlacementsBelow(score) * 100.0L / (long double)placements;
    // Rounded down, so 199 of 200 placements give 99 and not 100.
    return int(std::floor(share));
}

// Copies the figures without checking them against each other. Runs, seconds, threads and partial
// are not set here and keep their defaults.
SolveSummary SolveSummary::Of(const SolverFigures& figures)
{
    SolveSummary s;
    s.placements = figures.placements;
    for (int i = 0; i < 4; ++i)
        s.stars[i] = figures.stars[i];
    // Derived from the count: with no placements the best fields are copied but do not count, and
    // Format writes null.
    s.hasBest = figures.placements > 0;
    s.bestScore = figures.bestScore;
    s.bestStars = figures.bestStars;
    s.bestPieces = figures.bestPieces;
    s.fewestPiecesThreeStars = figures.fewestPiecesThreeStars;
    s.threeStarPlacements = figures.stars[3];
    // Each score becomes a bin whose two ends are equal. The bins take the order in which `scores`
    // is walked, and Read accepts them again only if that is ascending without repeats.
    for (const auto& [score, count] : figures.scores)
        s.histogram.push_back({score, score, count});
    return s;
}
