#include "flight/sounding/wind_profile.h"

#include "flight/landing/local_offset.h"
#include "flight/physical_constants.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

using constants::pi;

}  // namespace

std::vector<Wind> windProfile(const Flight& flight, int first, int last, double halfWindowS)
{
    std::vector<Wind> winds;
    if (first < 0 || last < first)
        return winds;
    winds.resize(static_cast<std::size_t>(last - first + 1));
    const auto& fixes = flight.fixes;
    const auto halfMs = static_cast<std::int64_t>(halfWindowS * 1000);
    std::size_t lo = static_cast<std::size_t>(first), hi = lo;
    for (int i = first; i <= last; ++i) {
        const std::int64_t t = fixes[static_cast<std::size_t>(i)].timeMs;
        while (fixes[lo].timeMs < t - halfMs)
            ++lo;
        while (hi + 1 <= static_cast<std::size_t>(last) && fixes[hi + 1].timeMs <= t + halfMs)
            ++hi;
        const double dt = (fixes[hi].timeMs - fixes[lo].timeMs) / 1000.0;
        if (dt < halfWindowS)
            continue;
        const OffsetM drift = driftVelocityMps(fixes[lo], fixes[hi]);
        const double east = drift.eastM, north = drift.northM;
        Wind& w = winds[static_cast<std::size_t>(i - first)];
        w.speedMps = std::hypot(east, north);
        // The air moves the way the sonde drifts; the wind is named for where it comes from.
        if (w.speedMps > 0) {
            const double towards = std::atan2(east, north) * 180 / pi;
            w.directionDeg = std::fmod(towards + 180 + 360, 360);
        }
    }
    return winds;
}

}  // namespace tarnwick::flight
