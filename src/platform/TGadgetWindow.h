#pragma once

#include "platform/TGadget.h"
#include "platform/TGadgetWindowFont.h"

#include <memory>
#include <vector>

class TButtonGadget;
class TDecoratedFrame;
class TWindow;

/// A bar of gadgets on a frame (the base of control bars and the message bar). Owns its
/// gadgets and its font.
class TGadgetWindow
{
public:
    enum THintMode
    {
        PressHints,
        EnterHints,
    };

    TGadgetWindow(TWindow* parent, TGadgetWindowFont* font);
    virtual ~TGadgetWindow();
    TGadgetWindow(const TGadgetWindow&) = delete;
    TGadgetWindow& operator=(const TGadgetWindow&) = delete;

    /// Appends `gadget` (owned).
    void Insert(TGadget& gadget);
    const std::vector<std::unique_ptr<TGadget>>& Gadgets() const { return itsGadgets; }
    /// The gadget with command `id`, or null.
    TGadget* GadgetWithId(int id) const;
    void SetHintMode(THintMode mode) { itsHintMode = mode; }
    THintMode GetHintMode() const { return itsHintMode; }
    const TGadgetWindowFont& Font() const { return *pItsFont; }

    /// Releases every exclusive button but `pressed`.
    void ReleaseExclusive(TButtonGadget* pressed);
    /// Tells the frame's window that states or texts changed.
    void StatesChanged();

    void SetFrame(TDecoratedFrame* frame) { pItsFrame = frame; }
    TDecoratedFrame* Frame() const { return pItsFrame; }

private:
    TWindow* pItsParent;
    std::unique_ptr<TGadgetWindowFont> pItsFont;
    std::vector<std::unique_ptr<TGadget>> itsGadgets;
    THintMode itsHintMode = PressHints;
    TDecoratedFrame* pItsFrame = nullptr;
};
