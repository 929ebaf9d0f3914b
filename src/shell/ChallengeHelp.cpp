#include "shell/ChallengeHelp.h"

#include "arena/ArenaManager.h"
#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TMessageBar.h"
#include "platform/TRect.h"
#include "platform/Translate.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/SolverFigures.h"
#include "shell/GameServices.h"
#include "shell/TGameDocument.h"
#include "tiles/TileKinds.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace
{
void Say(TGameDocument& doc, const std::string& text)
{
    if (TMessageBar* bar = doc.Services().MessageBar())
        bar->SetText(text);
}

std::string KindName(int type)
{
    const TileKind* kind = TileKinds::Find(type);
    return Tr(kind ? kind->buttonName : "piece");
}
} // namespace

std::string ChallengeHelp::HintText(const ChallengeSession& session, int step)
{
    const ChallengeHints& h = session.Hints();
    switch (step)
    {
    case 1:
        return TrArgs("Hint 1 of 3: look at the cells in the dashed frame, columns %1 to %2, "
                      "rows %3 to %4.",
                      {std::to_string(h.left), std::to_string(h.right), std::to_string(h.top),
                       std::to_string(h.bottom)});
    case 2:
        return TrArgs(h.keyCount == 1
                          ? QV_TR_MARK("Hint 2 of 3: the key piece is the %1: a three-star "
                                       "solution places %2 of it.")
                          : QV_TR_MARK("Hint 2 of 3: the key piece is the %1: a three-star "
                                       "solution places %2 of them."),
                      {KindName(h.keyType), std::to_string(h.keyCount)});
    case 3:
        return TrArgs("Hint 3 of 3: one %1 of a three-star solution is placed at column %2, "
                      "row %3 (Undo takes it back).",
                      {KindName(std::atoi(h.placeRecord.c_str())), std::to_string(h.placeX),
                       std::to_string(h.placeY)});
    default:
        return Tr("Every hint of this challenge is shown.");
    }
}

std::string ChallengeHelp::AskHint(TGameDocument& doc)
{
    ChallengeSession* session = doc.Session();
    std::string text;
    if (!session)
        return text;
    const int step = session->AskHint();
    if (step == 0)
        text = session->Hints().Count() ? HintText(*session, 0)
                                        : Tr("This challenge has no hints: it holds no solution.");
    else
        text = HintText(*session, step);
    if (step == 3)
    {
        std::string arena;
        std::string why;
        if (!session->HintArena(doc.Play().Text(), arena, why) || !doc.PlaceSolution(arena, why))
            text = TrArgs("Hint 3 of 3 cannot be placed: %1", {why});
    }
    Say(doc, text);
    return text;
}

void ChallengeHelp::DrawHintArea(TGameDocument& doc, TDC& dc, const TRect& clip)
{
    ChallengeSession* session = doc.Session();
    TBitmap* surface = dc.Surface();
    if (!session || !surface || session->HintsShown() < 1 || !session->Hints().hasArea)
        return;
    const ChallengeHints& h = session->Hints();
    ArenaManager* manager = doc.TheArenaManager();
    const TPoint a = manager->CalculateTilePixelPoint(h.left, h.top);
    const TPoint b = manager->CalculateTilePixelPoint(h.right + 1, h.bottom + 1);
    // Black edges round yellow dashes over black: seen on the light and the dark tiles.
    int ring = 0;
    for (std::uint32_t colour : {0x000000u, 0xFFD800u, 0xFFD800u, 0xFFD800u, 0x000000u})
    {
        const int left = a.x + ring, top = a.y + ring, right = b.x - 1 - ring,
                  bottom = b.y - 1 - ring;
        const bool dashed = ring > 0 && ring < 4;
        auto put = [&](int x, int y, int along)
        {
            const std::uint32_t c = dashed && (along / 6) % 2 ? 0x000000u : colour;
            if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && x >= 0 &&
                y >= 0 && x < surface->Width() && y < surface->Height())
                surface->SetPixel(x, y, c);
        };
        for (int x = left; x <= right; ++x)
        {
            put(x, top, x);
            put(x, bottom, x);
        }
        for (int y = top; y <= bottom; ++y)
        {
            put(left, y, y);
            put(right, y, y);
        }
        ++ring;
    }
}

bool ChallengeHelp::MaySkip(TGameDocument& doc)
{
    ChallengeSession* session = doc.Session();
    if (!session || !session->MaySkip(session->SecondsPlayed()))
        return false;
    ChallengeProgress* progress = doc.Services().Progress();
    return !progress || !progress->ForChallenge(session->Id()).skipped;
}

std::string ChallengeHelp::Skip(TGameDocument& doc)
{
    ChallengeSession* session = doc.Session();
    std::string text;
    if (!session)
        return text;
    if (!MaySkip(doc))
        text = Tr("A challenge can be skipped after three runs without a star or five minutes.");
    else if (ChallengeProgress* progress = doc.Services().Progress())
    {
        progress->Skip(session->Id());
        std::string why;
        text = progress->Save(why)
                   ? TrArgs("\"%1\" is skipped: the next challenge is open in File > Challenges.",
                            {session->GetChallenge().ShownTitle()})
                   : TrArgs("The skip could not be kept: %1", {why});
    }
    Say(doc, text);
    return text;
}

int ChallengeHelp::PiecesUsed(const ChallengeSession& session)
{
    int used = 0;
    for (const ChallengeSession::Stock& s : session.Stocks())
        used += s.given - s.left;
    return used;
}

std::vector<std::string> ChallengeHelp::MetricsLines(const ChallengeProgress::Record& record,
                                                     const ChallengeProgress::Run& run,
                                                     const SolverFigures* figures)
{
    std::vector<std::string> lines;
    auto best = [](long value) { return value > 0 ? std::to_string(value) : std::string("-"); };
    auto par = [&](long long value)
    {
        return figures && value >= 0 ? "   " + TrArgs("par %1", {std::to_string(value)})
                                     : std::string();
    };
    lines.push_back(TrArgs("Score: best %1", {std::to_string(record.best)}) +
                    (figures ? par(figures->bestScore) : std::string()));
    lines.push_back(
        TrArgs("Ticks to the finish: %1   fewest %2",
               {run.finished ? std::to_string(run.ticks) : "-", best(record.fewestTicks)}) +
        (figures ? par(figures->fewestTicks) : std::string()));
    lines.push_back(TrArgs("Pieces: %1   fewest for three stars %2",
                           {std::to_string(run.pieces), best(record.fewestPieces)}) +
                    (figures ? par(figures->fewestPiecesThreeStars) : std::string()));
    return lines;
}

std::string ChallengeHelp::ParText(const SolverFigures& f)
{
    return TrArgs("par %1", {ParFigures(f)});
}

std::string ChallengeHelp::ParFigures(const SolverFigures& f)
{
    std::string text = std::to_string(f.bestScore);
    if (f.fewestTicks >= 0)
        text += " \u00b7 " + TrArgs("%1 ticks", {std::to_string(f.fewestTicks)});
    if (f.fewestPiecesThreeStars >= 0)
        text += " \u00b7 " + TrArgs(f.fewestPiecesThreeStars == 1 ? QV_TR_MARK("%1 piece")
                                                                  : QV_TR_MARK("%1 pieces"),
                                    {std::to_string(f.fewestPiecesThreeStars)});
    return text;
}

bool ChallengeHelp::FiguresBeside(const std::string& path, SolverFigures& figures)
{
    const std::string beside = SolverFigures::PathBeside(path);
    std::string bytes;
    std::string why;
    return FileService::Exists(beside) &&
           FileService::ReadRegularFile(beside, SolverFigures::kMaxFileSize, bytes, why) &&
           SolverFigures::Read(bytes, figures, why);
}

void ChallengeHelp::AddPar(const std::string& path, std::string& bests)
{
    SolverFigures figures;
    if (FiguresBeside(path, figures))
        bests += std::string(bests.empty() ? "" : "   ") + "(" + ParText(figures) + ")";
}

std::string ChallengeHelp::BrowserText(const ChallengeProgress::Record& record)
{
    std::string text;
    if (record.played)
    {
        text = TrArgs("best %1", {std::to_string(record.best)});
        if (record.fewestTicks > 0)
            text += " \u00b7 " + TrArgs("%1 ticks", {std::to_string(record.fewestTicks)});
        if (record.fewestPieces > 0)
            text += " \u00b7 " + TrArgs(record.fewestPieces == 1 ? QV_TR_MARK("%1 piece")
                                                                 : QV_TR_MARK("%1 pieces"),
                                        {std::to_string(record.fewestPieces)});
    }
    if (record.skipped)
        text += std::string(text.empty() ? "" : "   ") + Tr("(skipped)");
    return text;
}
