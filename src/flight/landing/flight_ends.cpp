#include "flight/landing/flight_ends.h"

#include "flight/landing/wind_layers.h"

namespace tarnwick::flight {

FlightEnds estimateEnds(const Flight& flight, const FlightEvents& events, const GroundOptions& options)
{
    FlightEnds ends;
    if (flight.fixes.empty())
        return ends;
    const Ground ground(options);
    ends.groundFailure = ground.failure();
    const FlightWinds winds = measureWinds(flight.fixes, events.fallFrom, events.last);
    ends.landing = estimateLanding(flight, events, winds, ground);
    if (!events.launch)
        ends.launch = estimateLaunch(flight, winds, ground);
    else
        ends.launch.why = NoLaunch::launchHeard;
    // A model that was read but gave no ground for the landing says why.
    if (ends.groundFailure.isEmpty() && ground.hasTerrain() && ends.landing.made
        && ends.landing.ground == GroundKind::SeaLevel) {
        ends.groundFailure = ground.terrainProblem();
        if (ends.groundFailure.isEmpty())
            ends.groundFailure = QStringLiteral("it does not cover the landing");
    }
    ends.groundMessages = ground.terrainMessages();
    return ends;
}

TerrainNotes terrainNotes(const FlightEnds& ends) { return {ends.groundFailure, ends.groundMessages}; }

FlightEvents withEstimatedEnds(FlightEvents events, const FlightEnds& ends)
{
    const auto place = [](const PathPoint& p) {
        PlaceEvent e;
        e.timeMs = p.timeMs;
        e.lat = p.lat;
        e.lon = p.lon;
        e.altM = p.altitudeM;
        return e;  // heard false, no fix
    };
    if (!events.launch && ends.launch.made)
        events.launch = place(ends.launch.launch);
    if (!events.landing && ends.landing.made)
        events.landing = place(ends.landing.landing());
    return events;
}

}  // namespace tarnwick::flight
