/*
 * Runs the File menu over a single open document: a template builds the document and its view, and
 * the dialogs, save question and error box are shown over the application's main window. A
 * replacement document passes through CreateDoc, which drops the old one only once the new one is
 * ready and the old one's changes are settled. Both closing and replacing rely on FlushDoc for
 * that question, whereas CloseAll asks nothing, so CanClose has to come before it when changes
 * matter.
 */
#include "platform/TDocManager.h"

#include "platform/MessageBox.h"
#include "platform/TApplication.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocTemplate.h"
#include "platform/TDocument.h"
#include "platform/TWindowView.h"
#include "platform/WindowSystem.h"

#include <cctype>

TDocManager::TDocManager(int mode, TApplication* app) : pItsApp(app), itsMode(mode)
{
    // New and Open get no enabler, so they stay on; the other three depend on the open document,
    // and Revert also needs a path to go back to.
    if (mode & dmMenu)
    {
        OnCommand(CM_FILENEW, [this] { CmFileNew(); });
        OnCommand(CM_FILEOPEN, [this] { CmFileOpen(); });
        OnCommand(CM_FILESAVE, [this] { CmFileSave(); });
        OnCommand(CM_FILESAVEAS, [this] { CmFileSaveAs(); });
        OnCommand(CM_FILEREVERT, [this] { CmFileRevert(); });
        OnCommandEnable(CM_FILESAVE,
                        [this](TCommandEnabler& ce) { ce.Enable(pItsDoc && pItsDoc->IsDirty()); });
        OnCommandEnable(CM_FILESAVEAS, [this](TCommandEnabler& ce) { ce.Enable(bool(pItsDoc)); });
        OnCommandEnable(CM_FILEREVERT, [this](TCommandEnabler& ce)
                        { ce.Enable(pItsDoc && pItsDoc->IsDirty() && pItsDoc->GetDocPath()); });
    }
}

// Closes while the templates still exist, since the document keeps a plain pointer to its own;
// unsaved changes are dropped without a question.
TDocManager::~TDocManager()
{
    CloseAll();
}

// Order matters: New and Open use the first template added, and MatchTemplate returns the first
// that fits.
void TDocManager::AddTemplate(TDocTemplate* tpl)
{
    itsTemplates.emplace_back(tpl);
}

TDocTemplate* TDocManager::MatchTemplate(const std::string& path) const
{
    for (auto& t : itsTemplates)
        if (t->IsMyKindOfDoc(path))
            return t.get();
    return nullptr;
}

void TDocManager::CmFileNew()
{
    if (!itsTemplates.empty())
        CreateDoc(*itsTemplates.front(), nullptr);
}

void TDocManager::CmFileOpen()
{
    if (itsTemplates.empty())
        return;
    TDocTemplate& tpl = *itsTemplates.front();
    FileDialogRequest request;
    request.description = itsOpenDescription.empty() ? tpl.GetDescription() : itsOpenDescription;
    request.filter = itsOpenFilter.empty() ? tpl.GetFileFilter() : itsOpenFilter;
    request.defaultExt = tpl.GetDefaultExt();
    request.directory = tpl.GetDirectory();
    if (!GetWindowSystem().FileDialog(pItsApp ? pItsApp->GetMainWindow() : nullptr, request))
        return;
    // A file taken here leaves both the open document and the template's directory untouched.
    if (itsOpenTake && itsOpenTake(request.path))
        return;
    if (tpl.GetFlags() & dtUpdateDir)
        tpl.SetDirectory(request.directory);
    CreateDoc(tpl, request.path.c_str());
}

void TDocManager::OfferInOpen(std::string description, std::string filter,
                              std::function<bool(const std::string& path)> take)
{
    itsOpenDescription = std::move(description);
    itsOpenFilter = std::move(filter);
    itsOpenTake = std::move(take);
}

void TDocManager::CmFileSave()
{
    if (pItsDoc)
        SaveDoc(*pItsDoc);
}

void TDocManager::CmFileSaveAs()
{
    if (pItsDoc)
        SaveDocAs(*pItsDoc);
}

void TDocManager::CmFileRevert()
{
    if (pItsDoc && pItsDoc->GetDocPath())
        pItsDoc->Revert(false);
}

TDocument* TDocManager::CreateDoc(TDocTemplate& tpl, const char* path)
{
    // A new document asks about the open one's changes at once; a file is read first, so
    // that one that cannot be read leaves the document that was open as it was, changes
    // and their mark included, without a question about them.
    if (!path && pItsDoc && !FlushDoc(*pItsDoc))
        return nullptr;
    std::unique_ptr<TDocument> doc(tpl.ConstructDoc());
    doc->SetTemplate(&tpl);
    if (path)
    {
        doc->SetDocPath(path);
        if ((tpl.GetFlags() & dtAutoOpen) && !doc->Open(ofRead, path))
        {
            // One box says it all: that the document did not open, and the document's own
            // reason, when it gave one.
            std::string text = Tr(kUnableToOpenText);
            if (!doc->OpenError().empty())
                text += "\n\n" + doc->OpenError();
            // The failed document goes first, so that Reactivate reconnects the old one after its
            // rival is gone; the error text was copied out before this.
            doc.reset();
            if (pItsDoc)
                pItsDoc->Reactivate();
            MessageBox(pItsApp ? pItsApp->GetMainWindow() : nullptr, text,
                       pItsApp && pItsApp->GetMainWindow() ? pItsApp->GetMainWindow()->BaseTitle()
                                                           : std::string(),
                       MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    }
    else
    {
        doc->SetTitle(Tr(kNewDocTitle));
    }
    // Cancel, a failed save or a refused revert ends here: the newly read document is discarded
    // and the old one stays open.
    if (path && pItsDoc && !FlushDoc(*pItsDoc))
    {
        doc.reset();
        pItsDoc->Reactivate();
        return nullptr;
    }
    // Nothing after this can bring the old document back, so each way of giving up lies above.
    CloseAll();
    pItsDoc = std::move(doc);
    pItsDoc->Reactivate();
    TWindowView* view = tpl.ConstructView(*pItsDoc);
    pItsDoc->AttachView(view);
    if (pItsApp)
        pItsApp->EvNewView(*view);
    UpdateCaption();
    return pItsDoc.get();
}

bool TDocManager::FlushDoc(TDocument& doc)
{
    if (!doc.IsDirty())
        return true;
    TDecoratedFrame* frame = pItsApp ? pItsApp->GetMainWindow() : nullptr;
    int answer = MessageBox(frame, Tr(kSaveChangesText), frame ? frame->BaseTitle() : std::string(),
                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES)
        return SaveDoc(doc);
    // Even No can keep the document open, because Revert returns false when a view refuses.
    if (answer == IDNO)
        return doc.Revert(true);
    return false;
}

bool TDocManager::CanClose()
{
    return !pItsDoc || FlushDoc(*pItsDoc);
}

void TDocManager::CloseAll()
{
    if (!pItsDoc)
        return;
    // The document closes while its views still exist, and the views go before the document they
    // show.
    pItsDoc->Close();
    pItsDoc->DeleteViews();
    pItsDoc.reset();
}

bool TDocManager::SaveDoc(TDocument& doc)
{
    if (!doc.GetDocPath())
        return SaveDocAs(doc);
    return doc.Commit(false);
}

bool TDocManager::SaveDocAs(TDocument& doc)
{
    TDocTemplate* tpl = doc.GetTemplate();
    FileDialogRequest request;
    request.save = true;
    if (tpl)
    {
        request.description = tpl->GetDescription();
        request.filter = tpl->GetFileFilter();
        request.defaultExt = tpl->GetDefaultExt();
        request.directory = tpl->GetDirectory();
    }
    if (doc.GetDocPath())
        request.path = doc.GetDocPath();
    if (!GetWindowSystem().FileDialog(pItsApp ? pItsApp->GetMainWindow() : nullptr, request))
        return false;
    if (tpl && (tpl->GetFlags() & dtUpdateDir))
        tpl->SetDirectory(request.directory);
    std::string path = request.path;
    // A dot counts only within the file name: with default extension "QVA", "/a.b/plan" has its
    // last dot at 2 and last slash at 4, so it becomes "/a.b/plan.qva", while "/a.b/plan.txt" is
    // kept.
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (tpl && !tpl->GetDefaultExt().empty() &&
        (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
    {
        std::string ext = tpl->GetDefaultExt();
        for (char& c : ext)
            c = char(std::tolower((unsigned char)c));
        path += "." + ext;
    }
    // A save that fails keeps the document under its old name.
    std::string oldPath = doc.GetDocPath() ? doc.GetDocPath() : "";
    // SetDocPath also replaces the title, so the title is kept separately and put back after the
    // path on failure.
    std::string oldTitle = doc.GetTitle();
    doc.SetDocPath(path.c_str());
    if (!doc.Commit(true))
    {
        doc.SetDocPath(oldPath.empty() ? nullptr : oldPath.c_str());
        doc.SetTitle(oldTitle);
        return false;
    }
    UpdateCaption();
    return true;
}

// Without an open document the caption stays as it was.
void TDocManager::UpdateCaption()
{
    if (pItsApp && pItsApp->GetMainWindow() && pItsDoc)
        pItsApp->GetMainWindow()->SetDocTitle(pItsDoc->GetTitle());
}
