#pragma once
// The EGM96 geoid: how far mean sea level lies above the WGS84 ellipsoid.
// GPS sondes report heights above the ellipsoid; terrain models and "sea
// level" are heights above the geoid: ellipsoid height = geoid height +
// undulation.  The 15' grid `egm96_15.gtx` of PROJ's data (Debian package
// proj-data) is mapped into memory once (flight/landing/gtx_grid.h) and
// interpolated bilinearly, which keeps within a few decimetres of the full
// model.

#include <QString>

namespace tarnwick::flight {

// The undulation in metres at (lat, lon), degrees; NaN when the grid cannot
// be read (see geoidGridPath).
double geoidUndulationM(double lat, double lon);

// Maps the grid now, if it was not mapped yet (tens of microseconds; no cell
// is read until one is looked up).
void loadGeoid();

// Why the grid cannot be used ("not a regular file", "its header declares
// ..."); empty when it can.
QString geoidFailure();

// Where the grid is looked for: $PROJ_DATA, then $PROJ_LIB, then
// /usr/share/proj; the first folder holding egm96_15.gtx.  Empty: none.
QString geoidGridPath();

}  // namespace tarnwick::flight
