/*
 * A RampTile with its own shape and the throw direction fixed to down.
 */
#include "tiles/RampDownTile.h"

namespace
{
constexpr TroughTile::TroughShape kShape = RampTile::Shape("RampDownTile", "TILERMPD");
} // namespace

RampDownTile::RampDownTile(TileSite* arenaManager, QV_Sound* sound)
    : RampTile(arenaManager, sound, kShape, true)
{
}
