#include "ball/QVFuncs.h"

#include "platform/FileService.h"
#include "platform/MessageBox.h"

#include <cstdlib>

std::string QVFuncs::theirExePath;

double QVFuncs::OffsetsPerUpdateToTilesPerSec(double v)
{
    return v * 54 / 10000;
}

double QVFuncs::TilesPerSecToOffsetsPerUpdate(double v)
{
    return v * 10000 / 54;
}

double QVFuncs::TileUnitsToOffsetUnits(double v)
{
    return v * 10000;
}

long double QVFuncs::OffsetUnitsToTileUnits(long double v)
{
    return v / 10000;
}

void QVFuncs::StoreExePath(const char* path)
{
    theirExePath = path ? path : "";
}

std::string QVFuncs::ExeDirectory()
{
    // Cut after the last separator; the first character is not examined.
    for (std::size_t i = theirExePath.size(); i > 1; --i)
        if (theirExePath[i - 1] == '/')
            return theirExePath.substr(0, i);
    return "";
}

std::string QVFuncs::FindBesideExe(const char* name)
{
    // The names in the program are spelled in mixed case; match them case-blind.
    return FileService::FindCaseBlind(ExeDirectory(), name);
}

std::string QVFuncs::ArtPath(const char* name)
{
    // Only whether the file is there is asked here: reading it (and refusing a damaged one
    // or a pipe in its place) is the picture's business.
    std::string path = FindBesideExe(name);
    if (FileService::Exists(path))
        return path;
    std::string dir = ExeDirectory().empty() ? std::string("the current folder") : ExeDirectory();
    ReportAndEnd("The picture file \"" + std::string(name) +
                     "\" is missing.\n\nIt was looked for in " + dir +
                     ".\n\nQuorvin cannot go on without it; please reinstall the game.",
                 "Missing Picture", 3);
    return path;
}
