#pragma once

#include "platform/TDialog.h"
#include "scoring/StatsView.h"

#include <memory>

class Stats;
class TListBox;

/// The modeless, topmost "Arena Statistics" window: nine figures of the run and the list
/// of its bonus messages. Its window is made on first demand; closing it only hides it.
class StatsDialog : public TDialog, public StatsView
{
public:
    /// The dialog object on the template "IDD_STATISTICS"; the window is not created here.
    explicit StatsDialog(TWindow* parent);
    ~StatsDialog() override;

    /// Pixels between the window and the main window beside it.
    static constexpr int kGap = 8;

    /// Places the window beside the main window (right of it, else left of it, else at the
    /// screen's right edge), level with its top and within the screen; keeps its size and
    /// keeps it above other windows.
    void SetupWindow() override;
    /// Hides the window instead of destroying it, so the list keeps its lines.
    void Destroy(int retVal = 0) override;

    // StatsView
    void SetStats(Stats* stats) override { pItsStats = stats; }
    /// Writes each figure whose changed flag is set into its field.
    void Update() override;
    void ClearMessages() override;
    /// Adds `text` as the last line and scrolls it to the top of the visible lines.
    void PostMessage(const char* text) override;

    Stats* GetStats() const { return pItsStats; }
    TListBox* MessageList() const { return pItsMessageList.get(); }

private:
    Stats* pItsStats = nullptr;
    std::unique_ptr<TListBox> pItsMessageList;
};
