#pragma once
// Wind from the sonde's drift: the change of its position over a window of
// fixes, which averages out the swing of the sonde under its balloon (the
// heading a sonde reports follows that swing and disagrees with its drift).

#include "flight/flight.h"

#include <vector>

namespace tarnwick::flight {

struct Wind {
    double directionDeg = unknown;  // where the wind comes from, clockwise from north, [0, 360)
    double speedMps = unknown;
};

// The wind at each of the fixes first..last (both included) of `flight`:
// the displacement from the first to the last fix within ±halfWindowS of the
// fix, divided by their time apart (driftVelocityMps, flight/landing/local_offset.h:
// the landing's wind layers measure the same drift).  Unknown where the window spans less than
// half its length.
std::vector<Wind> windProfile(const Flight& flight, int first, int last, double halfWindowS = 30);

}  // namespace tarnwick::flight
