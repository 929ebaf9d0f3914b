/*
 * Gives documents their default behaviour: Commit and Revert ask the views in turn, and the
 * changed flag is cleared only when all agree. Views are owned here and leave through DeleteViews.
 */
#include "platform/TDocument.h"

#include "platform/TApplication.h"
#include "platform/TDocManager.h"
#include "platform/TWindowView.h"

TDocument::TDocument(TDocument*)
    : pItsDocManager(TApplication::Current() ? TApplication::Current()->GetDocManager() : nullptr)
{
}

TDocument::~TDocument()
{
    DeleteViews();
}

bool TDocument::Open(int, const char* path)
{
    if (path)
        SetDocPath(path);
    return true;
}

bool TDocument::Close()
{
    return true;
}

bool TDocument::Commit(bool force)
{
    // The first refusal stops the loop, so earlier views have already committed while the flag
    // stays as it was.
    for (auto& v : itsViews)
        if (!v->VnCommit(force))
            return false;
    DirtyFlag = false;
    return true;
}

bool TDocument::Revert(bool clear)
{
    for (auto& v : itsViews)
        if (!v->VnRevert(clear))
            return false;
    DirtyFlag = false;
    return true;
}

bool TDocument::IsOpen()
{
    return false;
}

void TDocument::SetDocPath(const char* path)
{
    itsPath = path ? path : "";
    std::size_t slash = itsPath.find_last_of('/');
    itsTitle = slash == std::string::npos ? itsPath : itsPath.substr(slash + 1);
}

void TDocument::AttachView(TWindowView* view)
{
    itsViews.emplace_back(view);
}

void TDocument::DeleteViews()
{
    while (!itsViews.empty())
    {
        // The view leaves the list before the application is told, yet lives until the end of this
        // pass, so the reference stays valid during EvCloseView.
        std::unique_ptr<TWindowView> view = std::move(itsViews.back());
        itsViews.pop_back();
        if (TApplication* app = TApplication::Current())
            app->EvCloseView(*view);
    }
}
