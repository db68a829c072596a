#include "flight/landing/local_offset.h"

#include "flight/longitude.h"
#include "flight/physical_constants.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

// The WGS84 ellipsoid as GeographicLib defines it: a, and e² = f (2 − f).
const double semiMajorM = GeographicLib::Constants::WGS84_a();
const double eccentricity2 = GeographicLib::Constants::WGS84_f() * (2 - GeographicLib::Constants::WGS84_f());
constexpr double rad = constants::radiansPerDegree;

// Meridian (north-south) and prime-vertical radii of curvature at `lat`.
void radiiM(double lat, double& meridianM, double& primeVerticalM)
{
    const double s = std::sin(lat * rad);
    const double w2 = 1.0 - eccentricity2 * s * s;
    primeVerticalM = semiMajorM / std::sqrt(w2);
    meridianM = semiMajorM * (1.0 - eccentricity2) / (w2 * std::sqrt(w2));
}

}  // namespace

OffsetM offsetM(double lat1, double lon1, double lat2, double lon2)
{
    double meridianM = 0.0, primeVerticalM = 0.0;
    const double midLat = (lat1 + lat2) / 2;
    radiiM(midLat, meridianM, primeVerticalM);
    return {wrappedLongitudeDeg(lon2 - lon1) * rad * primeVerticalM * std::cos(midLat * rad),
            (lat2 - lat1) * rad * meridianM};
}

void moveBy(double& lat, double& lon, OffsetM step)
{
    double meridianM = 0.0, primeVerticalM = 0.0;
    radiiM(lat, meridianM, primeVerticalM);
    const double dLat = step.northM / meridianM / rad;
    radiiM(lat + dLat / 2, meridianM, primeVerticalM);
    const double cosLat = std::max(1e-9, std::cos((lat + dLat / 2) * rad));
    lon = wrappedLongitudeDeg(lon + step.eastM / (primeVerticalM * cosLat) / rad);
    lat += dLat;
}

OffsetM driftVelocityMps(const Fix& from, const Fix& to)
{
    const double seconds = double(to.timeMs - from.timeMs) / 1000.0;
    const OffsetM moved = offsetM(from.lat, from.lon, to.lat, to.lon);
    return {moved.eastM / seconds, moved.northM / seconds};
}

double geodesicDistanceM(double lat1, double lon1, double lat2, double lon2)
{
    double s12 = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12);
    return s12;
}

}  // namespace tarnwick::flight
