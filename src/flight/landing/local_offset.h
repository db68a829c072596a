#pragma once
// Small horizontal steps on the WGS84 ellipsoid: metres east and north
// between two nearby positions, and a position moved by such a step.  Within
// a few kilometres the local radii of curvature make these exact to well
// under a metre; the landing estimate takes steps of seconds.  The one
// tangent-plane offset of the flight (the landing, the sounding's winds).
// East and north are those of the middle of the step, which
// GeographicLib::LocalCartesian (the axes of one end) does not give; its
// ellipsoid is GeographicLib's.

#include "flight/flight.h"

namespace tarnwick::flight {

struct OffsetM {
    double eastM = 0.0;
    double northM = 0.0;
};

// From (lat1, lon1) to (lat2, lon2), degrees; longitudes across the
// antimeridian are taken the short way.
OffsetM offsetM(double lat1, double lon1, double lat2, double lon2);

// The velocity of the drift from one fix to a later one, m/s east and north
// (offsetM over their time apart): the wind a sonde rides, the one measure of
// it that the landing's wind layers and the sounding's wind profile take.
OffsetM driftVelocityMps(const Fix& from, const Fix& to);

// (lat, lon) moved by `step`; the longitude is kept within [-180, 180).
void moveBy(double& lat, double& lon, OffsetM step);

// The geodesic distance in metres on the WGS84 ellipsoid, at any range.
double geodesicDistanceM(double lat1, double lon1, double lat2, double lon2);

}  // namespace tarnwick::flight
