/*
 * Exports the run of the open arena as an animated picture in three modal steps: the file, the
 * size and trail, then the export with its progress. What the export needs is gathered into one
 * Job of texts and plain values, so it does not depend on the open arena. Leaving either of the
 * first two dialogs ends the command with nothing written.
 */
#include "shell/RunExport.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "platform/MessageBox.h"
#include "platform/PictureCodec.h"
#include "platform/TMessageBar.h"
#include "platform/Translate.h"
#include "platform/WindowSystem.h"
#include "play/ChallengeSession.h"
#include "shell/ExportDialog.h"
#include "shell/ExportProgressDialog.h"
#include "shell/TGameDocument.h"

#include <string>

namespace
{
/// The suggested file: the arena's name with .gif, in the arena's folder.
void Suggest(TGameDocument& doc, FileDialogRequest& request)
{
    const char* arena = doc.GetDocPath();
    std::string path = arena && *arena ? arena : "";
    // For "a/maze.x" the directory becomes "a" and the suggested file "maze.gif".
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
    {
        request.directory = path.substr(0, slash);
        path.erase(0, slash + 1);
    }
    const std::size_t dot = path.rfind('.');
    // A dot at the very start is part of the name: ".maze" gives ".maze.gif" and not an empty
    // name.
    if (dot != std::string::npos && dot > 0)
        path.erase(dot);
    // An arena without a path of its own is offered as "run.gif".
    request.path = (path.empty() ? "run" : path) + ".gif";
}
} // namespace

std::string RunExport::DoneText(ExportProgressDialog::Outcome outcome, const std::string& path,
                                int frames)
{
    if (outcome == ExportProgressDialog::Outcome::Cancelled)
        return Tr("The export was cancelled: no file was written.");
    if (outcome != ExportProgressDialog::Outcome::Written)
        return "";
    return frames > 0 ? TrArgs("The animation is exported: %1 (%2 frames).",
                               {path, std::to_string(frames)})
                      : TrArgs("The animation is exported: %1.", {path});
}

void RunExport::Run(TGameDocument& doc, TWindow& view)
{
    FileDialogRequest request;
    request.save = true;
    request.description = Tr("Animated Picture (*.gif *.webp)");
    request.filter = "*.gif;*.webp";
    request.defaultExt = "GIF";
    Suggest(doc, request);
    if (!GetWindowSystem().FileDialog(&view, request))
        return;

    // A view not laid out yet has no size of its own to offer.
    TSize viewSize = doc.TheArenaManager()->PixelSize();
    if (std::string why; !PictureSizeAllowed(viewSize.cx, viewSize.cy, why))
        viewSize = TSize(650, 450);
    ExportDialog choice(&view, viewSize, doc.TrailsOn());
    if (choice.Execute() != IDOK)
        return;

    ExportProgressDialog::Job job;
    job.arenaFile = ArenaFile::Format(*doc.TheArenaManager(), doc.Notes());
    job.path = request.path;
    job.size = choice.ChosenSize();
    job.trails = choice.Trails();
    job.squareTiles = doc.TheArenaManager()->GetLayout() == ArenaManager::Layout::Square;
    // Outside a challenge the job's challengeFile stays as it was made.
    if (ChallengeSession* session = doc.Session())
        job.challengeFile = session->GetChallenge().Format();
    // The job is given away here, so the message below takes the path from the request.
    ExportProgressDialog progress(&view, std::move(job));
    progress.Execute();
    if (progress.GetOutcome() == ExportProgressDialog::Outcome::Failed)
        MessageBox(&view, progress.Error(), Tr("Export Run Animation"), MB_OK | MB_ICONEXCLAMATION);
    else if (TMessageBar* bar = doc.Services().MessageBar())
        bar->SetText(DoneText(progress.GetOutcome(), request.path, progress.Frames()));
}
