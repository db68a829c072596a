#pragma once
// The flight as GPX 1.1, with elevation, for GPXSee, QGIS, GDAL and gpsbabel.

#include "flight/flight_analysis.h"

#include <QByteArray>

namespace tarnwick::flight {

// A GPX 1.1 document (UTF-8, valid against the GPX 1.1 schema): metadata
// with the flight's name, the launch time and the bounds of all fixes;
// waypoints "Launch", "Burst" (when there is one) and "Last fix" with
// elevation, time, name and symbol; one track of one segment with a point,
// with <ele> and <time>, for every fix with an altitude, and its temperature,
// where known, as gpxtpx:atemp of Garmin's TrackPointExtension v2.  Numbers
// are the shortest that read back exactly, whatever the locale.
// With the analysis's estimates, also the estimated launch and the predicted landing.
QByteArray writeGpx11(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
