#pragma once

#include "platform/TDialog.h"

/// The eight tips of the day, indexed 0 to 7.
extern const char* const sgHintStrings[8];

/// The modeless "Tip of the Day" box: centred, above other windows, showing the next of the
/// eight tips each time it appears and on "Show Next Tip >". "Hints"/"HintIndex" in the
/// settings is the next tip to show; "Hints"/"SkipHints" keeps it off at start-up.
class HintDialog : public TDialog
{
public:
    /// The number of tips.
    static constexpr int kHintCount = 8;

    /// The dialog object on "IDD_HINT_DIALOG"; its window is created by Create.
    explicit HintDialog(TWindow* parent);

    /// Non-zero when the box is not to appear at start-up ("Hints"/"SkipHints", default 0).
    static int SkipAtStartup();

    /// Centres the box on the screen, keeps it above other windows, checks "Show Tips on
    /// StartUp" unless tips are skipped, and shows the next tip.
    void SetupWindow() override;
    /// Moves nothing: the box has no transfer data.
    void TransferData(int direction) override;
    /// OK: writes "SkipHints" from the check box ("0" checked, "1" cleared).
    bool CanClose() override;

    /// Shows the tip "HintIndex" names (0 for one outside 0–7) and stores the index after it.
    void ShowNextHintText();
    /// "Show Next Tip >".
    void CmNextHintButton();
};
