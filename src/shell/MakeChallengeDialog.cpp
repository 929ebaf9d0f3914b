#include "shell/MakeChallengeDialog.h"

#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "challenge/ArenaCells.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/TListBox.h"
#include "platform/WindowSystem.h"
#include "play/PlaySession.h"
#include "shell/CommandIds.h"
#include "shell/TGameView.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>

namespace
{
/// The name of tile type `type` as the tile bar gives it.
std::string TileName(int type)
{
    if (const TileKind* kind = TileKinds::Find(type))
        return kind->buttonName;
    return "Tile " + std::to_string(type);
}

bool Number(const std::string& text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}
} // namespace

MakeChallengeDialog::MakeChallengeDialog(TWindow* parent, std::string solution)
    : TDialog(parent, "IDD_MAKE_CHALLENGE"), itsSolution(std::move(solution)),
      pItsCells(std::make_unique<TListBox>(this, IDC_MAKE_CELLS))
{
    OnCommand(IDC_MAKE_TOGGLE, [this] { CmToggle(); });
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

std::string MakeChallengeDialog::Line(const Candidate& c)
{
    return std::string(c.piece ? "[piece]  " : "         ") + "column " + std::to_string(c.x + 1) +
           ", row " + std::to_string(c.y + 1) + ": " + TileName(std::atoi(c.record.c_str())) +
           "  (" + c.record + ")";
}

void MakeChallengeDialog::SetupWindow()
{
    TDialog::SetupWindow();
    pItsCells->ClearList();
    for (const Candidate& c : itsCandidates)
        pItsCells->AddString(Line(c));
    SetDlgItemText(IDC_MAKE_SCORE, itsFinished
                                       ? "The solution scores " + std::to_string(itsScore) + "."
                                       : "The ball does not reach the finish in this arena.");
    SetDlgItemText(IDC_MAKE_TITLE, "");
    SetDlgItemText(IDC_MAKE_CHAPTER, "1");
    SetDlgItemText(IDC_MAKE_CHAPTER_TITLE, "");
    SetDlgItemText(IDC_MAKE_LESSON, "");
    SetDlgItemText(IDC_MAKE_TWO_STARS, std::to_string(itsScore * kTwoStarPercent / 100));
    SetDlgItemText(IDC_MAKE_THREE_STARS, std::to_string(itsScore));
    SetDlgItemText(IDC_MAKE_TICKS, "0");
}

void MakeChallengeDialog::EvListSelection(int id, bool activated)
{
    if (id == IDC_MAKE_CELLS && activated)
        CmToggle();
}

void MakeChallengeDialog::CmToggle()
{
    const int line = pItsCells->GetSelIndex();
    if (line < 0 || line >= int(itsCandidates.size()))
    {
        MessageBeep(0);
        return;
    }
    Candidate& c = itsCandidates[std::size_t(line)];
    c.piece = !c.piece;
    ControlState* state = Control(IDC_MAKE_CELLS);
    if (state)
    {
        state->items[std::size_t(line)] = Line(c);
        ControlChanged(IDC_MAKE_CELLS);
    }
}

bool MakeChallengeDialog::Build(const std::string& solution,
                                const std::vector<std::pair<int, int>>& take,
                                const Challenge& fields, Challenge& out, std::string& whyNot)
{
    ArenaCells cells;
    if (!cells.Load(solution, whyNot))
        return false;
    if (take.empty())
    {
        whyNot = "Mark at least one tile as a piece for the player.";
        return false;
    }
    Challenge c = fields;
    c.pieces.clear();
    c.solution = solution;
    // The arena file's cells are its lines from the fourth on, column by column.
    std::vector<std::string> lines;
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
        const std::size_t line = 3 + std::size_t(x) * std::size_t(cells.Height()) + std::size_t(y);
        if (x < 0 || y < 0 || x >= cells.Width() || y >= cells.Height() || line >= lines.size())
        {
            whyNot = "There is no such cell in the arena.";
            return false;
        }
        const std::string& record = cells.Cell(x, y);
        const std::string key = ArenaCells::PieceKey(record);
        if (auto it = pieceOfKey.find(key); it != pieceOfKey.end())
            ++c.pieces[it->second].count;
        else
        {
            pieceOfKey[key] = c.pieces.size();
            c.pieces.push_back({record, 1});
        }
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
    if (!PlaySession::Prove(read, solution, result, whyNot))
        return false;
    if (result.stars < 3)
    {
        whyNot = result.finished
                     ? "The solution scores " + std::to_string(result.score) +
                           ", less than the target for three stars."
                     : "The solution does not reach the finish" +
                           std::string(c.tickLimit > 0 ? " within the tick limit." : ".");
        return false;
    }
    out = read;
    return true;
}

void MakeChallengeDialog::Refuse(const std::string& why)
{
    MessageBox(this, why, "Make Challenge", MB_OK | MB_ICONEXCLAMATION);
}

bool MakeChallengeDialog::CanClose()
{
    Challenge fields;
    fields.title = GetDlgItemText(IDC_MAKE_TITLE);
    fields.chapterTitle = GetDlgItemText(IDC_MAKE_CHAPTER_TITLE);
    fields.lesson = GetDlgItemText(IDC_MAKE_LESSON);
    long long chapter = 0, two = 0, three = 0, ticks = 0;
    if (fields.title.empty())
        return Refuse("Give the challenge a title."), false;
    if (!Number(GetDlgItemText(IDC_MAKE_CHAPTER), 1, 99, chapter))
        return Refuse("The chapter must be a number from 1 to 99."), false;
    if (!Number(GetDlgItemText(IDC_MAKE_TWO_STARS), 0, Challenge::kMaxTarget, two) ||
        !Number(GetDlgItemText(IDC_MAKE_THREE_STARS), two, Challenge::kMaxTarget, three))
        return Refuse("The targets must be whole numbers of points, the one for three stars "
                      "at least the one for two."),
               false;
    if (!Number(GetDlgItemText(IDC_MAKE_TICKS), 0, Challenge::kMaxTicks, ticks))
        return Refuse("The tick limit must be a whole number from 0 (none) to " +
                      std::to_string(Challenge::kMaxTicks) + "."),
               false;
    fields.chapter = int(chapter);
    fields.twoStarScore = long(two);
    fields.threeStarScore = long(three);
    fields.tickLimit = long(ticks);
    std::vector<std::pair<int, int>> take;
    for (const Candidate& c : itsCandidates)
        if (c.piece)
            take.emplace_back(c.x, c.y);
    Challenge challenge;
    std::string why;
    if (!Build(itsSolution, take, fields, challenge, why))
        return Refuse("This arena cannot be made into a challenge: " + why), false;
    FileDialogRequest request;
    request.save = true;
    request.description = "Quorvin Challenge (*.QVC)";
    request.filter = "*.qvc";
    request.defaultExt = "QVC";
    if (!GetWindowSystem().FileDialog(this, request))
        return false;
    if (!FileService::WriteAtomically(request.path, challenge.Format(), why))
        return Refuse("The challenge could not be saved to \"" + request.path + "\":\n" + why),
               false;
    itsSavedPath = request.path;
    return true;
}
