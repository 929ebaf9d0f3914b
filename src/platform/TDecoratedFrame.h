#pragma once

#include "platform/TDropInfo.h"
#include "platform/TMenuDescr.h"
#include "platform/TWindow.h"

#include <memory>
#include <vector>

class TGadget;
class TGadgetWindow;
class TMessageBar;

/// The main window: menu, bars inserted at the top (each below those inserted before), and
/// a client window filling the rest. Remembers its last normal placement.
class TDecoratedFrame : public TWindow
{
public:
    enum TLocation
    {
        Top,
        Bottom,
    };

    /// A frame with `title`, optional `client` (not owned) and, with `trackMenuSelection`,
    /// the hint of the highlighted menu item on the message bar.
    TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* client,
                    bool trackMenuSelection = false);
    ~TDecoratedFrame() override;

    Kind GetKind() const override { return Kind::Frame; }
    bool Create() override;
    void Destroy(int retVal = 0) override;
    void EvClose() override;

    /// Adds a bar (owned) at `location`.
    void Insert(TGadgetWindow& decoration, TLocation location = Top);
    const std::vector<std::unique_ptr<TGadgetWindow>>& Decorations() const
    {
        return itsDecorations;
    }
    /// The first message bar, or null.
    TMessageBar* MessageBar() const;
    /// The button or other gadget with command `id` on any bar, or null.
    TGadget* FindGadget(int id) const;

    /// Makes `client` (not owned, may be null) the client window; creates its window when
    /// the frame has one. Returns the previous client.
    TWindow* SetClientWindow(TWindow* client);
    TWindow* GetClientWindow() const { return pItsClient; }

    void SetMenuDescr(const TMenuDescr& descr);
    /// Shows the frame's menu merged with `descr`.
    void MergeMenu(const TMenuDescr& descr);
    /// Shows the frame's own menu again.
    void RestoreMenu();
    const TMenuDescr& CurrentMenu() const { return itsShownMenu; }
    bool TracksMenuSelection() const { return itsTrackMenu; }

    void SetIcon(const std::string& name);
    const std::string& Icon() const { return itsIcon; }
    void DragAcceptFiles(bool accept);
    bool AcceptsFiles() const { return itsAcceptFiles; }
    /// The caption "<title> - <docTitle>".
    void SetDocTitle(const std::string& docTitle);
    const std::string& BaseTitle() const { return itsBaseTitle; }

    /// The last placement while neither minimised nor maximised.
    TRect RememberedPlacement() const { return itsPlacement; }
    void HandlePlacement() override;

    /// Shows the hint string of command `id` on the message bar; ClearHint takes it away.
    void ShowHint(unsigned id);
    void ClearHint();
    /// Enables or disables every button by whether the command chain answers it; a switch or
    /// a choice (a button that stays down) is down while its command is checked.
    void UpdateCommandStates();
    /// Whether command `id` is offered now (for menu items).
    bool IsCommandEnabled(unsigned id) const;
    /// What the command chain says of command `id` (for menu items: text and check mark).
    TCommandEnabler QueryCommand(unsigned id) const;
    /// Files dropped on the frame: to the application, if files are accepted.
    void HandleDropFiles(TDropInfo& drop);

    // Called by the bars.
    void DecorationsChanged();
    void StatesChanged();

private:
    std::string itsBaseTitle;
    TWindow* pItsClient;
    bool itsTrackMenu;
    std::vector<std::unique_ptr<TGadgetWindow>> itsDecorations;
    TMenuDescr itsMenuDescr;
    TMenuDescr itsShownMenu;
    std::string itsIcon;
    bool itsAcceptFiles = false;
    TRect itsPlacement;
};
