#include "challenge/ChallengeProgress.h"

#include "platform/FileLock.h"
#include "platform/FileService.h"

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/Translate.h"
#include <sys/stat.h>

namespace
{
/// Whether the run (stars, score, ticks, pieces) `a` beats `b`: more stars, then a higher
/// score, then fewer ticks, then fewer pieces; a run that did not finish (0 ticks) never wins
/// a tie by its ticks.
bool BetterRun(int sa, long long a, long ta, int pa, int sb, long long b, long tb, int pb)
{
    if (sa != sb)
        return sa > sb;
    if (a != b)
        return a > b;
    if (ta != tb)
        return ta != 0 && (tb == 0 || ta < tb);
    return pa < pb;
}

/// The fewer of two counts where 0 means none.
long Fewer(long a, long b)
{
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

/// Takes `from`'s bests into `into` where they are better.
void TakeBetter(ChallengeProgress::Record& into, const ChallengeProgress::Record& from)
{
    if (!from.played && !from.skipped)
        return;
    if (from.played && (!into.played || BetterRun(0, from.best, from.bestTicks, from.bestPieces, 0,
                                                  into.best, into.bestTicks, into.bestPieces)))
    {
        into.best = from.best;
        into.bestTicks = from.bestTicks;
        into.bestPieces = from.bestPieces;
    }
    into.stars = std::max(into.stars, from.stars);
    into.fewestTicks = Fewer(into.fewestTicks, from.fewestTicks);
    into.fewestPieces = int(Fewer(into.fewestPieces, from.fewestPieces));
    into.skipped = into.skipped || from.skipped;
    into.played = into.played || from.played;
    if (into.extra.empty())
        into.extra = from.extra;
}

constexpr const char* kHeader = "Quorvin progress 1";
constexpr std::size_t kMaxFileSize = 16u << 20;
/// The most fields a newer game's line may add: a line with more is damaged.
constexpr std::size_t kMaxExtraFields = 64;

// The whole text must be one decimal number in the range: "5x", "+5" and an overflowing number are
// refused.
bool Number(const std::string& text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

// An id is written as one word of a space-separated line. A space inside it would give the record
// five words instead of four, and ReadText would then refuse the file. The cast lets bytes above
// 127 through where char is signed.
bool ValidId(const std::string& id)
{
    if (id.empty() || id.size() > 200)
        return false;
    for (char c : id)
        if ((unsigned char)c <= ' ' || c == 127)
            return false;
    return true;
}

/// The fields of `w` from `first` on, space-separated, into `extra`; false when there are too
/// many or one is not a word (a control character, an overlong run of bytes).
bool ExtraFields(const std::vector<std::string>& w, std::size_t first, std::string& extra)
{
    extra.clear();
    if (w.size() > first + kMaxExtraFields)
        return false;
    for (std::size_t i = first; i < w.size(); ++i)
    {
        if (!ValidId(w[i]))
            return false;
        extra += (i > first ? " " : "") + w[i];
    }
    return true;
}

/// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder, std::string& whyNot)
{
    for (std::size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '/')
        {
            const std::string part = folder.substr(0, at);
            struct stat info;
            if (::stat(part.c_str(), &info) == 0)
                continue;
            // Another game may make it at the same moment.
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            {
                whyNot = TrArgs("cannot make the folder %1", {part});
                return false;
            }
        }
    return true;
}
} // namespace

std::string ChallengeProgress::DefaultPath()
{
    // A relative XDG_DATA_HOME is passed over, as it would make the file depend on the working
    // directory. HOME comes next, and the working directory is used only when HOME is unset or
    // empty.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home && home[0])
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/quorvin/progress.txt";
}

bool ChallengeProgress::Load(const std::string& path, std::string& warning)
{
    itsPath = path;
    itsChallenges.clear();
    itsArenas.clear();
    itsUnreadable.clear();
    if (!FileService::Exists(path))
        return true;
    std::string bytes;
    std::string why;
    if (!FileService::ReadRegularFile(path, kMaxFileSize, bytes, why))
    {
        // A file that cannot be read now (its permissions, a pipe) may hold good progress:
        // it stays where it is, and nothing is written over it in this run.
        itsUnreadable = why;
        warning = TrArgs("Your challenge progress in %1 could not be read (%2). It is left as it "
                         "is; what you earn now is kept only while the game runs.",
                         {path, why});
        return false;
    }
    std::string problem;
    if (!ReadText(bytes, problem))
    {
        // Nothing is lost: the damaged file is kept beside the fresh one, and a copy set aside
        // before is never replaced.
        std::string aside = path + ".damaged";
        for (int n = 1; FileService::Exists(aside) || std::filesystem::is_symlink(aside); ++n)
            aside = path + ".damaged." + std::to_string(n);
        std::rename(path.c_str(), aside.c_str());
        warning = TrArgs("Your challenge progress in %1 could not be read (%2), so it starts "
                         "afresh. The old file is kept as %3.",
                         {path, problem, aside});
        return false;
    }
    return true;
}

bool ChallengeProgress::ReadText(std::string_view bytes, std::string& problem)
{
    std::map<std::string, Record> challenges;
    std::map<std::string, Record> arenas;
    std::istringstream in{std::string(bytes)};
    std::string line;
    long number = 0;
    while (problem.empty() && std::getline(in, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1)
        {
            if (line != kHeader)
                problem = "it does not begin with \"" + std::string(kHeader) + "\"";
            continue;
        }
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        long long stars = 0;
        long long best = 0;
        long long m[4] = {};
        const bool metrics = w.size() >= 8;
        const bool skipped = w.size() >= 9 && w[8] == "skipped";
        // A newer game's fields follow the known ones; a line of five to seven fields is
        // a metrics line cut short, not a longer one.
        std::string extra;
        if (!w.empty() && w[0] == "challenge" && (w.size() == 4 || metrics) && ValidId(w[1]) &&
            Number(w[2], 0, 3, stars) && Number(w[3], 0, 1000000000000LL, best) &&
            (!metrics || (Number(w[4], 0, 1000000000LL, m[0]) && Number(w[5], 0, 99999, m[1]) &&
                          Number(w[6], 0, 1000000000LL, m[2]) && Number(w[7], 0, 99999, m[3]) &&
                          ExtraFields(w, skipped ? 9 : 8, extra))))
        {
            Record r;
            r.stars = int(stars);
            r.best = best;
            r.bestTicks = long(m[0]);
            r.bestPieces = int(m[1]);
            r.fewestTicks = long(m[2]);
            r.fewestPieces = int(m[3]);
            r.skipped = skipped;
            r.extra = extra;
            // A challenge skipped before any run of it was recorded has no best yet.
            r.played = !(r.skipped && stars == 0 && best == 0 && m[0] == 0 && m[2] == 0);
            challenges[w[1]] = r;
        }
        else if (w.size() >= 3 && w[0] == "arena" && ValidId(w[1]) &&
                 Number(w[2], 0, 1000000000000LL, best) && ExtraFields(w, 3, extra))
        {
            Record r;
            r.best = best;
            r.played = true;
            r.extra = extra;
            arenas[w[1]] = r;
        }
        else
            problem = "line " + std::to_string(number) + " is not a record of progress";
    }
    if (problem.empty() && number == 0)
        problem = "it is empty";
    if (!problem.empty())
        return false;
    itsChallenges = std::move(challenges);
    itsArenas = std::move(arenas);
    return true;
}

std::string ChallengeProgress::Text() const
{
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [id, r] : itsChallenges)
    {
        text += "challenge " + id + " " + std::to_string(r.stars) + " " + std::to_string(r.best);
        // A newer game's fields come after the metrics, so a line that has them is long.
        if (r.bestTicks || r.bestPieces || r.fewestTicks || r.fewestPieces || r.skipped ||
            !r.extra.empty())
            text += " " + std::to_string(r.bestTicks) + " " + std::to_string(r.bestPieces) + " " +
                    std::to_string(r.fewestTicks) + " " + std::to_string(r.fewestPieces) +
                    (r.skipped ? " skipped" : "");
        if (!r.extra.empty())
            text += " " + r.extra;
        text += "\n";
    }
    for (const auto& [key, r] : itsArenas)
        text += "arena " + key + " " + std::to_string(r.best) +
                (r.extra.empty() ? "" : " " + r.extra) + "\n";
    return text;
}

void ChallengeProgress::Merge(const ChallengeProgress& other)
{
    // Records only grow: the more stars and the better of each best.
    auto take = [](std::map<std::string, Record>& into, const std::map<std::string, Record>& from)
    {
        for (const auto& [key, r] : from)
        {
            Record& mine = into[key];
            TakeBetter(mine, r);
            if (!r.extra.empty())
                mine.extra = r.extra;
        }
    };
    take(itsChallenges, other.itsChallenges);
    take(itsArenas, other.itsArenas);
}

bool ChallengeProgress::Save(std::string& whyNot)
{
    if (!itsUnreadable.empty())
    {
        whyNot = TrArgs("The challenge progress could not be saved to %1: the file there could not "
                        "be read (%2), so it is left as it is.",
                        {itsPath, itsUnreadable});
        return false;
    }
    const std::size_t slash = itsPath.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(itsPath.substr(0, slash), whyNot))
        return false;
    // Another running game may have saved since this one read the file: under the lock,
    // what is there now is read again and merged, so that neither drops the other's records.
    FileLock lock(itsPath + ".lock");
    std::string bytes;
    std::string why;
    if (FileService::Exists(itsPath) &&
        FileService::ReadRegularFile(itsPath, kMaxFileSize, bytes, why))
    {
        ChallengeProgress there;
        std::string problem;
        if (there.ReadText(bytes, problem))
            Merge(there);
    }
    const std::string text = Text();
    if (!FileService::WriteAtomically(itsPath, text, why))
    {
        whyNot = TrArgs("The challenge progress could not be saved to %1: %2.", {itsPath, why});
        return false;
    }
    return true;
}

ChallengeProgress::Record ChallengeProgress::ForChallenge(const std::string& id) const
{
    // find is used because operator[] would add an entry, and Text would then save a challenge
    // that was never played.
    auto it = itsChallenges.find(id);
    return it == itsChallenges.end() ? Record() : it->second;
}

ChallengeProgress::Record ChallengeProgress::ForArena(std::string_view arenaFile) const
{
    auto it = itsArenas.find(ArenaKey(arenaFile));
    return it == itsArenas.end() ? Record() : it->second;
}

ChallengeProgress::Record ChallengeProgress::Better(Record one, const Record& other)
{
    if (other.played || other.skipped)
        TakeBetter(one, other);
    return one;
}

ChallengeProgress::Record ChallengeProgress::ForChallenge(const std::string& id,
                                                          const std::string& formerId) const
{
    return Better(ForChallenge(id), ForChallenge(formerId));
}

bool ChallengeProgress::Adopt(const std::string& id, const std::string& formerId)
{
    const Record former = ForChallenge(formerId);
    if ((!former.played && !former.skipped) || !ValidId(id) || id == formerId)
        return false;
    const Record now = ForChallenge(id);
    const Record merged = ForChallenge(id, formerId);
    if (now.played && merged.best == now.best && merged.stars == now.stars &&
        merged.skipped == now.skipped && merged.fewestTicks == now.fewestTicks &&
        merged.fewestPieces == now.fewestPieces)
        return false;
    itsChallenges[id] = merged;
    return true;
}

bool ChallengeProgress::RecordChallenge(const std::string& id, int stars, long long score)
{
    if (!ValidId(id))
        return false;
    // Creates the entry on the first run. `played` makes that first score count as a best even
    // when it is 0.
    Record& r = itsChallenges[id];
    const bool best = !r.played || score > r.best;
    if (best)
        r.best = score;
    // Stars and best score rise independently. An unfinished run scoring 300 sets the best with 0
    // stars; a later one with three stars and 200 points raises the stars, but the result is false
    // because the score is no new best.
    if (stars > r.stars)
        r.stars = stars;
    r.played = true;
    return best;
}

ChallengeProgress::NewBests ChallengeProgress::RecordRun(const std::string& id, const Run& run)
{
    NewBests news;
    if (!ValidId(id))
        return news;
    Record& r = itsChallenges[id];
    // A run that never reached the finish has no score, ticks or pieces to its name.
    const long long score = run.finished ? run.score : 0;
    const long ticks = run.finished ? std::max(run.ticks, 1L) : 0;
    const int pieces = run.finished ? run.pieces : 0;
    // The stars of the best run are not kept apart from the challenge's: the best run is
    // ranked by score, then ticks, then pieces.
    news.run =
        !r.played || BetterRun(0, score, ticks, pieces, 0, r.best, r.bestTicks, r.bestPieces);
    if (news.run)
    {
        r.best = score;
        r.bestTicks = ticks;
        r.bestPieces = pieces;
    }
    if (ticks && (r.fewestTicks == 0 || ticks < r.fewestTicks))
    {
        r.fewestTicks = ticks;
        news.ticks = true;
    }
    // A three-star run with no piece placed keeps 0, which reads as none: such a challenge
    // has no fewest pieces to chase.
    if (run.finished && run.stars == 3 && pieces > 0 &&
        (r.fewestPieces == 0 || pieces < r.fewestPieces))
    {
        r.fewestPieces = pieces;
        news.pieces = true;
    }
    r.stars = std::max(r.stars, run.stars);
    r.played = true;
    return news;
}

bool ChallengeProgress::Skip(const std::string& id)
{
    if (!ValidId(id))
        return false;
    Record& r = itsChallenges[id];
    if (r.skipped)
        return false;
    r.skipped = true;
    return true;
}

bool ChallengeProgress::RecordArena(std::string_view arenaFile, long long score)
{
    // The key is made here from the file's text, so it needs no ValidId test: it is 16 hexadecimal
    // digits.
    Record& r = itsArenas[ArenaKey(arenaFile)];
    const bool best = !r.played || score > r.best;
    if (best)
        r.best = score;
    r.played = true;
    return best;
}

std::string ChallengeProgress::ArenaKey(std::string_view arenaFile)
{
    // The grid and the switch end at the first line after the cells; the notes follow. The
    // size line says how many cell lines there are.
    std::vector<std::string_view> lines;
    std::string_view rest = arenaFile;
    int width = 0;
    int height = 0;
    // If the size line is unusable or the cells end early, this value stands and the whole file is
    // hashed.
    std::size_t end = arenaFile.size();
    for (std::size_t n = 0; !rest.empty(); ++n)
    {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        // The view is copied into a string because sscanf needs a terminating zero, which a view
        // into the file does not have.
        if (n == 1)
            std::sscanf(std::string(line).c_str(), "%d %d", &width, &height);
        if (n >= 3 && width > 0 && height > 0 && n == 3 + std::size_t(width) * height)
        {
            // The gravity switch: everything up to its end.
            end = std::size_t(line.data() - arenaFile.data()) + line.size();
            break;
        }
        if (lf == std::string_view::npos)
            break;
        rest.remove_prefix(lf + 1);
    }
    // These keys are stored in the progress file, so changing the hash or the bytes it covers
    // would cut saved arena records off from their arenas.
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (char c : arenaFile.substr(0, end))
        if (c != '\r')
        {
            // Without the cast, a byte above 127 would be sign-extended where char is signed and
            // would change the upper bits of the hash too.
            hash ^= (unsigned char)c;
            hash *= 1099511628211ULL;
        }
    // Room for 16 hexadecimal digits and the terminating zero; the leading zeros keep the length
    // fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}
