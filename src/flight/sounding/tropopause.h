#pragma once
// The tropopause by the rule of the World Meteorological Organization (WMO
// 1957; WMO-No. 49, Technical Regulations): the first tropopause is the
// lowest level, at 500 hPa or above, at which the lapse rate falls to
// 2 K/km or less and the average lapse rate between this level and every
// higher level within 2 km does not exceed 2 K/km.  When above it the
// average lapse rate between some level and every higher level within 1 km
// exceeds 3 K/km, a second tropopause is found by the same rule from that
// level on (it may lie within that 1 km layer), and so on.
//
// Also the freezing levels: where the temperature crosses 0 °C.

#include "flight/flight.h"
#include "flight/sounding/height_grid.h"

#include <vector>

namespace tarnwick::flight {

// Tropopauses, second ones above all, are looked for only up to 25 km.
// The WMO rule was written for the tropopause region; the second
// tropopauses of the extratropics are the tropical tropopause (16–18 km)
// reaching over the lower extratropical one (Randel, Seidel and Pan 2007,
// "Observational characteristics of double tropopauses", J. Geophys. Res.
// 112, D07309).  Higher up, a stratospheric wave (−31 → −46 → −33 °C at
// 33 km) fulfils the rule's words without being a tropopause.  The first
// one also needs a level below it cooling by more than 2 K/km: the rule's
// lapse rate "decreases to" 2 K/km there.
constexpr double tropopauseTopM = 25000;

struct TropopauseSearch {
    std::vector<GridLevel> found;  // lowest first
    // Without a tropopause found: the lowest level where the rule's lapse
    // rate holds to the top of the grid but the grid ends within 2 km of
    // it, so that the rule cannot decide; unknown when there is none.
    double undecidedM = unknown;
};

// The tropopauses of `grid` (bottom to top), lowest first.  A level counts
// only when the grid reaches the full 2 km above it: a flight that ends
// sooner cannot tell (undecidedM says where).
TropopauseSearch findTropopauses(const std::vector<GridLevel>& grid);
std::vector<GridLevel> tropopauses(const std::vector<GridLevel>& grid);  // findTropopauses(grid).found

// The heights (m) at which the temperature of `grid` crosses 0 °C, lowest
// first, interpolated linearly between the grid levels.
std::vector<double> freezingLevelsM(const std::vector<GridLevel>& grid);

}  // namespace tarnwick::flight
