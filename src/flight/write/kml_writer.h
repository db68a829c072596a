#pragma once
// The flight as KML 2.2, in 3D for Google Earth.

#include "flight/flight_analysis.h"

#include <QByteArray>

namespace tarnwick::flight {

// A KML 2.2 document (UTF-8): the track of every fix with an altitude as a
// styled LineString at absolute altitude, extruded to the ground, and
// placemarks "Launch", "Burst" (when there is one) and "Last fix" with their
// time (TimeStamp) and a description giving time and altitude.  Numbers are
// the shortest that read back exactly, whatever the locale.
// With the analysis's estimates, also the estimated launch and the predicted landing.
QByteArray writeKml(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
