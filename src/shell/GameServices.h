#pragma once

#include <string>

class ChallengeProgress;
class FinishPanel;
class QV_Sound;
class ShellDialogs;
class StatsDialog;
class TDecoratedFrame;
class TMessageBar;

/// What the shell offers an arena's document and its view: the sound, the frame and its
/// message bar, the statistics window, the finish panel, the player's progress and the
/// settings they read. Handed to the document when it is made, so that neither looks for
/// the application. Each may be missing (null, or off): a document made without an
/// application has none of them and still works.
class GameServices
{
public:
    virtual ~GameServices() = default;

    /// Services that offer nothing: no windows, no sound device, no progress, default
    /// settings. Immutable, so shared by every document made without an application.
    static GameServices& None();

    /// The sound object every arena plays through (not owned), or null for silence.
    virtual QV_Sound* Sound() const { return nullptr; }
    /// The main window, or null.
    virtual TDecoratedFrame* MainWindow() const { return nullptr; }
    /// The frame's status line, or null.
    virtual TMessageBar* MessageBar() const { return nullptr; }
    /// The statistics window's object (its window comes on demand), or null.
    virtual StatsDialog* Statistics() const { return nullptr; }
    /// The finish panel's object, or null.
    virtual FinishPanel* Finish() const { return nullptr; }
    /// The dialogs the view runs (the notes), or null.
    virtual ShellDialogs* Dialogs() const { return nullptr; }
    /// The player's stars and best scores, or null.
    virtual ChallengeProgress* Progress() { return nullptr; }
    /// The ball-trail switch.
    virtual bool TrailsAreOn() const { return false; }
    /// The Square Tiles setting: square tiles centred, or the arena stretched to the view
    /// (without an application, where nothing is shown to keep square).
    virtual bool SquareTilesAreOn() const { return false; }
    /// Keeps the Square Tiles setting.
    virtual void SquareTilesOn(bool) {}
    /// `path` was opened or saved: the recently opened arenas and the file dialogs' folder
    /// follow it.
    virtual void RememberArena(const std::string&) {}
    /// The commands' states changed (a switch, the chosen tile kind): the bars' buttons
    /// show them again.
    virtual void CommandsChanged() {}
    /// `text` (pasted, or dropped as a file) looks like a code: open its arena or challenge,
    /// or verify its solution. False when there is nobody to hand it to.
    virtual bool OpenCode(const std::string&) { return false; }
};
