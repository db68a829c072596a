#pragma once
// Where a sonde heard falling comes down: the landing estimated from the
// flight's own measurements, offline.
//
// Made for a flight heard descending (flight events: fallFrom, the burst or
// the top of a fall picked up below it) whose last fix is above the ground
// and whose landing was not heard.  The sea-level fall speed is fitted to
// the recent descent (flight/landing/fall_model.h) in the flight's own air
// (flight/landing/air_density.h), the winds are those the flight measured
// (flight/landing/wind_layers.h), the fall is integrated from the last fix
// to the ground (flight/landing/fall_path.h, flight/landing/ground.h).
//
// The search radius is how far the landing moves under what is not known:
// the fall speed at either quartile of its recent scatter, the winds of
// the way up alone against the way down alone (the change of wind found in
// its lowest layer only), and below the lowest height measured the wind
// held as measured against weakening towards the ground (fall_path.h,
// UnmeasuredWind); and at least radiusPerDrift of the predicted drift
// (the last fix to the landing) plus radiusPerFallM of the height still to
// fall, so that it grows with what is left to go wrong.  Those two shares
// were calibrated with --landing-replay on the real flights at hand (11
// flights, 59 cuts with an estimate, README "How good is the landing
// estimate") for the radius to hold the real end in 8 of 10 cuts: it held
// 81 %, and 80 % with each flight's shares calibrated on the other flights
// alone (83 % now, with the wind weakening below the lowest height
// measured and the change fading, wind_layers.h; 94 % of the Hanoi flights'
// cuts, which it was not calibrated on).  The moves alone held 34 %: real
// winds change more between the legs than either leg tells.
//
// The held wind joined the moves later, for flights heard only falling,
// whose air below the last fix nobody measured: the same 19 real flights
// (the 11 European, seven from Hanoi and one more radiosondy.info export,
// of 5 July 2021 in the repository of the others) with their ascents and
// the first kilometre of their descents left out, cut as the replay cuts
// them (100 cuts), held their ends in 62 % of the cuts, and now in 70 %
// (the median radius 53 % of the drift, now 68 %).  Whole, the European
// flights still hold 83 %, with 5 of 102 cuts of all 19 given a wider
// radius; cut below their bursts, 77 % (was 75 %; 76.7 % once a flight
// first heard falling no longer had its first fix for a burst); the
// generated flights, heard from the ground, do not change.

#include "flight/flight_events.h"
#include "flight/landing/fall_model.h"
#include "flight/landing/fall_path.h"
#include "flight/landing/ground.h"

#include <QString>
#include <QStringList>

namespace tarnwick::flight {

constexpr double radiusPerDrift = 0.30;
constexpr double radiusPerFallM = 0.20;  // metres of radius per metre of height to fall

// Why no landing was predicted (in words: flight/write/estimate_notes.h).
enum class NoLanding {
    none,                // predicted
    noFix,
    landingHeard,
    stillRising,         // no descent heard
    lastFixNoAltitude,
    tooFewDescentFixes,  // too few to measure the fall
    notFalling,          // when last heard
    fallMissesGround,    // the fall does not reach the ground
    lastFixAtGround,     // the last fix lies at or below the ground
};

struct LandingEstimate {
    bool made = false;
    NoLanding why = NoLanding::none;  // when not made: why
    std::vector<PathPoint> path; // the last fix, the fall every pathEveryS, the landing (last)
    double radiusM = unknown;
    GroundKind ground = GroundKind::SeaLevel;
    QStringList tiles;           // with sea level: the SRTM tiles that would cover the landing area
    int from = -1;               // the last fix, where the fall starts
    FallSpeedFit fit;

    const PathPoint& landing() const { return path.back(); }
    double fallS() const { return double(path.back().timeMs - path.front().timeMs) / 1000.0; }
};

struct FlightWinds;

// With the winds `flight` measured (flight/landing/wind_layers.h), or
// measuring them.
LandingEstimate estimateLanding(const Flight& flight, const FlightEvents& events, const FlightWinds& winds,
                                const Ground& ground);
LandingEstimate estimateLanding(const Flight& flight, const FlightEvents& events, const Ground& ground);

}  // namespace tarnwick::flight
