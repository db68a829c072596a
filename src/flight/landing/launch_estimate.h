#pragma once
// When the launch was not heard (the receiver picked the sonde up in flight;
// flight events decide): the launch estimated by carrying the first fix down
// to the ground
// at the early ascent rate, against the winds of the lowest layers the flight
// measured (flight/landing/wind_layers.h), in steps of fallStepS.
//
// The early ascent rate is the median vertical speed of the fix pairs
// (flight/landing/fix_pairs.h) within earlyAscentMs of the first fix; the
// sonde must be rising at least risingMps there.

#include "flight/flight_events.h"
#include "flight/landing/fall_path.h"
#include "flight/landing/ground.h"

#include <QString>

namespace tarnwick::flight {

constexpr std::int64_t earlyAscentMs = 300'000;
constexpr double risingMps = 0.5;

// Why no launch was estimated (in words: flight/write/estimate_notes.h).
enum class NoLaunch {
    none,                // estimated
    launchHeard,
    firstFixNoAltitude,
    notRising,           // when first heard
};

struct LaunchEstimate {
    bool made = false;
    NoLaunch why = NoLaunch::none;  // when not made
    PathPoint launch;
    GroundKind ground = GroundKind::SeaLevel;
    double ascentRateMps = unknown;  // the early ascent rate used
};

struct FlightWinds;

// With the winds `flight` measured (flight/landing/wind_layers.h), or
// measuring them.
LaunchEstimate estimateLaunch(const Flight& flight, const FlightWinds& winds, const Ground& ground);
LaunchEstimate estimateLaunch(const Flight& flight, const Ground& ground);


}  // namespace tarnwick::flight
