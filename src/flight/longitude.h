#pragma once
// One rule for longitudes across the antimeridian: a longitude, or a
// difference of two, kept within [-180°, 180°) (a difference then goes the
// short way round).  Inline, so that the terrain module uses it unlinked.

#include <cmath>

namespace tarnwick::flight {

inline double wrappedLongitudeDeg(double lon)
{
    lon = std::fmod(lon + 180.0, 360.0);
    return (lon < 0 ? lon + 360.0 : lon) - 180.0;
}

}  // namespace tarnwick::flight
