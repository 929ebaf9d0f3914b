#pragma once

#include "shell/ShellDialogs.h"
#include "tiles/TileDialogs.h"

/// The program's dialogs behind the hooks of the tiles and the shell: each tile's
/// properties dialog by its resource name, the tip of the day and the notes editor.
class QuorvinDialogs : public TileDialogs, public ShellDialogs
{
public:
    /// The one instance; installed by the application.
    static QuorvinDialogs& Instance();
    /// Installs the dialogs into both hooks.
    static void Install();

    // TileDialogs
    /// Creates the properties dialog `dialogName` for `tile`, runs it modally and deletes
    /// it; returns the button that closed it.
    int Execute(Tile& tile, const char* dialogName, TWindow* parent, int x, int y) override;

    // ShellDialogs
    TDialog* NewHintDialog(TWindow* parent) override;
    int SkipHintsAtStartup() override;
    void RunNotesDialog(TWindow* parent, char* notes, int maxLength, int* changed) override;
};
