#pragma once
// Heights above sea level: what every output of a flight gives.  A flight
// read in heights above the WGS84 ellipsoid (Flight::heightDatum, decided
// per input format in flight/read/log_layouts.cpp) is converted fix by fix
// with the EGM96 geoid (flight/landing/geoid.h): sea-level height =
// ellipsoid height - undulation.

#include "flight/flight.h"

#include <optional>

namespace tarnwick::flight {

// Converts the altitudes of `flight` to heights above sea level.  `assumed`
// (--heights) overrides the datum the reader gave.  When the geoid grid
// cannot be read the heights stay above the ellipsoid and heightDatum says so.
void toSeaLevelHeights(Flight& flight, std::optional<HeightDatum> assumed = std::nullopt);

// "EGM96" for heights above sea level, "WGS84 ellipsoid" otherwise: as the
// JSON report names them.
const char* heightReferenceName(HeightDatum datum);

}  // namespace tarnwick::flight
