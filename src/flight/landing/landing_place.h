#pragma once
// Where to look first: the landing, heard or predicted, its search radius
// and its way from the last fix, which every output puts at its top (the
// words and links are flight/write/where_to_look_text.h).

#include "flight/flight.h"
#include "flight/landing/flight_ends.h"

#include <optional>

namespace tarnwick::flight {

struct WhereToLook {
    bool heard = false;           // heard lying on the ground; otherwise predicted
    std::int64_t timeMs = 0;      // UTC
    double lat = unknown;
    double lon = unknown;
    double heightM = unknown;     // in the flight's heights (above sea level once converted)
    HeightDatum datum = HeightDatum::SeaLevel;
    double radiusM = unknown;     // the search radius of a prediction
    double fromLastM = unknown;   // geodesic distance from the last fix
    double bearingDeg = unknown;  // from the last fix, clockwise from north, [0, 360)
};

// The landing of `events` (with the estimated ends, flight/landing/
// flight_ends.h), or none when neither heard nor predicted.
std::optional<WhereToLook> whereToLook(const Flight& flight, const FlightEvents& events, const FlightEnds* ends);

}  // namespace tarnwick::flight
