#include "tiles/EmptyTile.h"

EmptyTile::EmptyTile(ArenaManager* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}

void EmptyTile::LoadAndDrawImage(TDC&, TPoint) {}
