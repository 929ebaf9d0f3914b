#pragma once

class TGameDocument;
class TWindow;

/// File → Export Run Animation… (CM_EXPORT_RUN): the run of the document's arena as an animated
/// picture. Asks for the file (.gif or .webp), then the size and the trail, then writes it with a
/// progress bar and Cancel (ExportProgressDialog). The run is rolled from a copy of the
/// arena as it is now, saved or not; the document, its arena and a run going on in its
/// window are not touched.
class RunExport
{
public:
    /// Runs the command for `doc`, whose view is `view` (the dialogs' parent).
    static void Run(TGameDocument& doc, TWindow& view);
};
