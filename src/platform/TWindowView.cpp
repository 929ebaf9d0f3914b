/*
 * Gives a document view its defaults: commit and revert notifications return true, and the pixel
 * ratio is 1 without a peer or a positive ratio.
 */
#include "platform/TWindowView.h"

#include "platform/WindowSystem.h"

TWindowView::TWindowView(TDocument& doc, TWindow* parent) : TWindow(parent), pItsDoc(&doc) {}

TWindowView::~TWindowView() = default;

double TWindowView::PixelRatio() const
{
    const WindowPeer* peer = Peer();
    const double ratio = peer ? peer->PixelRatio() : 1.0;
    return ratio > 0.0 ? ratio : 1.0;
}

bool TWindowView::VnCommit(bool)
{
    return true;
}

bool TWindowView::VnRevert(bool)
{
    return true;
}
