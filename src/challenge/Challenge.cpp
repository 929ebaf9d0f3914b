/*
 * Reads a challenge from its text form, checks it, writes it back and picks the wording to show in
 * the player's language. Read takes one keyed entry per line, except that an arena or solution
 * line gives a byte count and that many raw bytes follow it. Most entries may come in either
 * order, so checks that need several of them together wait until the bytes run out. Arena files
 * and pieces go through ArenaCells, so that records are compared in one spelling.
 */
#include "challenge/Challenge.h"

#include "challenge/ArenaCells.h"
#include "challenge/EntryText.h"
#include "platform/Translate.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace
{
/// The whole decimal integer `text`, within [low, high].
bool WholeNumber(std::string_view text, long low, long high, long& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars skips no blanks, takes no plus sign and stops at the first character that does
    // not belong to the number, so "12x" leaves end before last and is refused. A number too large
    // for long comes back as an error.
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value >= low && value <= high;
}

/// Whether `tag` names a language: two or three small letters, then optionally "_" and two
/// capitals ("de", "fr", "pt_BR").
bool LanguageTag(std::string_view tag)
{
    std::size_t letters = 0;
    while (letters < tag.size() && tag[letters] >= 'a' && tag[letters] <= 'z')
        ++letters;
    if (letters < 2 || letters > 3)
        return false;
    // "pt_BR" has 2 small letters and the region "_BR"; "de" has an empty region. "deu1" passes
    // the letter count, but its region "1" is refused.
    const std::string_view region = tag.substr(letters);
    return region.empty() || (region.size() == 3 && region[0] == '_' && region[1] >= 'A' &&
                              region[1] <= 'Z' && region[2] >= 'A' && region[2] <= 'Z');
}

/// Reads the challenge line by line; `Fail` records the first problem.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : itsRest(bytes) {}

    /// The next line without its line end; false at the end of the bytes.
    bool Line(std::string_view& line)
    {
        if (itsRest.empty())
            return false;
        // Counted before the line is examined, so that Fail names the line just read, the first
        // being 1.
        ++itsLine;
        std::size_t lf = itsRest.find('\n');
        line = itsRest.substr(0, lf);
        // Without a further LF the line takes all that is left, so a last line with no line end is
        // still read and the next call returns false.
        itsRest = lf == std::string_view::npos ? std::string_view() : itsRest.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
    /// The next `n` bytes, which follow an "arena" or "solution" line.
    bool Block(std::size_t n, std::string& out)
    {
        // Compared before anything is taken: a block that is too long leaves out and the position
        // as they were.
        if (n > itsRest.size())
            return false;
        out.assign(itsRest.substr(0, n));
        itsLine += long(std::count(out.begin(), out.end(), '\n'));
        itsRest.remove_prefix(n);
        return true;
    }
    bool Fail(const std::string& problem, std::string& whyNot) const
    {
        whyNot = TrArgs("The challenge file is damaged: line %1 %2.",
                        {std::to_string(itsLine), problem});
        return false;
    }
    long LineNumber() const { return itsLine; }

private:
    std::string_view itsRest;
    long itsLine = 0;
};
} // namespace

bool Challenge::ArenaSize(std::string_view arenaFile, int& width, int& height)
{
    return ArenaCells::Size(arenaFile, width, height);
}

bool Challenge::IsLocked(int x, int y) const
{
    return std::find(locked.begin(), locked.end(), std::make_pair(x, y)) != locked.end();
}

// Laid out column by column, like ArenaCells::Cell: with height 9, cell (2, 1) is at 2 * 9 + 1 =
// 19. A negative width or height becomes 0 before the conversion to size_t, which would otherwise
// make it huge. Locked cells outside the given size are left out.
std::vector<bool> Challenge::LockedGrid(int width, int height) const
{
    std::vector<bool> grid(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    for (auto [x, y] : locked)
        if (x >= 0 && y >= 0 && x < width && y < height)
            grid[std::size_t(x) * std::size_t(height) + std::size_t(y)] = true;
    return grid;
}

bool Challenge::Read(std::string_view bytes, Challenge& out, std::string& whyNot)
{
    if (bytes.size() > kMaxFileSize)
    {
        whyNot =
            TrArgs("The challenge file is larger than any challenge can be (%1 bytes; at most %2).",
                   {std::to_string(bytes.size()), std::to_string(kMaxFileSize)});
        return false;
    }
    if (bytes.empty())
    {
        whyNot = Tr("The challenge file is empty: it holds no challenge.");
        return false;
    }
    Reader reader(bytes);
    std::string_view line;
    if (!reader.Line(line) || line != kHeader)
        return reader.Fail(TrArgs("does not begin with \"%1\": this is not a Quorvin challenge",
                                  {std::string(kHeader)}),
                           whyNot);
    // Filled in place of out, which keeps its old value when the file is refused.
    Challenge c;
    // One flag for each Seen value, ten in all; a further value needs a longer array. Pieces,
    // locked cells and translations have no flag, since they may come many times.
    bool seen[10] = {};
    enum Seen
    {
        kTitle,
        kChapter,
        kLesson,
        kTargets,
        kTicks,
        kArena,
        kSolution,
        kHintArea,
        kHintKey,
        kHintPlace
    };
    auto once = [&](Seen key, const char* name)
    {
        if (seen[key])
            return reader.Fail(TrArgs("repeats the entry \"%1\"", {name}), whyNot);
        seen[key] = true;
        return true;
    };
    ArenaCells cells; // the arena's, once it has been read
    // The cells locked so far, column by column of the largest arena: a cell is locked once.
    std::vector<bool> lockedSeen(std::size_t(kMaxLockedSide) * kMaxLockedSide);
    while (reader.Line(line))
    {
        if (line.empty())
            continue;
        std::string_view rest = line;
        // Word takes the key off the front of rest, so the branches below work on the entry's text
        // alone, and the length limit does not count the key.
        const std::string_view key = EntryText::Word(rest);
        if (rest.size() > kMaxTextLength)
            return reader.Fail(
                TrArgs("is longer than %1 characters", {std::to_string(kMaxTextLength)}), whyNot);
        if (!EntryText::Plain(rest))
            return reader.Fail(Tr("holds a control character"), whyNot);
        long a = 0;
        long b = 0;
        if (const std::size_t open = key.find('['); open != std::string_view::npos)
        {
            // "title[de] …": an entry in another language.
            const std::string_view entry = key.substr(0, open);
            if (entry != "title" && entry != "chapter" && entry != "lesson")
                return reader.Fail(
                    TrArgs("holds the unknown entry \"%1\"", {EntryText::Quoted(key)}), whyNot);
            // For "title[de]" open is 5 and the size 9, so the tag is the 9 - 5 - 2 = 2 characters
            // from index 6. The test for "]" must come first: it proves that the key has at least
            // open + 2 characters, so the subtraction cannot wrap.
            if (key.back() != ']' || !LanguageTag(key.substr(open + 1, key.size() - open - 2)))
                return reader.Fail(
                    TrArgs("gives the %1 in a language without a tag such as [de] or [pt_BR]",
                           {std::string(entry)}),
                    whyNot);
            const std::string language(key.substr(open + 1, key.size() - open - 2));
            if (c.translations.size() >= kMaxTranslations)
                return reader.Fail(TrArgs("gives more than %1 entries in other languages",
                                          {std::to_string(kMaxTranslations)}),
                                   whyNot);
            if (rest.empty())
                return reader.Fail(
                    TrArgs("gives an empty %1 for [%2]", {std::string(entry), language}), whyNot);
            for (const ChallengeTranslation& t : c.translations)
                if (t.entry == entry && t.language == language)
                    return reader.Fail(
                        TrArgs("repeats the %1 for [%2]", {std::string(entry), language}), whyNot);
            c.translations.push_back({std::string(entry), language, std::string(rest)});
        }
        else if (key == "title")
        {
            if (!once(kTitle, "title"))
                return false;
            if (rest.empty())
                return reader.Fail(Tr("gives an empty title"), whyNot);
            c.title = rest;
        }
        else if (key == "chapter")
        {
            if (!once(kChapter, "chapter"))
                return false;
            // What is left after the number becomes the chapter's title, which may be empty.
            if (!WholeNumber(EntryText::Word(rest), 1, 99, a))
                return reader.Fail(Tr("needs a chapter number from 1 to 99"), whyNot);
            c.chapter = int(a);
            c.chapterTitle = rest;
        }
        else if (key == "lesson")
        {
            if (!once(kLesson, "lesson"))
                return false;
            c.lesson = rest;
        }
        else if (key == "targets")
        {
            if (!once(kTargets, "targets"))
                return false;
            // The left test runs first and takes one word, so rest then holds the second score
            // alone. In "targets 5 8" a becomes 5 and b 8; a third word would stay in rest and
            // fail WholeNumber.
            if (!WholeNumber(EntryText::Word(rest), 0, kMaxTarget, a) ||
                !WholeNumber(rest, 0, kMaxTarget, b))
                return reader.Fail(
                    TrArgs("needs two scores from 0 to %1, for two stars and for three",
                           {std::to_string(kMaxTarget)}),
                    whyNot);
            if (a > b)
                return reader.Fail(TrArgs("asks more for two stars (%1) than for three (%2)",
                                          {std::to_string(a), std::to_string(b)}),
                                   whyNot);
            c.twoStarScore = a;
            c.threeStarScore = b;
        }
        else if (key == "ticks")
        {
            if (!once(kTicks, "ticks"))
                return false;
            if (!WholeNumber(rest, 1, kMaxTicks, a))
                return reader.Fail(
                    TrArgs("needs a tick limit from 1 to %1", {std::to_string(kMaxTicks)}), whyNot);
            c.tickLimit = a;
        }
        else if (key == "piece")
        {
            if (c.pieces.size() >= std::size_t(kMaxPieces))
                return reader.Fail(
                    TrArgs("gives more than %1 pieces", {std::to_string(kMaxPieces)}), whyNot);
            if (!WholeNumber(EntryText::Word(rest), 1, kMaxCount, a))
                return reader.Fail(TrArgs("needs a count from 1 to %1 before the piece",
                                          {std::to_string(kMaxCount)}),
                                   whyNot);
            std::string canonical;
            std::string why;
            if (!ArenaCells::Piece(rest, canonical, why))
                return reader.Fail(TrArgs("gives a piece that %1", {why}), whyNot);
            // The canonical record serves comparisons, the file's own words serve Format. Both
            // lists grow together, so an index means the same piece in each.
            c.pieces.push_back({canonical, int(a)});
            c.pieceSpelling.emplace_back(rest);
        }
        else if (key == "locked")
        {
            // The arena may come later in the file, so the cell is held only to the largest side
            // here; the check against the arena itself follows the loop.
            if (!WholeNumber(EntryText::Word(rest), 0, kMaxLockedSide - 1, a) ||
                !WholeNumber(rest, 0, kMaxLockedSide - 1, b))
                return reader.Fail(Tr("needs the column and row of a cell"), whyNot);
            if (lockedSeen[std::size_t(a) * kMaxLockedSide + std::size_t(b)])
                return reader.Fail(TrArgs("locks the cell %1, %2 a second time",
                                          {std::to_string(a), std::to_string(b)}),
                                   whyNot);
            lockedSeen[std::size_t(a) * kMaxLockedSide + std::size_t(b)] = true;
            c.locked.emplace_back(int(a), int(b));
        }
        else if (key == "hint")
        {
            const std::string_view which = EntryText::Word(rest);
            long n[4] = {};
            if (which == "area")
            {
                if (!once(kHintArea, "hint area"))
                    return false;
                for (long& v : n)
                    if (!WholeNumber(EntryText::Word(rest), 0, kMaxLockedSide - 1, v))
                        return reader.Fail(Tr("needs the left, top, right and bottom cells of the "
                                              "hint's area"),
                                           whyNot);
                // The corners belong to the area, so "2 4 2 4" is a single cell and accepted,
                // while "3 4 2 4" has its right before its left. A fifth word is refused as well.
                if (!rest.empty() || n[0] > n[2] || n[1] > n[3])
                    return reader.Fail(Tr("gives a hint area that is not left, top, right and "
                                          "bottom cells"),
                                       whyNot);
                c.hints.hasArea = true;
                c.hints.left = int(n[0]);
                c.hints.top = int(n[1]);
                c.hints.right = int(n[2]);
                c.hints.bottom = int(n[3]);
            }
            else if (which == "key")
            {
                if (!once(kHintKey, "hint key"))
                    return false;
                // Whether the challenge gives that many pieces of the type is left to CheckHints,
                // since piece lines may still follow.
                if (!WholeNumber(EntryText::Word(rest), 0, 99, n[0]) ||
                    !WholeNumber(rest, 1, kMaxCount, n[1]))
                    return reader.Fail(TrArgs("needs the key piece's type and a count from 1 to %1",
                                              {std::to_string(kMaxCount)}),
                                       whyNot);
                c.hints.hasKey = true;
                c.hints.keyType = int(n[0]);
                c.hints.keyCount = int(n[1]);
            }
            else if (which == "place")
            {
                if (!once(kHintPlace, "hint place"))
                    return false;
                if (!WholeNumber(EntryText::Word(rest), 0, kMaxLockedSide - 1, n[0]) ||
                    !WholeNumber(EntryText::Word(rest), 0, kMaxLockedSide - 1, n[1]))
                    return reader.Fail(Tr("needs the column and row of the hint's piece"), whyNot);
                std::string canonical;
                std::string why;
                if (!ArenaCells::Piece(rest, canonical, why))
                    return reader.Fail(TrArgs("gives a hint piece that %1", {why}), whyNot);
                c.hints.hasPlace = true;
                c.hints.placeX = int(n[0]);
                c.hints.placeY = int(n[1]);
                c.hints.placeRecord = canonical;
            }
            else
                return reader.Fail(
                    TrArgs("holds the unknown hint \"%1\"", {EntryText::Quoted(which)}), whyNot);
        }
        else if (key == "arena" || key == "solution")
        {
            const bool arena = key == "arena";
            if (!once(arena ? kArena : kSolution, arena ? "arena" : "solution"))
                return false;
            // The solution's size is compared with cells, which is filled from the arena; a
            // solution read first would be measured against an empty grid.
            if (!arena && !seen[kArena])
                return reader.Fail(Tr("gives the solution before the arena"), whyNot);
            const long limit = long(ArenaCells::kMaxArenaFileSize);
            if (!WholeNumber(rest, 1, limit, a))
                return reader.Fail(TrArgs("needs the length of the %1 file in bytes, from 1 to %2",
                                          {std::string(key), std::to_string(limit)}),
                                   whyNot);
            std::string& text = arena ? c.arena : c.solution;
            // Taken before Block moves the count on, so that at + 1 is the block's first line.
            const long at = reader.LineNumber();
            if (!reader.Block(std::size_t(a), text))
                return reader.Fail(TrArgs("promises %1 bytes of %2 but the file ends first",
                                          {std::to_string(a), std::string(key)}),
                                   whyNot);
            std::string why;
            ArenaCells read;
            if (!read.Load(text, why))
            {
                whyNot =
                    TrArgs("The challenge file is damaged: its %1 (from line %2) is refused. %3",
                           {std::string(key), std::to_string(at + 1), why});
                return false;
            }
            if (arena)
            {
                if (!read.HasFinish())
                    return reader.Fail(
                        Tr("gives an arena with no finish tile, which no one can solve"), whyNot);
                cells = std::move(read);
            }
            else if (read.Width() != cells.Width() || read.Height() != cells.Height())
                return reader.Fail(Tr("gives a solution of another size than the arena"), whyNot);
        }
        else
            return reader.Fail(TrArgs("holds the unknown entry \"%1\"", {EntryText::Quoted(key)}),
                               whyNot);
    }
    // Only the title and the arena are required; other entries that are absent leave c as it was
    // constructed.
    if (!seen[kTitle])
        return reader.Fail(Tr("ends without a title"), whyNot);
    if (!seen[kArena])
        return reader.Fail(Tr("ends without an arena"), whyNot);
    // WholeNumber has already refused negative numbers, so only the upper edges are tested. They
    // come before IsEmpty, which indexes the cell list directly.
    for (auto [x, y] : c.locked)
        if (x >= cells.Width() || y >= cells.Height() || !cells.IsEmpty(x, y))
        {
            whyNot = TrArgs("The challenge file is damaged: it locks the cell %1, %2, which is not "
                            "an empty cell of its arena.",
                            {std::to_string(x), std::to_string(y)});
            return false;
        }
    // Comes last because the hints are compared with the complete piece list, the locked cells and
    // the arena.
    if (!CheckHints(c, cells, whyNot))
        return false;
    out = std::move(c);
    return true;
}

bool Challenge::CheckHints(const Challenge& c, const ArenaCells& cells, std::string& whyNot)
{
    const ChallengeHints& h = c.hints;
    auto fail = [&](const std::string& problem)
    {
        whyNot = TrArgs("The challenge file is damaged: %1.", {problem});
        return false;
    };
    // Read has refused a left past the right and a top past the bottom, so testing the far corner
    // covers the whole area. That corner is itself a cell: with width 13 the largest right is 12.
    if (h.hasArea && (h.right >= cells.Width() || h.bottom >= cells.Height()))
        return fail(TrArgs("its hint area reaches past the arena's %1 x %2 cells",
                           {std::to_string(cells.Width()), std::to_string(cells.Height())}));
    // Adds the counts of the pieces of one type; atoi reads just the leading number of a record, 5
    // from "5 1 0 200". Entries of 2 and 3 pieces of type 5 give 5, so a hint asking for 6 is
    // refused. A type that no piece has gives 0.
    auto given = [&](int type)
    {
        int n = 0;
        for (const ChallengePiece& p : c.pieces)
            if (std::atoi(p.record.c_str()) == type)
                n += p.count;
        return n;
    };
    if (h.hasKey && h.keyCount > given(h.keyType))
        return fail(TrArgs("its key piece hint asks for %1 pieces of type %2, more than it gives",
                           {std::to_string(h.keyCount), std::to_string(h.keyType)}));
    if (h.hasPlace)
    {
        // The bounds come first, as IsEmpty may be asked only about cells of the arena.
        if (h.placeX >= cells.Width() || h.placeY >= cells.Height() ||
            !cells.IsEmpty(h.placeX, h.placeY) || c.IsLocked(h.placeX, h.placeY))
            return fail(
                TrArgs("its hint puts a piece in the cell %1, %2, which the player may not fill",
                       {std::to_string(h.placeX), std::to_string(h.placeY)}));
        // PieceKey puts "*" for the orientation, so the hint may show the piece turned: "5 1 0
        // 200" and "5 3 0 200" both give "5 * 0 200". For a wormhole the fourth word is left out
        // of the comparison too.
        const std::string key = ArenaCells::PieceKey(h.placeRecord);
        const bool isPiece = std::any_of(c.pieces.begin(), c.pieces.end(),
                                         [&](const ChallengePiece& p)
                                         { return ArenaCells::PieceKey(p.record) == key; });
        if (!isPiece)
            return fail(Tr("its hint places a tile that is not one of its pieces"));
    }
    return true;
}

// Writes the entries in an order that Read accepts, with the arena ahead of the solution. Title,
// chapter, targets and arena are written even when empty or zero, the others only when they are
// set.
std::string Challenge::Format() const
{
    std::string s = std::string(kHeader) + "\n";
    s += "title " + title + "\n";
    s += TranslationLines("title");
    s += "chapter " + std::to_string(chapter) + (chapterTitle.empty() ? "" : " " + chapterTitle) +
         "\n";
    s += TranslationLines("chapter");
    if (!lesson.empty())
        s += "lesson " + lesson + "\n";
    s += TranslationLines("lesson");
    s += "targets " + std::to_string(twoStarScore) + " " + std::to_string(threeStarScore) + "\n";
    if (tickLimit > 0)
        s += "ticks " + std::to_string(tickLimit) + "\n";
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const ChallengePiece& p = pieces[i];
        const std::string& spelt = i < pieceSpelling.size() ? pieceSpelling[i] : p.record;
        std::string canonical;
        std::string why;
        // The old spelling is kept only while it still reads as the same record, so a piece
        // changed since reading is written as it now is. Comparing the two texts first spares the
        // call to Piece, which loads a small arena, when they are equal.
        const bool asSpelt =
            spelt != p.record && ArenaCells::Piece(spelt, canonical, why) && canonical == p.record;
        s += "piece " + std::to_string(p.count) + " " + (asSpelt ? spelt : p.record) + "\n";
    }
    for (auto [x, y] : locked)
        s += "locked " + std::to_string(x) + " " + std::to_string(y) + "\n";
    if (hints.hasArea)
        s += "hint area " + std::to_string(hints.left) + " " + std::to_string(hints.top) + " " +
             std::to_string(hints.right) + " " + std::to_string(hints.bottom) + "\n";
    if (hints.hasKey)
        s += "hint key " + std::to_string(hints.keyType) + " " + std::to_string(hints.keyCount) +
             "\n";
    if (hints.hasPlace)
        s += "hint place " + std::to_string(hints.placeX) + " " + std::to_string(hints.placeY) +
             " " + hints.placeRecord + "\n";
    // The size counts bytes and the text follows unchanged, since Read takes exactly that many.
    s += "arena " + std::to_string(arena.size()) + "\n" + arena;
    // The leading LF starts a new line even when the arena's text ends without one. When it does
    // end with one, the result is an empty line, which Read skips.
    if (!solution.empty())
        s += "\nsolution " + std::to_string(solution.size()) + "\n" + solution;
    s += "\n";
    return s;
}

// Keeps the order of translations and gives an empty string when the entry has none, so Format can
// add the result without a test.
std::string Challenge::TranslationLines(const char* entry) const
{
    std::string s;
    for (const ChallengeTranslation& t : translations)
        if (t.entry == entry)
            s += t.entry + "[" + t.language + "] " + t.text + "\n";
    return s;
}

std::string Challenge::Shown(const char* entry, const char* context,
                             const std::string& english) const
{
    const std::string language = TrLanguage();
    if (!language.empty())
    {
        // The file's line for the language itself, else one for its language without the
        // region ("pt" for "pt_BR") or with it (a "de_AT" line for the "de" catalog).
        const std::string base = language.substr(0, language.find('_'));
        // Holds the first related line while the search goes on, because an exact match further
        // down must win. For "pt_BR" a "pt" line is held here, but a later "pt_BR" line is
        // returned instead; a "pt_PT" line is related too, since both are cut to "pt".
        const ChallengeTranslation* near = nullptr;
        for (const ChallengeTranslation& t : translations)
        {
            if (t.entry != entry)
                continue;
            if (t.language == language)
                return t.text;
            if (!near && t.language.substr(0, t.language.find('_')) == base)
                near = &t;
        }
        if (near)
            return near->text;
    }
    // Reached when no language is set or the file has no fitting line; the English text is then
    // looked up with TrIn, unless it is empty.
    return english.empty() ? english : TrIn(context, english.c_str());
}

// The entry name must be spelled as Read stores it in translations, or no line would match.
std::string Challenge::ShownTitle() const
{
    return Shown("title", "challenge title", title);
}

// Gives the title without the chapter's number. A translated line can supply one even when the
// English title is empty.
std::string Challenge::ShownChapterTitle() const
{
    return Shown("chapter", "challenge chapter", chapterTitle);
}

// Empty when the file gives no lesson, neither in English nor in a fitting language.
std::string Challenge::ShownLesson() const
{
    return Shown("lesson", "challenge lesson", lesson);
}
