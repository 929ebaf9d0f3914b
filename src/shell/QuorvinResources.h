#pragma once

/// The program's resources: the menus "COMMANDS" and 212, the string table of hints and
/// names, the keyboard shortcuts, and the dialogs: "IDD_STATISTICS", "IDD_ABOUT", the tile
/// property dialogs, "IDD_HINT_DIALOG", "IDD_NOTES" and the export's (ExportDialog).
class QuorvinResources
{
public:
    /// Registers them all; may be called more than once.
    static void Register();
};
