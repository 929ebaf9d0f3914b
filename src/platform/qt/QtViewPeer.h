#pragma once

#include "platform/qt/QtPeer.h"

/// A plain child window: shows the window's client surface and passes the mouse on. Its
/// client area is measured in the screen's device pixels (twice the widget's size at a
/// scale of 2), so the window draws at the screen's full resolution.
class QtViewPeer : public QtPeer
{
public:
    explicit QtViewPeer(TWindow& window);

    /// The widget's size in device pixels.
    TSize ClientSize() const override;
    /// `rect` is in device pixels.
    void InvalidateRect(const TRect& rect) override;
    void ShowSurface(const TRect& rect) override;
    /// The bar's values are device pixels; a bar shown or hidden changes the client area.
    void SetScrollBar(int bar, const TScrollBar& state) override;
    /// The widget's device pixel ratio.
    double PixelRatio() const override;
    void SetAccessibleName(const std::string& name, const std::string& description) override;
    /// `rect` is in device pixels.
    void SetAccessibleItem(const std::string& name, const std::string& description,
                           const TRect& rect) override;
};
