#include "flight/landing/fall_path.h"

#include "flight/landing/fall_model.h"
#include "flight/landing/local_offset.h"
#include "flight/landing/wind_layers.h"

#include <cmath>

namespace tarnwick::flight {

PathPoint estimatedPoint(double seconds, std::int64_t fromMs, double lat, double lon, double altitudeM)
{
    return {fromMs + std::llround(seconds) * 1000, lat, lon, altitudeM};
}

namespace {

template <typename SeaLevelMps>
FallPath fall(const PathPoint& start, SeaLevelMps seaLevelMpsAt, const WindProfile& wind, const Ground& ground,
              const AirDensity& air, UnmeasuredWind unmeasured)
{
    FallPath path;
    if (!(seaLevelMpsAt(start.altitudeM) > 0) || !isKnown(start.altitudeM))
        return path;
    GroundHeight below = ground.at(start.lat, start.lon);
    path.ground = below.kind;
    path.points.push_back(start);
    if (below.altitudeM >= start.altitudeM)
        return path;
    double lat = start.lat, lon = start.lon, altitudeM = start.altitudeM, seconds = 0.0, sinceKept = 0.0;
    const double lowestMeasuredM = unmeasured == UnmeasuredWind::Held ? unknown : wind.lowestMeasuredM();
    while (seconds < fallLimitS) {
        const double sinkM = fallSpeedMps(seaLevelMpsAt(altitudeM), altitudeM, air) * fallStepS;
        const double midM = altitudeM - sinkM / 2;  // the wind at mid-step
        const double surfaceM = ground.surfaceM(below);
        const OffsetM w = windBelowMeasured(wind.at(midM), midM - surfaceM, lowestMeasuredM - surfaceM);
        double nextLat = lat, nextLon = lon;
        moveBy(nextLat, nextLon, {w.eastM * fallStepS, w.northM * fallStepS});
        const double nextAltitudeM = altitudeM - sinkM;
        const GroundHeight next = ground.at(nextLat, nextLon);
        if (nextAltitudeM <= next.altitudeM) {
            // Height above ground goes linearly from `above` to `under` over the step.
            const double above = altitudeM - below.altitudeM;
            const double under = next.altitudeM - nextAltitudeM;
            const double f = above + under > 0 ? above / (above + under) : 1.0;
            double landLat = lat, landLon = lon;
            moveBy(landLat, landLon, {w.eastM * fallStepS * f, w.northM * fallStepS * f});
            const double landS = seconds + fallStepS * f;
            path.points.push_back(estimatedPoint(landS, start.timeMs, landLat, landLon,
                                                 below.altitudeM + f * (next.altitudeM - below.altitudeM)));
            path.ground = next.kind;
            return path;
        }
        lat = nextLat;
        lon = nextLon;
        altitudeM = nextAltitudeM;
        below = next;
        seconds += fallStepS;
        sinceKept += fallStepS;
        if (sinceKept >= pathEveryS) {
            path.points.push_back(estimatedPoint(seconds, start.timeMs, lat, lon, altitudeM));
            sinceKept = 0.0;
        }
    }
    path.points.clear();
    return path;
}

}  // namespace

FallPath fallToGround(const PathPoint& start, double seaLevelSpeedMps, const WindProfile& wind, const Ground& ground,
                      const AirDensity& air)
{
    return fall(start, [seaLevelSpeedMps](double) { return seaLevelSpeedMps; }, wind, ground, air,
                UnmeasuredWind::Weakening);
}

FallPath fallToGround(const PathPoint& start, const FallSpeedFit& fit, double shiftMps, const WindProfile& wind,
                      const Ground& ground, const AirDensity& air, UnmeasuredWind below)
{
    if (!isKnown(fit.seaLevelMps))
        return {};
    return fall(start, [&fit, shiftMps](double altitudeM) { return fit.at(altitudeM, shiftMps); }, wind, ground, air,
                below);
}

}  // namespace tarnwick::flight
