#pragma once
// The ends of a flight a hunter asks for: where it was launched, where it
// came down.  Heard ends are the flight events'; when one was not heard it is
// estimated here (flight/landing/launch_estimate.h, landing_estimate.h).

#include "flight/flight_events.h"
#include "flight/flight_facts.h"
#include "flight/landing/ground.h"
#include "flight/landing/landing_estimate.h"
#include "flight/landing/launch_estimate.h"

namespace tarnwick::flight {

struct FlightEnds {
    LaunchEstimate launch;    // made: the launch was not heard and is estimated
    LandingEstimate landing;  // made: the landing was not heard and is predicted
    QString groundFailure;    // the terrain model could not give the landing's ground: sea level used
    QStringList groundMessages;  // what the raster library said, summarised
};

// What a terrain model could not give a flight, for the converter's
// standard error: why its landing's ground is sea level, and what the raster
// library said (shown with -v).
struct TerrainNotes {
    QString failure;
    QStringList messages;
};
TerrainNotes terrainNotes(const FlightEnds& ends);

FlightEnds estimateEnds(const Flight& flight, const FlightEvents& events, const GroundOptions& ground);

// `events` with the estimated ends as their launch and landing where those
// were not heard (PlaceEvent::heard false), as the writers show them.
FlightEvents withEstimatedEnds(FlightEvents events, const FlightEnds& ends);

}  // namespace tarnwick::flight
