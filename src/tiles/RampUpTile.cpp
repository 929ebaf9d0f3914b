/*
 * Supplies the upward ramp's shape and passes false for throwing downward.
 */
#include "tiles/RampUpTile.h"

namespace
{
constexpr TroughTile::TroughShape kShape = RampTile::Shape("RampUpTile", "TILERMPU");
} // namespace

RampUpTile::RampUpTile(TileSite* arenaManager, QV_Sound* sound)
    : RampTile(arenaManager, sound, kShape, false)
{
}
