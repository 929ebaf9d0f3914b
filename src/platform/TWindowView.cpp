/*
 * Binds a view window to its document; by default, commit and revert notifications succeed.
 */
#include "platform/TWindowView.h"

TWindowView::TWindowView(TDocument& doc, TWindow* parent) : TWindow(parent), pItsDoc(&doc) {}

TWindowView::~TWindowView() = default;

bool TWindowView::VnCommit(bool)
{
    return true;
}

bool TWindowView::VnRevert(bool)
{
    return true;
}
