#pragma once

#include "platform/qt/QtPeer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QTimer;
class TDecoratedFrame;

/// A decorated frame on a QMainWindow: the menu, one tool bar per control bar, the message
/// bar as a tool bar of its own below them, and the client window in the middle.
class QtFramePeer : public QtPeer
{
public:
    explicit QtFramePeer(TDecoratedFrame& frame);
    ~QtFramePeer() override;

    void DecorationsChanged() override;
    void StatesChanged() override;
    void SetIcon(const std::string& name) override;
    void DragAcceptFiles(bool accept) override;

    /// Runs command `id` as the user's choice: through its button if it has one.
    void Choose(unsigned id);

private:
    QMainWindow* Main() const;
    /// What the menu is built from (the popups' titles, the items' texts and commands), and
    /// what the bars are (the bars and their gadgets, fonts and hint modes): a change of
    /// decorations rebuilds only the part whose makings changed.
    std::vector<std::string> MenuMakings() const;
    struct BarMaking
    {
        const void* bar;
        int pointSize;
        bool bold;
        bool italic;
        bool enterHints;
        std::vector<const void*> gadgets;
        std::vector<std::string> keys; ///< the buttons' shortcuts, which their tips show
        bool operator==(const BarMaking&) const = default;
    };
    std::vector<BarMaking> BarMakings() const;
    void RebuildMenu();
    void RebuildBars();
    void UpdateMenuStates();
    /// The window's shortcut actions made to match the registered shortcuts.
    void SyncShortcuts();
    /// Names tool bar button `action` of command `id` for a screen reader: the command's menu
    /// text, or its hint where no menu has it (the tile bar's kinds), the hint describing it.
    void NameButton(QAction* action, int id);

    TDecoratedFrame& itsFrame;
    std::multimap<int, QAction*> itsButtons;  ///< tool bar actions by command
    std::map<QAction*, int> itsTurns;         ///< the quarter turns each one's picture shows
    std::map<QAction*, std::string> itsHints; ///< the hint each one's name was made with
    std::map<unsigned, QAction*> itsMenuItems;
    std::map<unsigned, QAction*> itsShortcuts;
    QLabel* pItsMessage = nullptr;
    QTimer* pItsEnabler = nullptr;
    QWidget* pItsClient = nullptr;
    std::vector<std::string> itsBuiltMenu;
    std::vector<BarMaking> itsBuiltBars;
    bool itsMenuBuilt = false;
    bool itsBarsBuilt = false;
    bool itsRebuilding = false;
    /// False once this peer is destroyed: a command (File Exit) may destroy the frame and
    /// its peer while the peer is still choosing it.
    std::shared_ptr<bool> itsAlive = std::make_shared<bool>(true);
};
