#pragma once
// The EGM96 geoid: how far mean sea level lies above the WGS84 ellipsoid.
// GPS sondes report heights above the ellipsoid; terrain models and "sea
// level" are heights above the geoid: ellipsoid height = geoid height +
// undulation.  The 15' grid `egm96_15.gtx` of PROJ's data (Debian package
// proj-data) is read once with GDAL and interpolated bilinearly, which keeps
// within a few decimetres of the full model.

#include <QString>

namespace tarnwick::flight {

// The undulation in metres at (lat, lon), degrees; NaN when the grid cannot
// be read (see geoidGridPath).
double geoidUndulationM(double lat, double lon);

// Reads the grid now, if it was not read yet.  GDAL ends the process when an
// allocation fails inside it, so a program that will estimate landings reads
// the grid before its flights take the memory, not first inside a flight
// that has taken nearly all of it.
void loadGeoid();

// Where the grid is looked for: $PROJ_DATA, then $PROJ_LIB, then
// /usr/share/proj; the first folder holding egm96_15.gtx.  Empty: none.
QString geoidGridPath();

}  // namespace tarnwick::flight
