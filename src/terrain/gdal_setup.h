#pragma once
// GDAL made ready once for the process before the first open: its drivers
// registered, and its files opened only when they are regular files
// (src/terrain/regular_files_only.h).

namespace tarnwick::terrain {

void registerGdal();

}  // namespace tarnwick::terrain
