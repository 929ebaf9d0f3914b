#pragma once

#include "platform/TDialog.h"

/// Asks for an arena's size: columns and rows, 3 to 512 each, and for a resize where the
/// old arena stays ("IDD_RESIZE": anchored at the top left or centred). "IDD_NEW_SIZE" asks
/// only the size, for a new arena.
class ArenaSizeDialog : public TDialog
{
public:
    /// A dialog that starts with `columns` × `rows`; with `anchor` it is the resize dialog.
    ArenaSizeDialog(TWindow* parent, bool anchor, int columns, int rows);

    /// Fills the edits and checks "Top left".
    void SetupWindow() override;
    /// Reads the size back; a size outside 3–512 is refused with a message box.
    bool CanClose() override;

    int Columns() const { return itsColumns; }
    int Rows() const { return itsRows; }
    bool Centred() const { return itsCentred; }

private:
    bool itsAnchor;
    int itsColumns;
    int itsRows;
    bool itsCentred = false;
};
