/*
 * Owns the gadgets of a bar and passes changes on to the frame, when one is set.
 */
#include "platform/TGadgetWindow.h"

#include "platform/TButtonGadget.h"
#include "platform/TDecoratedFrame.h"

TGadgetWindow::TGadgetWindow(TWindow* parent, TGadgetWindowFont* font)
    : pItsParent(parent), pItsFont(font ? font : new TGadgetWindowFont)
{
}

TGadgetWindow::~TGadgetWindow() = default;

void TGadgetWindow::Insert(TGadget& gadget)
{
    gadget.SetWindow(this);
    itsGadgets.emplace_back(&gadget);
    if (pItsFrame)
        pItsFrame->DecorationsChanged();
}

TGadget* TGadgetWindow::GadgetWithId(int id) const
{
    // Only buttons are found; a separator with the same number is passed over.
    for (auto& g : itsGadgets)
        if (g->GetId() == id && dynamic_cast<TButtonGadget*>(g.get()))
            return g.get();
    return nullptr;
}

void TGadgetWindow::ReleaseExclusive(TButtonGadget* pressed)
{
    // Other exclusive buttons in the whole bar come up, whatever separators lie between them. A
    // null pressed releases all of them.
    for (auto& g : itsGadgets)
    {
        auto* b = dynamic_cast<TButtonGadget*>(g.get());
        if (b && b != pressed && b->GetButtonType() == TButtonGadget::Exclusive)
            b->SetButtonState(TButtonGadget::Up);
    }
}

void TGadgetWindow::StatesChanged()
{
    if (pItsFrame)
        pItsFrame->StatesChanged();
}
