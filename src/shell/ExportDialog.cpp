/*
 * Asks for the picture size of an exported run and whether the ball leaves a trail, and registers
 * the layouts of this dialog and of the progress dialog. The constructor builds one list of sizes,
 * the view's first, and a size's index there is also its radio button's offset from
 * IDC_EXPORT_FIRST_SIZE. Captions, checks and the final choice all rest on that shared index. The
 * layouts must be registered under their names before a dialog is created from them.
 */
#include "shell/ExportDialog.h"

#include "platform/Resources.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"

#include <string>

namespace
{
/// The sizes offered besides the view's: the arena's own proportions at three scales, and
/// the two usual video sizes.
const TSize kCommonSizes[] = {{650, 450}, {975, 675}, {1300, 900}, {1280, 720}, {1920, 1080}};

std::string SizeText(TSize s)
{
    return std::to_string(s.cx) + " \u00d7 " + std::to_string(s.cy);
}
} // namespace

ExportDialog::ExportDialog(TWindow* parent, TSize viewSize, bool trails)
    : TDialog(parent, "IDD_EXPORT"), itsTrails(trails)
{
    // The view's size has to stay at index 0, since SetupWindow gives that button its own wording.
    // The five common sizes follow at 1 to 5, so 1280 by 720 is button IDC_EXPORT_FIRST_SIZE + 4.
    itsSizes.push_back(viewSize);
    for (TSize s : kCommonSizes)
        itsSizes.push_back(s);
}

void ExportDialog::SetupWindow()
{
    SetDlgItemText(IDC_EXPORT_FIRST_SIZE, TrArgs("The view's size, %1", {SizeText(itsSizes[0])}));
    for (std::size_t i = 1; i < itsSizes.size(); ++i)
        SetDlgItemText(IDC_EXPORT_FIRST_SIZE + int(i), SizeText(itsSizes[i]));
    TDialog::SetupWindow();
}

void ExportDialog::TransferData(int direction)
{
    if (direction == tdSetData)
    {
        for (std::size_t i = 0; i < itsSizes.size(); ++i)
            CheckDlgButton(IDC_EXPORT_FIRST_SIZE + int(i),
                           int(i) == itsChoice ? BF_CHECKED : BF_UNCHECKED);
        CheckDlgButton(IDC_EXPORT_TRAILS, itsTrails ? BF_CHECKED : BF_UNCHECKED);
        return;
    }
    // If no size button is checked, itsChoice keeps its earlier value.
    for (std::size_t i = 0; i < itsSizes.size(); ++i)
        if (IsDlgButtonChecked(IDC_EXPORT_FIRST_SIZE + int(i)) == BF_CHECKED)
            itsChoice = int(i);
    itsTrails = IsDlgButtonChecked(IDC_EXPORT_TRAILS) == BF_CHECKED;
}

void ExportDialog::RegisterResources()
{
    using K = ControlKind;
    DialogResource sizes;
    sizes.caption = QV_TR_MARK("Export Run Animation");
    sizes.cx = 180;
    sizes.cy = 150;
    // The six radio buttons need consecutive ids, one for each entry of itsSizes; another common
    // size needs another button here. Their captions are empty because SetupWindow writes them.
    sizes.controls = {
        {K::GroupBox, -1, QV_TR_MARK("Size of the picture"), 6, 4, 168, 88},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE, "", 14, 16, 150, 11},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE + 1, "", 14, 28, 150, 11},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE + 2, "", 14, 40, 150, 11},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE + 3, "", 14, 52, 150, 11},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE + 4, "", 14, 64, 150, 11},
        {K::RadioButton, IDC_EXPORT_FIRST_SIZE + 5, "", 14, 76, 150, 11},
        {K::CheckBox, IDC_EXPORT_TRAILS, QV_TR_MARK("The ball leaves its trail"), 10, 98, 160, 11},
        {K::LeftText, -1,
         QV_TR_MARK("The run is rolled from the reset arena; the arena here is not touched."), 10,
         112, 164, 18},
        {K::DefButton, 1, QV_TR_MARK("Export"), 62, 132, 52, 13},
        {K::Button, 2, QV_TR_MARK("Cancel"), 120, 132, 52, 13},
    };
    Resources::AddDialog("IDD_EXPORT", sizes);

    DialogResource progress;
    progress.caption = QV_TR_MARK("Exporting the Run");
    progress.cx = 180;
    progress.cy = 62;
    progress.controls = {
        {K::LeftText, IDC_EXPORT_TEXT, QV_TR_MARK("Starting..."), 8, 6, 164, 11},
        {K::ProgressBar, IDC_EXPORT_BAR, "", 8, 20, 164, 12},
        {K::DefButton, 2, QV_TR_MARK("Cancel"), 120, 42, 52, 13},
    };
    Resources::AddDialog("IDD_EXPORT_PROGRESS", progress);
}
