#pragma once

#include <string>
#include <vector>

/// Every picture and sound file the game loads, and how each is made.
class ArtCatalog
{
public:
    /// What a file is.
    enum class Type
    {
        Picture, ///< 8-bit colour picture drawn through a mask
        Mask,    ///< 1-bit mask: white transparent, black opaque
        Opaque,  ///< 8-bit picture drawn without a mask
        Button,  ///< 8-bit button bitmap
        Png,     ///< the desktop icon, RGBA
        Wave     ///< 16-bit PCM mono sound
    };

    struct Entry
    {
        Type type;
        std::string name;
        std::string mask; ///< for a Picture: the name of its mask
    };

    /// Name of the list of written files that the generator leaves beside them.
    static constexpr const char* kManifest = "quorvin_art.manifest";

    /// Every file, pictures before the masks they name.
    static std::vector<Entry> Entries();

    /// Writes every file into `directory` and then the manifest. Returns false
    /// (with a message on stderr) if a file cannot be written.
    static bool WriteAll(const std::string& directory);

    /// Writes a 24-bit BMP contact sheet of every tile and ball picture drawn
    /// over the background through its mask, `cell` pixels per picture.
    static bool WriteSheet(const std::string& path, int cell);

    /// Writes a 24-bit BMP of a small arena built from the pictures, tiles of
    /// `tile` pixels, scaled as the game scales them (nearest neighbour).
    static bool WriteScene(const std::string& path, int tile);
};
