// The entry points of tarnwick-terrain.so, which flight/landing/
// terrain_model.cpp looks up when a terrain model is asked for.

#include "flight/landing/terrain_model.h"
#include "terrain/terrain_tiles.h"

#include <new>

extern "C" __attribute__((visibility("default"))) int tarnwick_terrain_version()
{
    return tarnwick::flight::terrainModuleVersion;
}

extern "C" __attribute__((visibility("default"))) tarnwick::flight::TerrainModel* tarnwick_terrain_open(const char* path)
{
    return new tarnwick::terrain::TerrainTiles(QByteArray(path));
}
