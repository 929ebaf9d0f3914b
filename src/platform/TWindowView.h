#pragma once

#include "platform/TMenuDescr.h"
#include "platform/TWindow.h"

#include <memory>

class TDocument;

/// A window that shows a document.
class TWindowView : public TWindow
{
public:
    /// A view on `doc` (not owned; the document owns its views).
    explicit TWindowView(TDocument& doc, TWindow* parent = nullptr);
    ~TWindowView() override;

    TDocument& GetDocument() const { return *pItsDoc; }
    /// False when the view could not be built; the frame then drops it.
    virtual bool IsOK() { return true; }
    virtual const char* GetViewName() { return "Window View"; }
    /// The screen's device pixels for each pixel of the desktop's layout (see
    /// WindowPeer::PixelRatio); 1 while the window does not exist.
    double PixelRatio() const;
    /// The view's own menu (owned), merged into the frame's while the view is shown.
    void SetViewMenu(TMenuDescr* menu) { pItsViewMenu.reset(menu); }
    TMenuDescr* GetViewMenu() const { return pItsViewMenu.get(); }

    // Document notifications.
    virtual bool VnCommit(bool force);
    virtual bool VnRevert(bool clear);

private:
    TDocument* pItsDoc;
    std::unique_ptr<TMenuDescr> pItsViewMenu;
};

using TView = TWindowView;
