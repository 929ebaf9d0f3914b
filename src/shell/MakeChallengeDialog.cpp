/*
 * Turns a solved arena into a challenge: the player marks tiles on a picture of the board, and the
 * marked ones are lifted out as pieces. The constructor collects the tiles that may be marked and
 * rolls the solution once for its score, which supplies the first star targets. Toggle flips a
 * mark and redraws; Taken gathers the marks. Solving and saving take the same path through
 * ReadFields and Build, so nothing is counted or written that its own solution does not prove with
 * three stars. Only then does CmSolve open the count or CanClose ask for a file.
 */
#include "shell/MakeChallengeDialog.h"

#include "platform/Translate.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include "platform/TBitmap.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "challenge/ArenaCells.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/WindowSystem.h"
#include "play/PlaySession.h"
#include "shell/ChallengeBrowser.h"
#include "shell/ChallengePictures.h"
#include "shell/CommandIds.h"
#include "shell/FigureText.h"
#include "shell/SolveProgressDialog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace
{
// Accepts a whole number only when the entire text is used up: "12a" stops before the end and
// fails, and so do an empty text, a leading blank and a number too large for long long. `value`
// may already hold the number when the range test refuses it, so callers use it only after true.
bool Number(const std::string& text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

// The table holds the marked source words and Tr runs at each call, so the result follows the
// language in use. The clamp keeps a count outside 0 to 3 from indexing past the table.
const char* StarWords(int stars)
{
    static const char* const kWords[] = {QV_TR_MARK("no star"), QV_TR_MARK("one star"),
                                         QV_TR_MARK("two stars"), QV_TR_MARK("three stars")};
    return Tr(kWords[std::clamp(stars, 0, 3)]);
}

constexpr std::uint32_t kPieceFrame = 0xF2C230u;
constexpr std::uint32_t kPieceShade = 0x141C2Cu;
} // namespace

MakeChallengeDialog::MakeChallengeDialog(TWindow* parent, std::string solution)
    : TDialog(parent, "IDD_MAKE_CHALLENGE"), itsSolution(std::move(solution))
{
    OnCommand(IDC_MAKE_SOLVE, [this] { CmSolve(); });
    ArenaCells cells;
    std::string why;
    // The game's reader accepted every cell, so each tile but the walls and those that are
    // never pieces (empty, start, finish) may become one; asking the piece check of each cell
    // would read an arena a cell.
    if (cells.Load(itsSolution, why))
        for (int x = 0; x < cells.Width(); ++x)
            for (int y = 0; y < cells.Height(); ++y)
            {
                const int type = cells.Type(x, y);
                if (type != kBlockTile && ArenaCells::KindMayBePiece(type))
                    itsCandidates.push_back({x, y, cells.Cell(x, y), false});
            }
    if (cells.Width() > 0 && cells.Height() > 0)
    {
        itsColumns = cells.Width();
        itsRows = cells.Height();
        // The smaller quotient makes both directions fit, and rounding down keeps the cells whole
        // pixels. An arena with more cells than the board has pixels still gets one pixel a cell.
        itsCell =
            std::clamp(std::min(kBoardWidth / itsColumns, kBoardHeight / itsRows), 1, kMaxCell);
        // The picture is ordered at exactly columns times cell by rows times cell, so that clicks
        // and marks can be converted between pixels and cells with itsCell alone.
        pItsArenaPicture =
            ChallengePictures::Thumbnail(itsSolution, {itsColumns * itsCell, itsRows * itsCell});
    }
    // The solution's own run, as the proof will roll it.
    PlaySession play;
    if (play.Load(itsSolution, why))
    {
        const ChallengeResult r = play.Roll(ChallengeCheck::kDefaultTickLimit);
        itsFinished = r.finished;
        itsScore = r.score;
    }
}

MakeChallengeDialog::~MakeChallengeDialog() {}

void MakeChallengeDialog::SetupWindow()
{
    TDialog::SetupWindow();
    DrawBoard();
    SetDlgItemText(IDC_MAKE_SCORE,
                   itsFinished ? TrArgs("The solution scores %1.", {std::to_string(itsScore)})
                               : Tr("The ball does not reach the finish in this arena."));
    SetDlgItemText(IDC_MAKE_TITLE, "");
    SetDlgItemText(IDC_MAKE_CHAPTER, "1");
    SetDlgItemText(IDC_MAKE_CHAPTER_TITLE, "");
    SetDlgItemText(IDC_MAKE_LESSON, "");
    // Multiplying before dividing keeps the percentage from being rounded away in integer
    // arithmetic.
    SetDlgItemText(IDC_MAKE_TWO_STARS, std::to_string(itsScore * kTwoStarPercent / 100));
    // The solution's own score is the starting target because Build refuses a target for three
    // stars that the solution does not reach.
    SetDlgItemText(IDC_MAKE_THREE_STARS, std::to_string(itsScore));
    SetDlgItemText(IDC_MAKE_TICKS, "0");
}

// Registers the layout under the name that the constructor passes to TDialog. The control numbers
// here are the ones the other methods read and write through; the fixed labels, which no method
// addresses, carry -1.
void MakeChallengeDialog::RegisterResources()
{
    using K = ControlKind;
    DialogResource d;
    d.caption = QV_TR_MARK("Make Challenge");
    d.cx = 250;
    d.cy = 318;
    d.controls = {
        {K::LeftText, -1,
         QV_TR_MARK(
             "Click the tiles that become the player's pieces; click one again to keep it fixed."),
         8, 4, 234, 18},
        {K::Picture, IDC_MAKE_BOARD, "", 8, 23, 234, 119},
        {K::LeftText, IDC_MAKE_PIECES, "", 8, 144, 234, 10},
        {K::LeftText, IDC_MAKE_SCORE, "", 8, 155, 234, 10},
        {K::LeftText, -1, QV_TR_MARK("Title:"), 8, 170, 60, 10},
        {K::Edit, IDC_MAKE_TITLE, "", 70, 168, 172, 13},
        {K::LeftText, -1, QV_TR_MARK("Chapter:"), 8, 186, 60, 10},
        {K::Edit, IDC_MAKE_CHAPTER, "", 70, 184, 24, 13},
        {K::Edit, IDC_MAKE_CHAPTER_TITLE, "", 98, 184, 144, 13, 0, QV_TR_MARK("Chapter title")},
        {K::LeftText, -1, QV_TR_MARK("Lesson:"), 8, 202, 60, 10},
        {K::Edit, IDC_MAKE_LESSON, "", 70, 200, 172, 13},
        {K::LeftText, -1, QV_TR_MARK("Two stars at:"), 8, 218, 60, 10},
        {K::Edit, IDC_MAKE_TWO_STARS, "", 70, 216, 50, 13},
        {K::LeftText, -1, QV_TR_MARK("Three at:"), 128, 218, 40, 10},
        {K::Edit, IDC_MAKE_THREE_STARS, "", 170, 216, 50, 13},
        {K::LeftText, -1, QV_TR_MARK("Tick limit (0: none):"), 8, 234, 80, 10},
        {K::Edit, IDC_MAKE_TICKS, "", 90, 232, 50, 13},
        {K::Button, IDC_MAKE_SOLVE, QV_TR_MARK("Solve..."), 186, 232, 56, 14},
        {K::LeftText, IDC_MAKE_SOLVE_RESULT,
         QV_TR_MARK(
             "Solve counts every placement of the pieces: the best score, and how easy three "
             "stars are."),
         8, 250, 234, 44},
        {K::DefButton, IDOK, QV_TR_MARK("Save..."), 122, 298, 56, 14},
        {K::Button, IDCANCEL, QV_TR_MARK("Cancel"), 186, 298, 56, 14},
    };
    Resources::AddDialog("IDD_MAKE_CHALLENGE", d);
}

// The pixel at the middle of a cell in the board's picture: with cells of 20 pixels, column 2
// gives 2 * 20 + 10 = 50.
TPoint MakeChallengeDialog::CellMiddle(int x, int y) const
{
    return TPoint(x * itsCell + itsCell / 2, y * itsCell + itsCell / 2);
}

// Counts the marked tiles by the number that opens their record, which std::atoi reads up to the
// first character that is no digit. Walking TileKinds instead of the counts gives the text that
// table's order, whatever order the tiles were marked in.
std::string MakeChallengeDialog::PiecesText() const
{
    std::map<int, int> counts;
    for (const Candidate& c : itsCandidates)
        if (c.piece)
            ++counts[std::atoi(c.record.c_str())];
    std::string text;
    for (const TileKind& kind : TileKinds())
        if (auto it = counts.find(kind.type); it != counts.end())
            text += (text.empty() ? "" : ", ") +
                    TrArgs("%1 %2", {std::to_string(it->second), Tr(kind.editName)});
    return text.empty() ? std::string(Tr("No pieces yet: click a tile of the board."))
                        : TrArgs("Pieces: %1.", {text});
}

void MakeChallengeDialog::DrawBoard()
{
    SetDlgItemText(IDC_MAKE_PIECES, PiecesText());
    ControlState* state = Control(IDC_MAKE_BOARD);
    if (!state)
        return;
    // Without an arena picture there is nothing to mark on, so the control is emptied and told so.
    if (!pItsArenaPicture)
    {
        state->picture = nullptr;
        ControlChanged(IDC_MAKE_BOARD);
        return;
    }
    // Each redraw starts from a fresh copy of the unmarked picture. Taking a mark away therefore
    // needs no undoing, and pItsArenaPicture must itself stay unpainted.
    auto board = std::make_shared<TBitmap>(*pItsArenaPicture);
    // A piece: its tile shaded every other pixel and framed in gold, so that the tile still
    // shows under the mark.
    const int frame = std::max(1, itsCell / 12);
    for (const Candidate& c : itsCandidates)
        if (c.piece)
            for (int py = c.y * itsCell; py < (c.y + 1) * itsCell; ++py)
                for (int px = c.x * itsCell; px < (c.x + 1) * itsCell; ++px)
                {
                    // The distance to the nearer edge of the cell, counted from 0. In a cell of 24
                    // pixels the frame is 24 / 12 = 2 wide, so offsets 0, 1, 22 and 23 belong to
                    // it; a cell under 12 pixels still gets a frame of 1.
                    const int dx = std::min(px - c.x * itsCell, (c.x + 1) * itsCell - 1 - px);
                    const int dy = std::min(py - c.y * itsCell, (c.y + 1) * itsCell - 1 - py);
                    if (dx < frame || dy < frame)
                        board->SetPixel(px, py, kPieceFrame);
                    else if ((px + py) % 2 == 0)
                        board->SetPixel(px, py, kPieceShade);
                }
    state->picture = board;
    ControlChanged(IDC_MAKE_BOARD);
}

// Integer division turns a pixel of the picture into its cell: with cells of 20 pixels, x = 45 is
// column 2. The test of itsCell also guards the division against zero.
void MakeChallengeDialog::EvPictureClick(int id, int x, int y, bool)
{
    if (id == IDC_MAKE_BOARD && itsCell > 0)
        Toggle(x / itsCell, y / itsCell);
}

// Looks the cell up among the candidates only, so a wall, an empty cell or a place beyond the
// board changes nothing, beeps and returns false.
bool MakeChallengeDialog::Toggle(int x, int y)
{
    for (Candidate& c : itsCandidates)
        if (c.x == x && c.y == y)
        {
            c.piece = !c.piece;
            DrawBoard();
            return true;
        }
    MessageBeep(0);
    return false;
}

// Sets the second word of a tile record to 0 and joins the words with single blanks, so "5 3 1"
// becomes "5 0 1". A record of one word has nothing to reset and keeps its word.
std::string MakeChallengeDialog::TurnedToFirst(const std::string& record)
{
    std::istringstream in(record);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.size() >= 2)
        words[1] = "0";
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// Builds a lower-case file name in which each run of other characters becomes one dash: "Roll &
// Turn!" gives "roll-turn.qvc". A dash is not added at the start, and a title without any letter
// or digit gives "challenge.qvc".
std::string MakeChallengeDialog::FileNameFor(const std::string& title)
{
    std::string name;
    for (unsigned char c : title)
    {
        if (std::isalnum(c))
            name += char(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    // A file name stays well within what any file system takes.
    if (name.size() > 80)
        name.resize(80);
    // Trimmed a second time because the cut at 80 can leave a dash at the end.
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return (name.empty() ? "challenge" : name) + ".qvc";
}

// The lower of the best score and the solution's score, or the latter when no best is known. A
// best of 900 against a solution of 700 suggests 700, since a target of 900 would make Build
// refuse the player's own solution.
long long MakeChallengeDialog::SuggestedThreeStars(const SolveSummary& s, long long solutionScore)
{
    return s.hasBest && s.bestScore <= solutionScore ? s.bestScore : solutionScore;
}

std::string MakeChallengeDialog::SolveReport(const SolveSummary& s, long long solutionScore,
                                             int solutionPieces)
{
    std::string text;
    if (!s.hasBest)
        text = Tr("No placement of the pieces reaches the finish.");
    else
    {
        text = TrArgs(
            s.bestPieces == 1
                ? QV_TR_MARK("Best possible score: %1 (%2, %3 piece); three stars suggested at %4.")
                : QV_TR_MARK(
                      "Best possible score: %1 (%2, %3 pieces); three stars suggested at %4."),
            {FigureText::Grouped(s.bestScore), StarWords(s.bestStars), std::to_string(s.bestPieces),
             FigureText::Grouped(SuggestedThreeStars(s, solutionScore))});
        if (s.bestScore > solutionScore)
            text += " " + TrArgs("Your solution scores %1: another placement beats it.",
                                 {FigureText::Grouped(solutionScore)});
    }
    text += "\n" + TrArgs("%1 placements: %2 earn three stars, %3 two, %4 one, %5 none.",
                          {FigureText::Count(s.placements), FigureText::Count(s.stars[3]),
                           FigureText::Count(s.stars[2]), FigureText::Count(s.stars[1]),
                           FigureText::Count(s.stars[0])});
    // A negative count is passed over. The warning appears only for strictly fewer pieces than the
    // solution uses; an equal number is no shortcut.
    if (s.fewestPiecesThreeStars >= 0 && s.fewestPiecesThreeStars < solutionPieces)
        text += "\n" +
                TrArgs(s.fewestPiecesThreeStars == 1
                           ? QV_TR_MARK("Warning: three stars can be earned with %1 piece; your "
                                        "solution uses %2.")
                           : QV_TR_MARK("Warning: three stars can be earned with %1 pieces; your "
                                        "solution uses %2."),
                       {std::to_string(s.fewestPiecesThreeStars), std::to_string(solutionPieces)});
    // It takes more than one placement in kEasyOneIn: with exactly that share earning three stars
    // there is no warning. Asking for placements above 0 keeps an empty count out.
    if (s.placements > 0 && s.stars[3] > s.placements / kEasyOneIn &&
        s.stars[3] * std::uint64_t(kEasyOneIn) > s.placements)
        text += "\n" + TrArgs("Warning: three stars are easy: %1 of %2 placements earn them "
                              "(more than 1 in %3).",
                              {FigureText::Count(s.stars[3]), FigureText::Count(s.placements),
                               std::to_string(kEasyOneIn)});
    if (s.partial)
        text += "\nThe count was stopped: it covers part of the placements only.";
    return text;
}

// Lifts the cells of `take` out of the solution's text, leaves empty tiles in their place, and
// proves the result before handing it over. `out` is assigned only at the very end, so a refusal
// leaves it as it was. `take` must name a cell once, as Taken does, because each mention adds a
// piece.
bool MakeChallengeDialog::Build(const std::string& solution,
                                const std::vector<std::pair<int, int>>& take,
                                const Challenge& fields, Challenge& out, std::string& whyNot)
{
    ArenaCells cells;
    if (!cells.Load(solution, whyNot))
        return false;
    if (take.empty())
    {
        whyNot = Tr("Mark at least one tile as a piece for the player.");
        return false;
    }
    Challenge c = fields;
    c.pieces.clear();
    c.solution = solution;
    // The arena file's cells are its lines from the fourth on, column by column.
    std::vector<std::string> lines;
    // Splits at each line feed and keeps the empty piece after a final one. "a\nb\n" gives "a",
    // "b" and "", which the joining loop below turns back into the same text.
    for (std::size_t at = 0;;)
    {
        const std::size_t end = solution.find('\n', at);
        lines.push_back(
            solution.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    std::map<std::string, std::size_t> pieceOfKey;
    for (auto [x, y] : take)
    {
        // Three header lines come first, then the columns one after another: in an arena 10 high,
        // cell (2, 3) is at index 3 + 2 * 10 + 3 = 26. The range test must follow before the index
        // or the cell is used.
        const std::size_t line = 3 + std::size_t(x) * std::size_t(cells.Height()) + std::size_t(y);
        if (x < 0 || y < 0 || x >= cells.Width() || y >= cells.Height() || line >= lines.size())
        {
            whyNot = Tr("There is no such cell in the arena.");
            return false;
        }
        const std::string& record = cells.Cell(x, y);
        // Tiles with the same key become one piece with a count. The first of them supplies the
        // record, reset by TurnedToFirst.
        const std::string key = ArenaCells::PieceKey(record);
        if (auto it = pieceOfKey.find(key); it != pieceOfKey.end())
            ++c.pieces[it->second].count;
        else
        {
            // The size is taken before the push, when it equals the index that the new piece is
            // about to get.
            pieceOfKey[key] = c.pieces.size();
            c.pieces.push_back({TurnedToFirst(record), 1});
        }
        // Only the tile's text is replaced: a carriage return at the end of the line is put back,
        // so the arena keeps the line endings of the solution.
        const bool cr = !lines[line].empty() && lines[line].back() == '\r';
        lines[line] = " " + PlainRecordText(kEmptyTile) + (cr ? "\r" : "");
    }
    c.arena.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.arena += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    // What is saved must read back and be solved by its own solution with three stars.
    Challenge read;
    if (!Challenge::Read(c.Format(), read, whyNot))
        return false;
    ChallengeResult result;
    // Runs the solution against the challenge as read back, not against `c`, so anything lost in
    // writing or reading shows up here.
    if (!PlaySession::Prove(read, solution, result, whyNot))
        return false;
    // A proof that succeeds may still earn too few stars. The reason then depends on the run: a
    // finish with too low a score, or no finish, with the tick limit mentioned only when one is
    // set.
    if (result.stars < 3)
    {
        whyNot = result.finished
                     ? TrArgs("The solution scores %1, less than the target for three stars.",
                              {std::to_string(result.score)})
                     : std::string(
                           Tr(c.tickLimit > 0
                                  ? QV_TR_MARK("The solution does not reach the finish within the "
                                               "tick limit.")
                                  : QV_TR_MARK("The solution does not reach the finish.")));
        return false;
    }
    out = read;
    return true;
}

void MakeChallengeDialog::Refuse(const std::string& why)
{
    MessageBox(this, why, Tr("Make Challenge"), MB_OK | MB_ICONEXCLAMATION);
}

// Stops at the first bad field, shows why and returns false. The three texts are already stored in
// `fields` by then but the numbers are not, so callers drop `fields` after a refusal.
bool MakeChallengeDialog::ReadFields(Challenge& fields)
{
    fields.title = GetDlgItemText(IDC_MAKE_TITLE);
    fields.chapterTitle = GetDlgItemText(IDC_MAKE_CHAPTER_TITLE);
    fields.lesson = GetDlgItemText(IDC_MAKE_LESSON);
    long long chapter = 0, two = 0, three = 0, ticks = 0;
    if (fields.title.empty())
        return Refuse(Tr("Give the challenge a title.")), false;
    if (!Number(GetDlgItemText(IDC_MAKE_CHAPTER), 1, 99, chapter))
        return Refuse(Tr("The chapter must be a number from 1 to 99.")), false;
    // The target for two stars is read first because it is the lower bound of the next: 500 and
    // 500 pass, 500 and 400 are refused.
    if (!Number(GetDlgItemText(IDC_MAKE_TWO_STARS), 0, Challenge::kMaxTarget, two) ||
        !Number(GetDlgItemText(IDC_MAKE_THREE_STARS), two, Challenge::kMaxTarget, three))
        return Refuse(Tr("The targets must be whole numbers of points, the one for three stars "
                         "at least the one for two.")),
               false;
    if (!Number(GetDlgItemText(IDC_MAKE_TICKS), 0, Challenge::kMaxTicks, ticks))
        return Refuse(TrArgs("The tick limit must be a whole number from 0 (none) to %1.",
                             {std::to_string(Challenge::kMaxTicks)})),
               false;
    fields.chapter = int(chapter);
    fields.twoStarScore = long(two);
    fields.threeStarScore = long(three);
    fields.tickLimit = long(ticks);
    return true;
}

// Lists the marked cells in the candidates' order, column by column. Build numbers the pieces as
// it meets them, so their order in the challenge does not depend on the order of the clicks.
std::vector<std::pair<int, int>> MakeChallengeDialog::Taken() const
{
    std::vector<std::pair<int, int>> take;
    for (const Candidate& c : itsCandidates)
        if (c.piece)
            take.emplace_back(c.x, c.y);
    return take;
}

// Builds the challenge exactly as saving would, so the count runs on what a save with these fields
// would hold and a faulty one is refused beforehand.
void MakeChallengeDialog::CmSolve()
{
    Challenge fields;
    if (!ReadFields(fields))
        return;
    Challenge challenge;
    std::string why;
    if (!Build(itsSolution, Taken(), fields, challenge, why))
        return Refuse(TrArgs("This arena cannot be made into a challenge: %1", {why}));
    SolveProgressDialog progress(this, challenge.Format());
    progress.Execute();
    switch (progress.GetOutcome())
    {
    case SolveProgressDialog::Outcome::Solved:
    {
        itsSolve = progress.Summary();
        SetDlgItemText(IDC_MAKE_SOLVE_RESULT,
                       SolveReport(*itsSolve, itsScore, int(Taken().size())));
        // The suggestion replaces whatever target was typed, but the count just shown was made
        // with the old target; solving again counts with the new one.
        SetDlgItemText(IDC_MAKE_THREE_STARS,
                       std::to_string(SuggestedThreeStars(*itsSolve, itsScore)));
        break;
    }
    case SolveProgressDialog::Outcome::Failed:
        Refuse(progress.Error());
        break;
    // Any other outcome leaves the earlier report and targets in place.
    default:
        break;
    }
}

// Returning true lets OK close the box, so each failure and a cancelled file dialog return false
// and keep the marks and fields on the screen.
bool MakeChallengeDialog::CanClose()
{
    Challenge fields;
    if (!ReadFields(fields))
        return false;
    Challenge challenge;
    std::string why;
    if (!Build(itsSolution, Taken(), fields, challenge, why))
        return Refuse(TrArgs("This arena cannot be made into a challenge: %1", {why})), false;
    FileDialogRequest request;
    request.save = true;
    request.description = Tr("Quorvin Challenge (*.QVC)");
    request.filter = "*.qvc";
    request.defaultExt = "QVC";
    // The player's challenges are kept where the browser lists them under "My challenges".
    request.directory = ChallengeBrowser::MyFolder();
    // Passing an error code keeps create_directories from throwing on a file system error. The
    // code is not examined: if the folder is unusable, the write below reports it.
    std::error_code error;
    std::filesystem::create_directories(request.directory, error);
    // The path goes in as the proposed name and is read back as the player's choice once the file
    // dialog has returned true.
    request.path = FileNameFor(fields.title);
    if (!GetWindowSystem().FileDialog(this, request))
        return false;
    if (!FileService::WriteAtomically(request.path, challenge.Format(), why))
        return Refuse(
                   TrArgs("The challenge could not be saved to \"%1\":\n%2", {request.path, why})),
               false;
    // Set only after the write has succeeded, so the path names a file that was really saved.
    itsSavedPath = request.path;
    return true;
}
