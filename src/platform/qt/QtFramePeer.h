#pragma once

#include "platform/qt/QtPeer.h"

#include <map>
#include <memory>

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
    void RebuildMenu();
    void RebuildBars();
    void UpdateMenuStates();

    TDecoratedFrame& itsFrame;
    std::multimap<int, QAction*> itsButtons; ///< tool bar actions by command
    std::map<unsigned, QAction*> itsMenuItems;
    std::map<unsigned, QAction*> itsShortcuts;
    QLabel* pItsMessage = nullptr;
    QTimer* pItsEnabler = nullptr;
    QWidget* pItsClient = nullptr;
    bool itsRebuilding = false;
    /// False once this peer is destroyed: a command (File Exit) may destroy the frame and
    /// its peer while the peer is still choosing it.
    std::shared_ptr<bool> itsAlive = std::make_shared<bool>(true);
};
