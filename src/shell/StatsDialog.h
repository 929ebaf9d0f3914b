#pragma once

#include "platform/TDialog.h"
#include "scoring/StatsView.h"

#include <memory>

class Stats;
class TListBox;

/// The modeless "Arena Statistics" window, a tool window of the frame (above the game's
/// window, not above other programs'): nine figures of the run and the list of its bonus
/// messages. Its window is made on first demand; closing it only hides it. Whether it is
/// open is kept in the settings ([Windows] Statistics), so that the next start opens it again.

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
    /// keeps it above the main window.
    void SetupWindow() override;
    /// Creates the window if needed, shows it without taking the focus and keeps in the
    /// settings that it is open.
    void Open();
    /// Hides the window instead of destroying it, so the list keeps its lines; the settings
    /// keep that it is closed.
    void Destroy(int retVal = 0) override;
    /// Whether the window was open when the game last ran (the settings say so).
    static bool WasOpen();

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
