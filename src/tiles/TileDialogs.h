#pragma once

class Tile;
class TWindow;

/// How a tile opens its properties dialog. The application installs the real dialogs;
/// until then (and in headless runs) a request is refused with a message and changes
/// nothing.
class TileDialogs
{
public:
    virtual ~TileDialogs() = default;
    /// Runs the dialog resource `dialogName` modally for `tile`, placed relative to (x, y);
    /// returns the button that closed it (IDOK or IDCANCEL).
    virtual int Execute(Tile& tile, const char* dialogName, TWindow* parent, int x, int y) = 0;
};

/// Installs the dialogs (not owned); null restores the refusing default.
void SetTileDialogs(TileDialogs* dialogs);
/// Runs the properties dialog `dialogName` for `tile` through the installed dialogs.
int ExecuteTileDialog(Tile& tile, const char* dialogName, TWindow* parent, int x, int y);
