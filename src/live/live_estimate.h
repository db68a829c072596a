#pragma once
// The estimate made while a flight is heard: the flight events and the
// predicted landing of what has been heard so far, the same as a report of
// the file would give at that moment (flight/landing/flight_ends.h), with a
// ground held open for the whole run instead of one opened per estimate.

#include "flight/flight.h"
#include "flight/flight_events.h"
#include "flight/landing/flight_ends.h"
#include "flight/landing/ground.h"

#include <optional>

namespace tarnwick::live {

struct LiveEstimate {
    flight::FlightEvents heard;   // the events heard
    flight::FlightEnds ends;      // estimated launch, predicted landing
    flight::FlightEvents events;  // heard with the estimated ends (what the writers show)
    double verticalSpeedMps = flight::unknown;  // of the last fix
    bool landed() const { return heard.landing.has_value(); }
};

// `flight` must hold at least one fix.
LiveEstimate estimateNow(const flight::Flight& flight, const flight::Ground& ground);

// The vertical speed at the last fix: its own, or else the rate over the
// span of at least 10 s before it (flight/landing/fix_pairs.h); NaN when
// neither is known.
double lastVerticalSpeedMps(const flight::Flight& flight);

// Where the hunter stands (degrees, metres) and the way from there.
struct HunterPlace {
    double lat = 0;
    double lon = 0;
    double heightM = flight::unknown;
};
struct Bearing {
    double distanceM = flight::unknown;  // geodesic on WGS84
    double bearingDeg = flight::unknown; // the initial azimuth from the hunter, 0 to 360, clockwise from north
};
Bearing bearingTo(const HunterPlace& from, double lat, double lon);

}  // namespace tarnwick::live
