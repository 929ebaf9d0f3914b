/*
 * Takes the columns and rows an arena is to have, and for a resize whether the old arena is
 * centred. The constructor's values go into the edits in SetupWindow, and CanClose reads them back
 * through Side. The members change only when both numbers pass, so after a refused or abandoned
 * entry the getters still give the earlier size.
 */
#include "shell/ArenaSizeDialog.h"

#include "platform/MessageBox.h"
#include "platform/Translate.h"
#include "play/ArenaResize.h"
#include "shell/CommandIds.h"

#include <charconv>

namespace
{
/// The whole number `text` (blanks around it allowed) in `low`…`high`.
bool Side(std::string text, int& value)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + text.size();
    // from_chars must stop exactly at the end, so "12x" and "1 2" fail as well as 2 or 513.
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && value >= ArenaResize::kMinSide &&
           value <= ArenaResize::kMaxSide;
}
} // namespace

ArenaSizeDialog::ArenaSizeDialog(TWindow* parent, bool anchor, int columns, int rows)
    : TDialog(parent, anchor ? "IDD_RESIZE" : "IDD_NEW_SIZE"), itsAnchor(anchor),
      itsColumns(columns), itsRows(rows)
{
}

void ArenaSizeDialog::SetupWindow()
{
    TDialog::SetupWindow();
    SetDlgItemText(IDC_SIZE_COLUMNS, std::to_string(itsColumns));
    SetDlgItemText(IDC_SIZE_ROWS, std::to_string(itsRows));
    if (itsAnchor)
        CheckDlgButton(itsCentred ? IDC_SIZE_CENTRED : IDC_SIZE_TOP_LEFT, 1);
}

bool ArenaSizeDialog::CanClose()
{
    int columns = 0;
    int rows = 0;
    if (!Side(GetDlgItemText(IDC_SIZE_COLUMNS), columns) ||
        !Side(GetDlgItemText(IDC_SIZE_ROWS), rows))
    {
        MessageBox(this, Tr("An arena has 3 to 512 columns and 3 to 512 rows."), Tr("Arena Size"),
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    itsColumns = columns;
    itsRows = rows;
    // A new arena has no such choice, so its answer stays false.
    itsCentred = itsAnchor && IsDlgButtonChecked(IDC_SIZE_CENTRED) != 0;
    return true;
}
