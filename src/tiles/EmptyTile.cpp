/*
 * Adds only construction to Tile, whose contact and movement handling stays unchanged.
 */
#include "tiles/EmptyTile.h"

EmptyTile::EmptyTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}
