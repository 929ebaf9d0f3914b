#pragma once

#include <string>

/// Unit conversions and the paths of the files that lie beside the executable.
class QVFuncs
{
public:
    /// Speed: offset units per update to tiles per second (v × 54 / 10000).
    static double OffsetsPerUpdateToTilesPerSec(double v);
    /// Speed: tiles per second to offset units per update (v × 10000 / 54).
    static double TilesPerSecToOffsetsPerUpdate(double v);
    /// Length: tiles to offset units (v × 10000).
    static double TileUnitsToOffsetUnits(double v);
    /// Length: offset units to tiles (v / 10000), in extended precision.
    static long double OffsetUnitsToTileUnits(long double v);

    /// Remembers the full file name of the running executable; call once at start-up,
    /// before any other thread reads it (tests that point the program at another folder
    /// of pictures call it again between runs, never while arenas roll in threads).
    static void StoreExePath(const char* path);
    /// The executable's directory, ending in '/' (empty when no path is stored or it has
    /// no directory part).
    static std::string ExeDirectory();
    /// The full path of the picture `name` beside the executable (FindBesideExe). A file
    /// that is not there is an installation fault: the player is told which file is missing
    /// and where it was looked for, and the program ends (exit status 3).
    static std::string ArtPath(const char* name);
    /// The path of `name` beside the executable, the file name matched without regard to
    /// letter case (FileService::FindCaseBlind); the plain joined path when no file matches.
    static std::string FindBesideExe(const char* name);

private:
    static std::string theirExePath;
};
