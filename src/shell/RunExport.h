#pragma once

#include "shell/ExportProgressDialog.h"

#include <string>

class TGameDocument;
class TWindow;

/// File → Export Run Animation… (CM_EXPORT_RUN): the run of the document's arena as an animated
/// picture. Asks for the file (.gif or .webp), then the size and the trail, then writes it with a
/// progress bar and Cancel (ExportProgressDialog); the message bar says when it is done. A run
/// that never finishes ends where the ball comes to rest. The run is rolled from a copy of the
/// arena as it is now, saved or not; the document, its arena and a run going on in its
/// window are not touched.
class RunExport
{
public:
    /// Runs the command for `doc`, whose view is `view` (the dialogs' parent).
    static void Run(TGameDocument& doc, TWindow& view);
    /// What the message bar says once an export of `frames` frames to `path` ended with
    /// `outcome` (empty for a failure, which a message box tells).
    static std::string DoneText(ExportProgressDialog::Outcome outcome, const std::string& path,
                                int frames);
};
