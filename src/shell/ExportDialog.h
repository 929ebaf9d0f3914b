#pragma once

#include "platform/TDialog.h"
#include "platform/TSize.h"

#include <vector>

/// "Export Run Animation": the picture's size (the view's, or one of the common sizes) and
/// whether the ball leaves its trail. Modal; OK keeps the choice.
class ExportDialog : public TDialog
{
public:
    /// A dialog on "IDD_EXPORT" offering `viewSize` first and the common sizes after it,
    /// the view's size chosen; the trail box checked when `trails`.
    ExportDialog(TWindow* parent, TSize viewSize, bool trails);

    /// The sizes offered, the view's first.
    const std::vector<TSize>& Sizes() const { return itsSizes; }
    /// The choice, after OK.
    TSize ChosenSize() const { return itsSizes[std::size_t(itsChoice)]; }
    bool Trails() const { return itsTrails; }

    /// Labels the view's size button with the view's size and sets the choice.
    void SetupWindow() override;
    void TransferData(int direction) override;

    /// Registers the dialog resources of the export: "IDD_EXPORT" and
    /// "IDD_EXPORT_PROGRESS".
    static void RegisterResources();

private:
    std::vector<TSize> itsSizes;
    int itsChoice = 0;
    bool itsTrails;
};
