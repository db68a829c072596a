#pragma once
// The fall of a sonde from a point in the air to the ground, integrated in
// steps of fallStepS: at each step it sinks at the fall law's speed
// (flight/landing/fall_model.h) and drifts with the wind of its height, until
// it meets the ground under it; the last step is cut where the two meet.

#include "flight/flight.h"
#include "flight/landing/air_density.h"
#include "flight/landing/fall_model.h"
#include "flight/landing/ground.h"

#include <vector>

namespace tarnwick::flight {

class WindProfile;

// One second: a sonde falls 5-60 m and drifts up to some tens of metres in
// it, far below what the winds and the fit are known to.
constexpr double fallStepS = 1.0;
// A sonde that has not landed after this has not been falling.
constexpr double fallLimitS = 6 * 3600.0;
// The path keeps a point this often (and the landing).
constexpr double pathEveryS = 10.0;

// A point of an estimate, to the second; its place and height as
// computed (every output rounds them by one rule: text/quantity_text.h).
struct PathPoint {
    std::int64_t timeMs = 0;
    double lat = 0.0;
    double lon = 0.0;
    double altitudeM = 0.0;
};
PathPoint estimatedPoint(double seconds, std::int64_t fromMs, double lat, double lon, double altitudeM);

struct FallPath {
    std::vector<PathPoint> points;  // from the start to the landing (the last); empty: no landing
    GroundKind ground = GroundKind::SeaLevel;  // of the landing point
};

// The wind below the lowest height measured: weakening towards the ground
// (windBelowMeasured, flight/landing/wind_layers.h), the estimate's; or held
// as measured, the other bound of what air nobody measured can do (the
// search radius, flight/landing/landing_estimate.h).
enum class UnmeasuredWind { Weakening, Held };

// The fall from `start` at sea-level speed `seaLevelSpeedMps`.  When the
// ground under the start lies at or above it, the path is the start alone.
FallPath fallToGround(const PathPoint& start, double seaLevelSpeedMps, const WindProfile& wind, const Ground& ground,
                      const AirDensity& air = AirDensity());

// The same at the sea-level speed of `fit` at each height (FallSpeedFit::at),
// its level shifted by `shiftMps`.
FallPath fallToGround(const PathPoint& start, const FallSpeedFit& fit, double shiftMps, const WindProfile& wind,
                      const Ground& ground, const AirDensity& air = AirDensity(),
                      UnmeasuredWind below = UnmeasuredWind::Weakening);

}  // namespace tarnwick::flight
