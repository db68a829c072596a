#pragma once
// The sounding's facts as the reports give them, after the flight's own
// (flight/flight_facts.h): the text report and the page's facts table write
// these rows; the JSON report writes the same numbers.

#include "flight/flight_facts.h"
#include "flight/sounding/sounding.h"

#include <vector>

namespace tarnwick::flight {

// Tropopause (height, pressure, temperature of each, or why none), freezing
// level(s), the parcel lifted (surface, or the lowest level heard), LCL,
// CAPE, CIN, precipitable water (with the height it starts at), whether
// pressure was measured or derived (and where and why measured pressure was
// left out), and the fixes left out; what needs the column from the ground
// is unknown when the first level lies over 1 km above the launch.  One row
// saying there is no sounding when it has no level.
std::vector<FactRow> soundingFacts(const Sounding& sounding);

}  // namespace tarnwick::flight
