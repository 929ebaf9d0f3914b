/*
 * Writes a run's figures as lines of key and value, reads such text back with its numbers held to
 * ranges, and makes figures afresh by rolling the arena through RunTrace. Text and Read share the
 * header and the keys, so a change to one needs the same change in the other. RollArena sets
 * neither the code nor the stars, yet SameFigures compares the stars too.
 */
#include "play/RunProof.h"

#include "platform/Translate.h"
#include "play/RunTrace.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
constexpr std::string_view kHeader = "Quorvin run ";

/// `word` as a whole number from `low` to `high`; false when it is not one.
bool Number(const std::string& word, long long low, long long high, long long& value)
{
    // Twenty characters are enough for the longest long long, 19 digits and a minus sign.
    if (word.empty() || word.size() > 20)
        return false;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old error left there would refuse a good number.
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    // The end check refuses a word with a tail, such as "12x"; `value` is written only after every
    // check has passed.
    if (errno != 0 || *end != '\0' || v < low || v > high)
        return false;
    value = v;
    return true;
}
} // namespace

std::string RunProof::Text() const
{
    std::string text = std::string(kHeader) + std::to_string(kVersion) + "\n";
    text += "code " + code + "\n";
    text += "limit " + std::to_string(limit) + "\n";
    text += std::string("fast ") + (fast ? "1" : "0") + "\n";
    text += std::string("finished ") + (finished ? "1" : "0") + "\n";
    text += "score " + std::to_string(score) + "\n";
    text += "ticks " + std::to_string(ticks) + "\n";
    // Negative stars mean that the run states none; the line is then left out, and Read keeps the
    // default.
    if (stars >= 0)
        text += "stars " + std::to_string(stars) + "\n";
    return text;
}

bool RunProof::Read(std::string_view text, RunProof& out, std::string& whyNot)
{
    // Returns false so that a check can set the reason and leave in one statement.
    auto bad = [&](const std::string& what)
    {
        whyNot = "The run the picture states is damaged: " + what + ".";
        return false;
    };
    if (text.substr(0, kHeader.size()) != kHeader)
        return bad("it does not begin with \"Quorvin run\"");
    RunProof proof;
    bool first = true;
    bool hasCode = false;
    bool hasScore = false;
    while (!text.empty())
    {
        const std::size_t lf = text.find('\n');
        std::string line(text.substr(0, lf));
        // A last line without a line feed is taken whole and empties the text, which ends the
        // loop.
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        // White space at a line's end (a CR LF line end among it) is no part of the entry.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        // Only the first space splits the line, so a value may hold spaces. A line without one is
        // all key with an empty value, which the number entries refuse.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        long long v = 0;
        if (first)
        {
            first = false;
            // The header's own trailing space may have gone with the line's white space.
            const std::string version =
                line.size() > kHeader.size() ? line.substr(kHeader.size()) : std::string();
            if (!Number(version, 1, 1000000000, v))
                return bad("its version \"" + version + "\" is no number");
            // A newer version is turned away before its entries are read, with its own message,
            // since the text is not damaged.
            if (v > kVersion)
            {
                whyNot = "The picture's run is of version " + version +
                         ", made by a later Quorvin than this one, which reads version " +
                         std::to_string(kVersion) + ": update Quorvin to check it.";
                return false;
            }
            continue;
        }
        if (line.empty())
            continue;
        // A key that matches no branch is passed over without an error, and when a key comes twice
        // the later line counts.
        if (key == "code")
        {
            proof.code = value;
            hasCode = !value.empty();
        }
        else if (key == "limit" || key == "ticks")
        {
            if (!Number(value, 0, 1000000000, v))
                return bad(key + " \"" + value + "\" is no number of ticks");
            (key == "limit" ? proof.limit : proof.ticks) = long(v);
        }
        else if (key == "fast" || key == "finished")
        {
            if (value != "0" && value != "1")
                return bad(key + " is \"" + value + "\", not 0 or 1");
            (key == "fast" ? proof.fast : proof.finished) = value == "1";
        }
        else if (key == "score")
        {
            // Scores may be negative; both bounds, 10 to the 18th either way, fit in a long long.
            if (!Number(value, -1000000000000000000LL, 1000000000000000000LL, v))
                return bad("the score \"" + value + "\" is no number");
            proof.score = v;
            hasScore = true;
        }
        else if (key == "stars")
        {
            if (!Number(value, 0, 3, v))
                return bad("the stars \"" + value + "\" are not 0 to 3");
            proof.stars = int(v);
        }
    }
    // Only the code and the score are required; other entries left out keep their defaults.
    if (!hasCode)
        return bad("it holds no code");
    if (!hasScore)
        return bad("it states no score");
    // `out` is written only here, so a refused text leaves the caller's proof as it was.
    out = std::move(proof);
    return true;
}

RunProof RunProof::RollArena(std::string_view arena, long limit, bool fast)
{
    RunTraceSettings settings;
    settings.ticks = limit;
    settings.fast = fast;
    settings.trace = false;
    int status = 0;
    const std::string lines = RunTrace::Text(arena, settings, status);
    RunProof run;
    run.limit = limit;
    run.fast = fast;
    run.finished = status == RunTrace::kFinished;
    // Without a trace the run tells only its END and STATS lines.
    auto number = [&](std::string_view key) -> long long
    {
        // Reads the number after the first place `key` occurs, up to the first character that is
        // no digit: "END ticks=120 score=45" gives 120 and 45. A key that is not found gives -1.
        const std::size_t at = lines.find(key);
        return at == std::string::npos ? -1 : std::atoll(lines.c_str() + at + key.size());
    };
    run.ticks = long(number("END ticks="));
    run.score = number(" score=");
    return run;
}

bool RunProof::SameFigures(const RunProof& other) const
{
    // The code, limit and speed are left out: they say how the run was rolled, not how it came
    // out.
    return finished == other.finished && score == other.score && ticks == other.ticks &&
           stars == other.stars;
}

std::string RunProof::FiguresText() const
{
    // The runner's lines stay English: it chooses no language.
    std::string text = TrArgs(finished ? QV_TR_MARK("score %1 in %2 ticks, finished")
                                       : QV_TR_MARK("score %1 in %2 ticks, not finished"),
                              {std::to_string(score), std::to_string(ticks)});
    // Only exactly one star takes the singular, so none reads "0 stars"; negative stars add
    // nothing.
    if (stars >= 0)
        text += ", " + TrArgs(stars == 1 ? QV_TR_MARK("%1 star") : QV_TR_MARK("%1 stars"),
                              {std::to_string(stars)});
    return text;
}
