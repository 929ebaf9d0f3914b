#pragma once

#include "challenge/ChallengeHints.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ArenaCells;

/// A piece the player may place in a challenge: a tile as one cell of an arena file
/// ("5 0 0 200": type code, orientation, rotate-after-pass mode, the kind's own fields) and
/// how many of it there are. The player may turn a piece; everything else about it is fixed.
struct ChallengePiece
{
    std::string record;
    int count = 0;
};

/// A title, chapter name or lesson of a challenge in another language: a line such as
/// "title[de] Achte auf die Lücke" of its file.
struct ChallengeTranslation
{
    std::string entry;    ///< "title", "chapter" or "lesson"
    std::string language; ///< "de", "pt_BR": two or three small letters, then "_" and two capitals
    std::string text;
};

/// An arena with goals: the cells its author fixed, the pieces the player may place, and
/// the star targets. The arena's own file text is kept unchanged inside the challenge; its
/// empty cells are the ones the player may fill, except those the author locked.
///
/// The challenge file (.qvc) is text, one entry a line, LF or CR LF line ends:
///
///     Quorvin challenge 1
///     title Catch the ball
///     chapter 1 First steps
///     lesson A ball that lands in a trough at a slant earns a catch bonus.
///     lesson[de] Ein Ball, der schräg in einer Rinne landet, …   optional, repeatable: the
///                              entry in another language (title[LL], chapter[LL], lesson[LL])
///     targets 120 200          score for two stars, for three (reaching the finish: one)
///     ticks 2000               optional: the finish must come within this many ticks
///     piece 2 5 0 0 0          count, then the piece's cell as the arena file writes it
///     locked 4 3               optional, repeatable: an empty cell the player may not fill
///     hint area 3 1 6 4        optional: the cells to look at, left top right bottom
///     hint key 5 2             optional: the key piece's type code and how many it takes
///     hint place 4 1 5 1 0 0   optional: a free cell and the piece a solution puts there
///     arena 1234               then exactly that many bytes: the arena file
///     solution 1250            optional, then that many bytes: an arena file that solves it
class Challenge
{
public:
    static constexpr const char* kHeader = "Quorvin challenge 1";
    /// Challenge files larger than this are refused.
    static constexpr std::size_t kMaxFileSize = 130u << 20;
    static constexpr int kMaxPieces = 64;
    static constexpr int kMaxCount = 999;
    static constexpr long kMaxTicks = 1000000;
    static constexpr long kMaxTarget = 1000000000;
    static constexpr std::size_t kMaxTextLength = 400;
    /// At most this many entries in other languages (title[LL], chapter[LL], lesson[LL]).
    static constexpr std::size_t kMaxTranslations = 300;
    /// Locked cells lie in arenas of at most this many columns and rows.
    static constexpr int kMaxLockedSide = 512;

    std::string title;
    int chapter = 1;
    std::string chapterTitle;
    std::string lesson;
    long twoStarScore = 0;
    long threeStarScore = 0;
    /// 0: no limit.
    long tickLimit = 0;
    std::vector<ChallengePiece> pieces;
    /// Each piece's record as the file spelt it ("12 0 0 0" for a wormhole the game writes
    /// with its place in the sequence), by the pieces' order: written back in place of a
    /// record that it still reads as.
    std::vector<std::string> pieceSpelling;
    /// Empty cells (x, y) the player may not fill.
    std::vector<std::pair<int, int>> locked;
    /// The title, chapter name and lesson in other languages, in the file's order; each is
    /// written back after its own entry.
    std::vector<ChallengeTranslation> translations;
    /// The hints the file gives (ChallengeHints::For works out the others).
    ChallengeHints hints;
    /// The arena file as the author saved it (CR LF line ends, as on disk).
    std::string arena;
    /// An arena file that earns three stars, or empty.
    std::string solution;

    /// Reads a challenge file's bytes. On failure returns false, leaves `out` unchanged and
    /// puts a sentence for the player into `whyNot` naming the line and the problem. The
    /// arena, the solution and every piece are checked with the arena file's own reader.
    static bool Read(std::string_view bytes, Challenge& out, std::string& whyNot);
    /// The file's bytes; Read gives back an equal challenge.
    std::string Format() const;

    /// The title, chapter name and lesson as the player reads them: the file's own line for
    /// the language of the texts (TrLanguage) wins, then the catalog's translation of the
    /// shipped challenges' texts, then the English.
    std::string ShownTitle() const;
    std::string ShownChapterTitle() const;
    std::string ShownLesson() const;

    /// The arena's size in cells, read from its text (0 × 0 when it has none).
    static bool ArenaSize(std::string_view arenaFile, int& width, int& height);
    /// Whether cell (x, y) of the arena is locked by the author.
    bool IsLocked(int x, int y) const;
    /// The locked cells of a `width` × `height` arena, column by column (cell (x, y) at
    /// x × height + y): for the readers that ask of every cell.
    std::vector<bool> LockedGrid(int width, int height) const;

private:
    /// Whether the hints `c` gives fit its arena `cells` and its pieces.
    static bool CheckHints(const Challenge& c, const ArenaCells& cells, std::string& whyNot);
    /// `english` of `entry` as the player reads it (see ShownTitle); `context` is the catalog's.
    std::string Shown(const char* entry, const char* context, const std::string& english) const;
    /// The translation lines of `entry`, as Format writes them.
    std::string TranslationLines(const char* entry) const;
};
