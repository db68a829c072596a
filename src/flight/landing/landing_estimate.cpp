#include "flight/landing/landing_estimate.h"

#include "flight/landing/local_offset.h"
#include "flight/landing/wind_layers.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

// A sea-level speed below this is no fall under a parachute (they come down
// at 4-8 m/s at sea level): a sonde hanging in the air, or a balloon that
// did not burst but sinks slowly.
constexpr double slowestFallMps = 1.0;

double distanceM(const PathPoint& a, const PathPoint& b) { return geodesicDistanceM(a.lat, a.lon, b.lat, b.lon); }

}  // namespace

LandingEstimate estimateLanding(const Flight& flight, const FlightEvents& events, const Ground& ground)
{
    return estimateLanding(flight, events, measureWinds(flight.fixes, events.fallFrom, events.last), ground);
}

LandingEstimate estimateLanding(const Flight& flight, const FlightEvents& events, const FlightWinds& winds,
                                const Ground& ground)
{
    LandingEstimate estimate;
    if (events.last < 0) {
        estimate.why = NoLanding::noFix;
        return estimate;
    }
    if (events.landing && events.landing->heard) {
        estimate.why = NoLanding::landingHeard;
        return estimate;
    }
    if (events.fallFrom < 0) {
        estimate.why = NoLanding::stillRising;
        return estimate;
    }
    const Fix& last = flight.fixes[std::size_t(events.last)];
    if (!isKnown(last.altitudeM)) {
        estimate.why = NoLanding::lastFixNoAltitude;
        return estimate;
    }
    estimate.from = events.last;
    const AirDensity air = AirDensity::ofFlight(flight.fixes);
    estimate.fit = fitFallSpeed(flight.fixes, events.fallFrom, events.last, air);
    if (!isKnown(estimate.fit.seaLevelMps)) {
        estimate.why = NoLanding::tooFewDescentFixes;
        return estimate;
    }
    if (estimate.fit.seaLevelMps < slowestFallMps) {
        estimate.why = NoLanding::notFalling;
        return estimate;
    }
    const PathPoint start{last.timeMs, last.lat, last.lon, last.altitudeM};
    const FallPath path = fallToGround(start, estimate.fit, 0.0,
                                       WindProfile(winds, WindChoice::Blended, last.altitudeM), ground, air);
    if (path.points.size() < 2) {
        estimate.why = path.points.empty() ? NoLanding::fallMissesGround : NoLanding::lastFixAtGround;
        return estimate;
    }
    estimate.made = true;
    estimate.path = path.points;
    estimate.ground = path.ground;

    // The moves under what is not known.
    double radiusM = 0.0;
    const FallSpeedFit& fit = estimate.fit;
    const auto moved = [&](double shiftMps, WindChoice choice, UnmeasuredWind below = UnmeasuredWind::Weakening) {
        const FallPath other = fallToGround(start, fit, shiftMps, WindProfile(winds, choice, last.altitudeM), ground, air, below);
        if (other.points.size() >= 2)
            radiusM = std::max(radiusM, distanceM(other.points.back(), estimate.landing()));
    };
    moved(fit.lowMps - fit.seaLevelMps, WindChoice::Blended);
    moved(fit.highMps - fit.seaLevelMps, WindChoice::Blended);
    moved(0.0, WindChoice::AscentOnly);
    moved(0.0, WindChoice::DescentOnly);
    moved(0.0, WindChoice::Blended, UnmeasuredWind::Held);
    // At least a share of the predicted drift and a share of the height
    // still to fall (landing_estimate.h).
    const double fallM = last.altitudeM - estimate.landing().altitudeM;
    radiusM = std::max(radiusM, radiusPerDrift * distanceM(estimate.path.front(), estimate.landing()) + radiusPerFallM * fallM);
    estimate.radiusM = radiusM;
    if (estimate.ground == GroundKind::SeaLevel)
        estimate.tiles = srtmTileNames(estimate.landing().lat, estimate.landing().lon, radiusM);
    return estimate;
}

}  // namespace tarnwick::flight
