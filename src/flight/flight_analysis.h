#pragma once
// What is worked out of a flight once, before any output is written: its
// events, its ends (heard, or estimated where not), where to look for it,
// the sounding of its ascent and the view from the receiver's station.  The
// writers (flight/write/, flight/page/) read it and only format it.

#include "flight/flight.h"
#include "flight/flight_events.h"
#include "flight/station_view.h"
#include "flight/landing/flight_ends.h"
#include "flight/landing/ground.h"
#include "flight/landing/landing_place.h"
#include "flight/sounding/sounding.h"

#include <optional>
#include <vector>

namespace tarnwick::flight {

struct FlightAnalysis {
    std::optional<FlightEnds> ends;   // the estimated launch and predicted landing, when worked out
    FlightEvents events;              // heard with the estimated ends where not heard: what the outputs show
    std::optional<WhereToLook> where; // the landing heard or predicted; none without either
    Sounding sounding;                // of the ascent; empty when not asked for (analyseFlight)
    std::optional<StationPlace> stationPlace;  // --station
    std::optional<StationView> station;        // the view from stationPlace, when given
    std::vector<HeardBy> heardLongest;         // telemetry: the stations that heard it longest (longestHearing)

    // The estimates, or null when none were worked out.
    const FlightEnds* estimates() const { return ends ? &*ends : nullptr; }
};

// The analysis of `flight`: its events, its ends estimated over `ground`,
// and the rest from those; with `station`, the view from there; the sounding
// only `withSounding` (the tracks in GPX 1.1 and KML show none, and it is
// the dearest part).
FlightAnalysis analyseFlight(const Flight& flight, const GroundOptions& ground,
                             const std::optional<StationPlace>& station = std::nullopt, bool withSounding = true);

// The analysis of `flight` with the `events` given (with the estimated ends
// put in, withEstimatedEnds, where `ends` are given) and the rest worked out
// from them: for the live estimate, which makes its own ends, and for tests
// that set events by hand.
FlightAnalysis analysisOf(const Flight& flight, const FlightEvents& events, const FlightEnds* ends = nullptr,
                          const std::optional<StationPlace>& station = std::nullopt, bool withSounding = true);

}  // namespace tarnwick::flight
