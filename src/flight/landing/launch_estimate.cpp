#include "flight/landing/launch_estimate.h"

#include "flight/landing/fix_pairs.h"
#include "flight/landing/local_offset.h"
#include "flight/landing/wind_layers.h"
#include "flight/quantile.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

double earlyAscentRateMps(const std::vector<Fix>& fixes)
{
    const std::int64_t until = fixes.front().timeMs + earlyAscentMs;
    int last = 0;
    while (last + 1 < int(fixes.size()) && fixes[std::size_t(last + 1)].timeMs <= until)
        ++last;
    std::vector<double> rates;
    for (const FixPair& pair : fixPairs(fixes, 0, last))
        rates.push_back(verticalSpeedMps(fixes, pair));
    if (rates.empty())
        return unknown;
    return median(std::move(rates));
}

}  // namespace

LaunchEstimate estimateLaunch(const Flight& flight, const Ground& ground)
{
    return estimateLaunch(flight, measureWinds(flight.fixes, -1, int(flight.fixes.size()) - 1), ground);
}

LaunchEstimate estimateLaunch(const Flight& flight, const FlightWinds& winds, const Ground& ground)
{
    LaunchEstimate estimate;
    if (flight.fixes.empty() || !isKnown(flight.fixes.front().altitudeM)) {
        estimate.why = NoLaunch::firstFixNoAltitude;
        return estimate;
    }
    estimate.ascentRateMps = earlyAscentRateMps(flight.fixes);
    if (!(estimate.ascentRateMps >= risingMps)) {
        estimate.why = NoLaunch::notRising;
        return estimate;
    }
    const Fix& first = flight.fixes.front();
    const WindLayers low = mergedLegs(winds);
    const double lowestMeasuredM = lowestLayerBottomM(low);
    double lat = first.lat, lon = first.lon, altitudeM = first.altitudeM, seconds = 0.0;
    GroundHeight below = ground.at(lat, lon);
    while (altitudeM > below.altitudeM && seconds < fallLimitS) {
        const double stepS = std::min(fallStepS, (altitudeM - below.altitudeM) / estimate.ascentRateMps);
        OffsetM wind;
        const double surfaceM = ground.surfaceM(below);
        if (layerWindMps(low, altitudeM, wind))
            wind = windBelowMeasured(wind, altitudeM - surfaceM, lowestMeasuredM - surfaceM);
        else
            wind = {};
        moveBy(lat, lon, {-wind.eastM * stepS, -wind.northM * stepS});
        altitudeM -= estimate.ascentRateMps * stepS;
        seconds += stepS;
        below = ground.at(lat, lon);
    }
    estimate.made = true;
    estimate.ground = below.kind;
    estimate.launch = estimatedPoint(-seconds, first.timeMs, lat, lon, below.altitudeM);
    return estimate;
}

}  // namespace tarnwick::flight
