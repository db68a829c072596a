#include "live/live_estimate.h"

#include "flight/landing/fix_pairs.h"
#include "flight/landing/wind_layers.h"

#include <GeographicLib/Geodesic.hpp>

namespace tarnwick::live {

using namespace flight;

LiveEstimate estimateNow(const Flight& flight, const Ground& ground)
{
    // As estimateEnds does, on a ground opened once.
    LiveEstimate e;
    e.heard = findEvents(flight);
    e.ends.groundFailure = ground.failure();
    const FlightWinds winds = measureWinds(flight.fixes, e.heard.fallFrom, e.heard.last);
    e.ends.landing = estimateLanding(flight, e.heard, winds, ground);
    if (!e.heard.launch)
        e.ends.launch = estimateLaunch(flight, winds, ground);
    else
        e.ends.launch.why = NoLaunch::launchHeard;
    e.events = withEstimatedEnds(e.heard, e.ends);
    e.verticalSpeedMps = lastVerticalSpeedMps(flight);
    return e;
}

double lastVerticalSpeedMps(const Flight& flight)
{
    const std::vector<Fix>& fixes = flight.fixes;
    if (fixes.empty())
        return unknown;
    const Fix& last = fixes.back();
    if (isKnown(last.verticalSpeedMps))
        return last.verticalSpeedMps;
    for (auto i = static_cast<int>(fixes.size()) - 2; i >= 0; --i) {
        const std::int64_t span = last.timeMs - fixes[static_cast<std::size_t>(i)].timeMs;
        if (span > pairMaxSpanMs)
            break;
        if (span >= pairMinSpanMs && isKnown(fixes[static_cast<std::size_t>(i)].altitudeM) && isKnown(last.altitudeM))
            return verticalSpeedMps(fixes, {i, static_cast<int>(fixes.size()) - 1});
    }
    return unknown;
}

Bearing bearingTo(const HunterPlace& from, double lat, double lon)
{
    Bearing b;
    double azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, lat, lon, b.distanceM, b.bearingDeg, azi2);
    if (b.bearingDeg < 0)
        b.bearingDeg += 360.0;
    return b;
}

}  // namespace tarnwick::live
