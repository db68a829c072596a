#include "flight/sounding/wind_profile.h"

#include "flight/physical_constants.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

using constants::pi;
constexpr double wgs84A = 6378137.0;
constexpr double wgs84E2 = 0.00669437999014;  // first eccentricity squared

double radians(double degrees) { return degrees * pi / 180; }

// East and north metres from `a` to `b`, on the tangent plane at their middle.
void displacementM(const Fix& a, const Fix& b, double& east, double& north)
{
    const double phi = radians((a.lat + b.lat) / 2);
    const double s2 = std::sin(phi) * std::sin(phi);
    const double normal = wgs84A / std::sqrt(1 - wgs84E2 * s2);
    const double meridional = normal * (1 - wgs84E2) / (1 - wgs84E2 * s2);
    double dLon = b.lon - a.lon;
    if (dLon > 180)
        dLon -= 360;
    else if (dLon < -180)
        dLon += 360;
    east = radians(dLon) * normal * std::cos(phi);
    north = radians(b.lat - a.lat) * meridional;
}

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
        double east = 0, north = 0;
        displacementM(fixes[lo], fixes[hi], east, north);
        Wind& w = winds[static_cast<std::size_t>(i - first)];
        w.speedMps = std::hypot(east, north) / dt;
        // The air moves the way the sonde drifts; the wind is named for where it comes from.
        if (w.speedMps > 0) {
            const double towards = std::atan2(east, north) * 180 / pi;
            w.directionDeg = std::fmod(towards + 180 + 360, 360);
        }
    }
    return winds;
}

}  // namespace tarnwick::flight
