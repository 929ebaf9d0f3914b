#pragma once

#include "platform/WindowSystem.h"

#include <QPointer>
#include <QWidget>

class TWindow;

/// What every Qt peer shares: its top widget and the geometry calls on it.
class QtPeer : public WindowPeer
{
public:
    QtPeer(TWindow& window, QWidget* widget);
    /// Hides the widget and lets Qt delete it once its events are done.
    ~QtPeer() override;

    QWidget* Widget() const { return itsWidget.data(); }
    TWindow& Window() const { return itsWindow; }

    void Show(int command) override;
    bool IsVisible() const override;
    void SetCaption(const std::string& caption) override;
    TRect WindowRect() const override;
    void SetWindowRect(const TRect& rect) override;
    TSize ClientSize() const override;
    bool IsZoomed() const override;
    bool IsIconic() const override;
    void SetTopmost() override;
    void SetToolWindow() override;
    void InvalidateRect(const TRect& rect) override;
    void ShowSurface(const TRect& rect) override;
    int RunModal() override { return 2; }
    void EndModal(int) override {}

private:
    TWindow& itsWindow;
    QPointer<QWidget> itsWidget;
};
