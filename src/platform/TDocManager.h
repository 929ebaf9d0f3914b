#pragma once

#include "platform/TEventHandler.h"
#include "platform/Translate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication;
class TDocTemplate;
class TDocument;

/// Modes of the document manager.
enum TDocManagerMode
{
    dmSDI = 0x0001,  ///< one document at a time
    dmMenu = 0x0002, ///< answers the File menu's commands
};

/// File menu command numbers.
enum TFileCommand : unsigned
{
    CM_FILENEW = 24331,
    CM_FILEOPEN = 24332,
    CM_FILESAVE = 24333,
    CM_FILESAVEAS = 24334,
    CM_FILEREVERT = 24335,
    CM_EXIT = 24310,
};

/// Creates, opens, saves and closes the documents of the application, one at a time.
class TDocManager : public TEventHandler
{
public:
    static constexpr const char* kSaveChangesText =
        QV_TR_MARK("The document has been changed.\n\nDo you want to save the changes?");
    /// The first line of the box for a document that did not open; the document's
    /// OpenError follows.
    static constexpr const char* kUnableToOpenText = QV_TR_MARK("Unable to open document.");
    static constexpr const char* kNewDocTitle = QV_TR_MARK("Document");

    TDocManager(int mode, TApplication* app);
    ~TDocManager() override;

    /// Adds `tpl` (owned).
    void AddTemplate(TDocTemplate* tpl);
    TApplication* GetApplication() const { return pItsApp; }
    TDocument* GetCurrentDoc() const { return pItsDoc.get(); }
    /// The template whose filter matches `path`, or null.
    TDocTemplate* MatchTemplate(const std::string& path) const;

    // The File menu.
    void CmFileNew();
    void CmFileOpen();
    void CmFileSave();
    void CmFileSaveAs();
    void CmFileRevert();
    /// File Open also offers other files than the first template's: its dialog shows
    /// `description` and `filter` ("*.qva;*.qvc"), and a chosen file that `take` answers
    /// true for is the caller's (a file of another kind), not opened as a document.
    void OfferInOpen(std::string description, std::string filter,
                     std::function<bool(const std::string& path)> take);

    /// Replaces the current document (after asking to save it) with a new one of `tpl`,
    /// from `path` or, when null, an empty one; returns it, or null when the user cancelled
    /// or the file could not be opened (one box then says so, with the document's reason).
    TDocument* CreateDoc(TDocTemplate& tpl, const char* path);
    /// The question whether to save a changed document: Yes saves, No reverts without
    /// reading; false when the document must stay (Cancel, or the save failed).
    bool FlushDoc(TDocument& doc);
    /// Whether every document may close now (asks about changed ones).
    bool CanClose();
    /// Closes every document without asking.
    void CloseAll();

private:
    bool SaveDoc(TDocument& doc);
    bool SaveDocAs(TDocument& doc);
    void UpdateCaption();

    TApplication* pItsApp;
    int itsMode;
    std::vector<std::unique_ptr<TDocTemplate>> itsTemplates;
    std::unique_ptr<TDocument> pItsDoc;
    std::string itsOpenDescription;
    std::string itsOpenFilter;
    std::function<bool(const std::string&)> itsOpenTake;
};
