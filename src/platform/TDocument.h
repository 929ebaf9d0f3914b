#pragma once

#include <memory>
#include <string>
#include <vector>

class TDocManager;
class TDocTemplate;
class TWindowView;

/// Open modes of documents and their streams.
enum TOpenMode
{
    ofRead = 0x0001,
    ofWrite = 0x0002,
};

/// A document: a path, a title, the changed flag and the views that show it (owned).
class TDocument
{
public:
    /// A document of the current application's document manager.
    explicit TDocument(TDocument* parent = nullptr);
    virtual ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    virtual bool Open(int mode, const char* path = nullptr);
    virtual bool Close();
    /// Tells the views and clears the changed flag.
    virtual bool Commit(bool force = false);
    /// Tells the views (VnRevert) and clears the changed flag; false when a view refuses.
    virtual bool Revert(bool clear = false);
    virtual bool IsOpen();
    /// Called when the document is the open one again after another document failed to
    /// open in its place; it reconnects whatever the other one took over.
    virtual void Reactivate() {}
    virtual bool IsDirty() { return DirtyFlag; }
    /// Why the last Open failed, for the player: which file and what is wrong with it; empty
    /// when Open gave no reason.
    const std::string& OpenError() const { return itsOpenError; }
    void SetDirty(bool dirty = true) { DirtyFlag = dirty; }

    /// The path, or null for a document that has none.
    const char* GetDocPath() const { return itsPath.empty() ? nullptr : itsPath.c_str(); }
    /// Sets the path and takes its file name as the title.
    void SetDocPath(const char* path);
    const std::string& GetTitle() const { return itsTitle; }
    void SetTitle(const std::string& title) { itsTitle = title; }

    TDocManager* GetDocManager() const { return pItsDocManager; }
    TDocTemplate* GetTemplate() const { return pItsTemplate; }
    void SetTemplate(TDocTemplate* tpl) { pItsTemplate = tpl; }

    /// Adds `view` (owned).
    void AttachView(TWindowView* view);
    /// Deletes every view, telling the application of each first.
    void DeleteViews();

    /// The changed flag; views set it directly.
    bool DirtyFlag = false;

protected:
    void SetOpenError(std::string why) { itsOpenError = std::move(why); }

private:
    std::string itsOpenError;
    TDocManager* pItsDocManager;
    TDocTemplate* pItsTemplate = nullptr;
    std::string itsPath;
    std::string itsTitle;
    std::vector<std::unique_ptr<TWindowView>> itsViews;
};
