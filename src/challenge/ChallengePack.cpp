/*
 * Reads, writes and installs challenge packs, which come either as a folder with a text file
 * beside its challenge files or as one file holding the same parts as blocks with their lengths.
 * Load picks the reader; both readers take the title and order from ReadText, pass the challenges
 * through AddChallenge in that order, and hand over the result only once the whole pack has been
 * read. FormatText and FormatFile write the two layouts back. Install loads the source completely
 * before it touches the packs folder, builds the new copy in a hidden folder there and renames it
 * into place.
 */
#include "challenge/ChallengePack.h"

#include "challenge/ChallengeProgress.h"
#include "challenge/EntryText.h"
#include "platform/FileService.h"

#include "platform/Translate.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace
{
/// Reads text line by line and blocks of bytes; `Fail` words the first problem.
class Lines
{
public:
    /// `what` names the file the lines are read from; empty for the pack file itself.
    Lines(std::string_view bytes, std::string what) : itsRest(bytes), itsWhat(std::move(what)) {}

    /// The next line without its line end; false at the end of the bytes.
    bool Line(std::string_view& line)
    {
        // A line end at the very end of the bytes leaves nothing behind it, so it does not produce
        // an extra empty line.
        if (itsRest.empty())
            return false;
        // Counted as the line is taken, so that Fail names the line just read.
        ++itsLine;
        const std::size_t lf = itsRest.find('\n');
        line = itsRest.substr(0, lf);
        // A last line without LF is still returned; the rest then becomes empty and the next call
        // ends the reading.
        itsRest = lf == std::string_view::npos ? std::string_view() : itsRest.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
    /// The next `n` bytes and the LF after them.
    bool Block(std::size_t n, std::string_view& out)
    {
        // There must be a byte beyond the block for its LF: n = 5 needs at least 6 bytes left. The
        // size test comes first because it guards the index.
        if (n >= itsRest.size() || itsRest[n] != '\n')
            return false;
        out = itsRest.substr(0, n);
        // Line numbers go on counting in terms of the whole file: a block with 3 line ends in it
        // moves the count by 4, its closing LF included.
        itsLine += long(std::count(out.begin(), out.end(), '\n')) + 1;
        itsRest.remove_prefix(n + 1);
        return true;
    }
    // Returns false in every case, so that a reader can word the problem and leave with a single
    // return statement.
    bool Fail(const std::string& problem, std::string& whyNot) const
    {
        // Without a file name the line is the pack file's own.
        whyNot = itsWhat.empty()
                     ? TrArgs("The challenge pack is damaged: the pack file's line %1 %2.",
                              {std::to_string(itsLine), problem})
                     : TrArgs("The challenge pack is damaged: %1 line %2 %3.",
                              {itsWhat, std::to_string(itsLine), problem});
        return false;
    }

private:
    // A view, as are the lines and blocks cut from it: the bytes given to the constructor must
    // outlive them all.
    std::string_view itsRest;
    std::string itsWhat;
    long itsLine = 0;
};

// Folds only ASCII letters, whatever the locale. PlainName uses it for the ending and ReadText to
// find names that differ only in case.
std::string Lower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

/// Reads the challenge file `name`'s bytes into the pack's list.
bool AddChallenge(const std::string& name, std::string_view bytes, ChallengePack& pack,
                  std::string& whyNot)
{
    // Read into a local entry first, so a refused challenge adds nothing to the pack's list.
    PackChallenge entry;
    std::string why;
    if (!Challenge::Read(bytes, entry.challenge, why))
    {
        whyNot = TrArgs("The challenge pack is damaged: %1 is refused. %2", {name, why});
        return false;
    }
    entry.name = name;
    // The raw bytes are kept beside the parsed challenge; FormatFile and Install write these out
    // instead of formatting the challenge anew.
    entry.bytes = bytes;
    pack.challenges.push_back(std::move(entry));
    return true;
}
} // namespace

bool ChallengePack::PlainName(std::string_view name)
{
    // The shortest name is one character and ".qvc". The length is tested first, since size() - 4
    // would wrap around for a shorter name. The ending may be in capitals.
    if (name.size() < 5 || name.size() > kMaxNameLength || name.front() == '.' ||
        Lower(name.substr(name.size() - 4)) != ".qvc")
        return false;
    // With no '/' or '\' among the allowed characters, a name cannot point into another folder,
    // which ReadFolder and Install rely on when they append it to a path. Ranges are spelt out so
    // that the locale has no say.
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
                       });
}

// Sets only the title, author and licence of `out`; its challenges are left to the caller, who
// gets their names in `order`. On failure neither is changed.
bool ChallengePack::ReadText(std::string_view bytes, ChallengePack& out,
                             std::vector<std::string>& order, std::string& whyNot)
{
    Lines lines(bytes, kTextName);
    if (bytes.size() > kMaxTextSize)
        return lines.Fail(TrArgs("is not reached: the file is larger than %1 bytes",
                                 {std::to_string(kMaxTextSize)}),
                          whyNot);
    std::string_view line;
    if (!lines.Line(line) || line != kHeader)
        return lines.Fail(TrArgs("does not begin with \"%1\": this is not a Quorvin challenge pack",
                                 {std::string(kHeader)}),
                          whyNot);
    ChallengePack pack;
    std::vector<std::string> names;
    // Holds the names in lower case, so "A.qvc" and "a.qvc" count as a repeat: both would be the
    // same file on a file system that ignores case.
    std::set<std::string> seen;
    bool hasTitle = false;
    bool hasAuthor = false;
    bool hasLicence = false;
    while (lines.Line(line))
    {
        if (line.empty())
            continue;
        std::string_view rest = line;
        const std::string_view key = EntryText::Word(rest);
        if (!EntryText::Plain(rest))
            return lines.Fail(Tr("holds a control character"), whyNot);
        if (key == "title" || key == "author" || key == "licence")
        {
            // One branch serves three entries: the reference picks the flag of the entry at hand,
            // so a repeat is found whatever stands between the two lines.
            bool& has = key == "title" ? hasTitle : key == "author" ? hasAuthor : hasLicence;
            if (has)
                return lines.Fail(TrArgs("repeats the entry \"%1\"", {std::string(key)}), whyNot);
            has = true;
            if (rest.size() > kMaxTextLength)
                return lines.Fail(
                    TrArgs("is longer than %1 characters", {std::to_string(kMaxTextLength)}),
                    whyNot);
            // Author and licence may be left out, but an entry that is present must say something.
            if (rest.empty())
                return lines.Fail(TrArgs("gives an empty %1", {std::string(key)}), whyNot);
            (key == "title" ? pack.title : key == "author" ? pack.author : pack.licence) = rest;
        }
        else if (key == "order")
        {
            if (rest.empty())
                return lines.Fail(Tr("names no challenge"), whyNot);
            // Names are appended across lines, so a long order may be split over several "order"
            // entries, which is how FormatText writes it.
            while (!rest.empty())
            {
                const std::string_view name = EntryText::Word(rest);
                if (!PlainName(name))
                    return lines.Fail(
                        TrArgs("names \"%1\", which is not a plain challenge file name (letters, "
                               "digits, '-', '_' and '.', ending in .qvc)",
                               {EntryText::Quoted(name)}),
                        whyNot);
                if (!seen.insert(Lower(name)).second)
                    return lines.Fail(TrArgs("names %1 a second time", {std::string(name)}),
                                      whyNot);
                // Tested before the name is added, so exactly kMaxChallenges names are still
                // accepted.
                if (names.size() >= kMaxChallenges)
                    return lines.Fail(
                        TrArgs("names more than %1 challenges", {std::to_string(kMaxChallenges)}),
                        whyNot);
                names.emplace_back(name);
            }
        }
        else
            return lines.Fail(TrArgs("holds the unknown entry \"%1\"", {EntryText::Quoted(key)}),
                              whyNot);
    }
    if (!hasTitle)
        return lines.Fail(Tr("ends without a title"), whyNot);
    if (names.empty())
        return lines.Fail(Tr("ends without an order of challenges"), whyNot);
    // Nothing is handed over before this point, when the required title and order are known to be
    // there.
    out.title = std::move(pack.title);
    out.author = std::move(pack.author);
    out.licence = std::move(pack.licence);
    order = std::move(names);
    return true;
}

bool ChallengePack::ReadFolder(const std::string& folder, ChallengePack& out, std::string& whyNot)
{
    std::string text;
    std::string why;
    // An empty folder stays empty, so that the names are looked up in the current directory;
    // adding a '/' would point at the root. Load passes an empty one for a bare text file name.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (!FileService::ReadRegularFile(base + kTextName, kMaxTextSize, text, why))
    {
        whyNot =
            TrArgs("The challenge pack \"%1\" cannot be read: %2: %3.", {folder, kTextName, why});
        return false;
    }
    ChallengePack pack;
    std::vector<std::string> order;
    if (!ReadText(text, pack, order, whyNot))
        return false;
    // The pack limit covers the text and the challenges together. It is tested after each file, so
    // reading stops at the first one that goes over it.
    std::size_t total = text.size();
    for (const std::string& name : order)
    {
        std::string bytes;
        if (!FileService::ReadRegularFile(base + name, Challenge::kMaxFileSize, bytes, why))
        {
            whyNot = TrArgs("The challenge pack is damaged: %1 cannot be read: %2.", {name, why});
            return false;
        }
        total += bytes.size();
        if (total > kMaxPackSize)
        {
            whyNot = TrArgs("The challenge pack is larger than any pack can be (at most %1 bytes).",
                            {std::to_string(kMaxPackSize)});
            return false;
        }
        if (!AddChallenge(name, bytes, pack, whyNot))
            return false;
    }
    out = std::move(pack);
    return true;
}

// Blocks are first collected as they come and only parsed once the whole file has been walked, so
// a fault in the file's structure is reported before one inside a challenge.
bool ChallengePack::ReadFile(std::string_view bytes, ChallengePack& out, std::string& whyNot)
{
    Lines lines(bytes, "");
    if (bytes.size() > kMaxPackSize)
    {
        whyNot = TrArgs("The challenge pack is larger than any pack can be (%1 bytes; at most %2).",
                        {std::to_string(bytes.size()), std::to_string(kMaxPackSize)});
        return false;
    }
    std::string_view line;
    if (!lines.Line(line) || line != kFileHeader)
        return lines.Fail(
            TrArgs("does not begin with \"%1\": this is not a Quorvin challenge pack file",
                   {std::string(kFileHeader)}),
            whyNot);
    // The whole text must be a number: from_chars takes no leading blank or '+', "12x" fails on
    // end != last, and a number too large for size_t sets the error. Only then is n compared with
    // the limit.
    auto length = [](std::string_view text, std::size_t high, std::size_t& n)
    {
        const char* first = text.data();
        const char* last = first + text.size();
        auto [end, error] = std::from_chars(first, last, n);
        return !text.empty() && error == std::errc() && end == last && n <= high;
    };
    ChallengePack pack;
    std::vector<std::string> order;
    bool hasText = false;
    // The blocks are views into `bytes`, so collecting them copies none of the challenges.
    std::vector<std::pair<std::string, std::string_view>> files;
    std::set<std::string> seen;
    while (lines.Line(line))
    {
        if (line.empty())
            continue;
        std::string_view rest = line;
        const std::string_view key = EntryText::Word(rest);
        std::size_t n = 0;
        std::string_view block;
        if (key == "pack")
        {
            if (hasText)
                return lines.Fail(Tr("gives a second pack.txt"), whyNot);
            if (!length(rest, kMaxTextSize, n))
                return lines.Fail(TrArgs("needs the length of pack.txt in bytes, at most %1",
                                         {std::to_string(kMaxTextSize)}),
                                  whyNot);
            if (!lines.Block(n, block))
                return lines.Fail(
                    TrArgs("promises %1 bytes of pack.txt and a line end, but the file ends first",
                           {std::to_string(n)}),
                    whyNot);
            // ReadText counts lines from the start of this block and names the text file in its
            // messages, so a problem there points into that text and not into the pack file.
            if (!ReadText(block, pack, order, whyNot))
                return false;
            hasText = true;
        }
        else if (key == "challenge")
        {
            // The order must be known by now, because the name is checked against it next.
            if (!hasText)
                return lines.Fail(Tr("gives a challenge before pack.txt"), whyNot);
            const std::string name(EntryText::Word(rest));
            // Compared exactly, case included, so the name in the block must be spelt as in the
            // order. PlainName need not be asked again, as the order holds only names that passed
            // it.
            if (std::find(order.begin(), order.end(), name) == order.end())
                return lines.Fail(
                    TrArgs("gives the challenge \"%1\", which pack.txt's order does not name",
                           {EntryText::Quoted(name)}),
                    whyNot);
            if (!seen.insert(name).second)
                return lines.Fail(TrArgs("gives %1 a second time", {name}), whyNot);
            if (!length(rest, Challenge::kMaxFileSize, n))
                return lines.Fail(TrArgs("needs the length of %1 in bytes, at most %2",
                                         {name, std::to_string(Challenge::kMaxFileSize)}),
                                  whyNot);
            if (!lines.Block(n, block))
                return lines.Fail(
                    TrArgs("promises %1 bytes of %2 and a line end, but the file ends first",
                           {std::to_string(n), name}),
                    whyNot);
            files.emplace_back(name, block);
        }
        else
            return lines.Fail(TrArgs("holds the unknown entry \"%1\"", {EntryText::Quoted(key)}),
                              whyNot);
    }
    if (!hasText)
        return lines.Fail(Tr("ends without pack.txt"), whyNot);
    // Goes by the order and not by the blocks' sequence: for the order "a.qvc b.qvc", blocks b
    // then a still give the list a, b. It also brings out names that have no block.
    for (const std::string& name : order)
    {
        auto it = std::find_if(files.begin(), files.end(),
                               [&](const auto& file) { return file.first == name; });
        if (it == files.end())
        {
            whyNot = TrArgs(
                "The challenge pack is damaged: it holds no %1, which pack.txt's order names.",
                {name});
            return false;
        }
        if (!AddChallenge(name, it->second, pack, whyNot))
            return false;
    }
    out = std::move(pack);
    return true;
}

// Accepts a pack folder, the text file inside one, or a single pack file.
bool ChallengePack::Load(const std::string& path, ChallengePack& out, std::string& whyNot)
{
    std::error_code error;
    const std::filesystem::path p(path);
    // With an error code a missing path is simply no directory; it falls through to the file read
    // below, which reports the reason.
    if (std::filesystem::is_directory(p, error))
        return ReadFolder(path, out, whyNot);
    if (p.filename() == kTextName)
        return ReadFolder(p.parent_path().string(), out, whyNot);
    std::string bytes;
    std::string why;
    if (!FileService::ReadRegularFile(path, kMaxPackSize, bytes, why))
    {
        whyNot = TrArgs("The challenge pack \"%1\" cannot be read: %2.", {path, why});
        return false;
    }
    return ReadFile(bytes, out, whyNot);
}

std::string ChallengePack::FormatText() const
{
    std::string s = std::string(kHeader) + "\ntitle " + title + "\n";
    if (!author.empty())
        s += "author " + author + "\n";
    if (!licence.empty())
        s += "licence " + licence + "\n";
    // A line of at most about 400 characters of names: the file stays readable.
    std::string line;
    for (const PackChallenge& c : challenges)
    {
        // The line is written out before the name that would overfill it is added, so a name is
        // not split between two lines.
        if (!line.empty() && line.size() + c.name.size() > kMaxTextLength)
        {
            s += "order" + line + "\n";
            line.clear();
        }
        // The leading space separates the names and also parts the first one from the word
        // "order".
        line += " " + c.name;
    }
    if (!line.empty())
        s += "order" + line + "\n";
    return s;
}

std::string ChallengePack::FormatFile() const
{
    // The length counts the text with its own last LF, and one more LF follows as Block requires:
    // a text of 120 bytes is announced as 120 and takes up 121.
    const std::string text = FormatText();
    std::string s =
        std::string(kFileHeader) + "\npack " + std::to_string(text.size()) + "\n" + text + "\n";
    for (const PackChallenge& c : challenges)
        s += "challenge " + c.name + " " + std::to_string(c.bytes.size()) + "\n" + c.bytes + "\n";
    return s;
}

// "First Steps!" becomes "first-steps": capitals are lowered and a run of other bytes becomes a
// single '-'. Letters beyond ASCII count as such bytes, so "Lücke" gives "l-cke". Different titles
// can share a name, and Install then replaces the one with the other.
std::string ChallengePack::FolderName(std::string_view title)
{
    std::string name;
    for (char c : title)
    {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep || (c >= 'A' && c <= 'Z'))
            name += keep ? c : char(c - 'A' + 'a');
        else if (!name.empty() && name.back() != '-')
            name += '-';
        if (name.size() >= 48)
            break;
    }
    // Runs after the length cut, which may itself have left a '-' at the end.
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    // A title without an ASCII letter or digit leaves nothing, and the folder still needs a name.
    return name.empty() ? "pack" : name;
}

std::string ChallengePack::DefaultFolder()
{
    // The packs lie in a folder beside the player's progress file.
    return std::filesystem::path(ChallengeProgress::DefaultPath()).parent_path().string() +
           "/packs";
}

std::vector<std::string> ChallengePack::Installed(const std::string& packsFolder)
{
    std::vector<std::string> folders;
    std::error_code error;
    // The error code forms keep the iterator from throwing. A packs folder that does not exist
    // sets the error at once and gives an empty list.
    for (std::filesystem::directory_iterator it(packsFolder, error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // Skipping names with a leading dot also keeps the hidden folders of Install out of the
        // list, such as one left over from an interrupted install.
        if (!name.empty() && name[0] != '.' && it->is_directory(kind))
            folders.push_back(it->path().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the list the same from call to
    // call.
    std::sort(folders.begin(), folders.end());
    return folders;
}

namespace
{
/// A new hidden folder in `parent` named from `prefix`; empty when none can be made.
std::string HiddenFolder(const std::string& parent, const char* prefix)
{
    // mkdtemp replaces the six X in place and creates the folder in the same step. Being in
    // `parent`, it lies beside the target, so a rename can move it there without copying.
    std::string pattern = parent + "/." + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}
} // namespace

bool ChallengePack::Install(const std::string& source, const std::string& packsFolder,
                            std::string& installed, std::string& whyNot)
{
    ChallengePack pack;
    if (!Load(source, pack, whyNot))
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    // The first folder of the way that is missing: removed again when the install fails.
    fs::path made;
    // Walks up to the nearest folder that exists, so `made` ends as the topmost missing one: for
    // "/a/b/c" with only "/a" present it is "/a/b". This has to run before the folders are
    // created.
    for (fs::path p = fs::path(packsFolder); !p.empty() && !fs::exists(p, error);
         p = p.parent_path())
    {
        made = p;
        // The root is its own parent, so without this the loop could go on for ever.
        if (p == p.parent_path())
            break;
    }
    auto fail = [&](const std::string& why, const std::string& temporary)
    {
        std::error_code ignored;
        if (!temporary.empty())
            fs::remove_all(temporary, ignored);
        // `made` is empty when the packs folder was there before, so a failed install does not
        // remove packs already in it.
        if (!made.empty())
            fs::remove_all(made, ignored);
        whyNot = TrArgs("The challenge pack \"%1\" could not be installed: %2.", {pack.title, why});
        return false;
    };
    // create_directories also returns false when the folder already exists, so the error code
    // decides.
    if (!fs::create_directories(packsFolder, error) && error)
        return fail(packsFolder + ": " + error.message(), "");
    const std::string target = packsFolder + "/" + FolderName(pack.title);
    // symlink_status looks at a link itself, so a link that leads nowhere is also found to be in
    // the way.
    if (fs::exists(fs::symlink_status(target, error)) && !fs::is_directory(target, error))
        return fail(TrArgs("%1 is in the way (not a folder)", {target}), "");
    const std::string temporary = HiddenFolder(packsFolder, "install");
    if (temporary.empty())
        return fail(packsFolder + ": " + std::strerror(errno), "");
    std::string why;
    // The text is formatted anew from what was read, while the challenge files below get their
    // original bytes.
    if (!FileService::WriteAtomically(temporary + "/" + kTextName, pack.FormatText(), why))
        return fail(std::string(kTextName) + ": " + why, temporary);
    for (const PackChallenge& c : pack.challenges)
        if (!FileService::WriteAtomically(temporary + "/" + c.name, c.bytes, why))
            return fail(c.name + ": " + why, temporary);
    if (fs::exists(target, error))
    {
        // The earlier install is swapped out whole and then removed.
        const std::string old = HiddenFolder(packsFolder, "replaced");
        // On POSIX a rename may replace an empty folder, so the one HiddenFolder just made serves
        // as a reserved name for the old install.
        if (old.empty() || std::rename(target.c_str(), old.c_str()) != 0)
        {
            // Taken before the cleanup, whose own calls may change errno.
            const std::string reason = std::strerror(errno);
            if (!old.empty())
                fs::remove(old, error);
            return fail(target + ": " + reason, temporary);
        }
        if (std::rename(temporary.c_str(), target.c_str()) != 0)
        {
            const std::string reason = std::strerror(errno);
            // Puts the earlier install back under its name, so that a failed update leaves the
            // player with the pack as it was.
            std::rename(old.c_str(), target.c_str());
            return fail(target + ": " + reason, temporary);
        }
        // The new pack is in place by now, so a failure here does not fail the install; what
        // remains is hidden from Installed.
        fs::remove_all(old, error);
    }
    else if (std::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(target + ": " + std::strerror(errno), temporary);
    // Set only on success; after a failure the caller's string is as it was.
    installed = target;
    return true;
}
