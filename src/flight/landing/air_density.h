#pragma once
// The air a sonde falls through, as the ratio of its density to sea level's.
//
// From the flight's own temperatures (and humidities) where it measured
// them: the mean virtual temperature per layer of densityLayerM at the mean
// height of its fixes, straight lines between, the pressure
// carried through the layer edges by the flight's hydrostatic column
// (flight/air_column.h: gravity falling with height), the density of moist
// air (rho proportional to p / T_v): the air of the sounding's Skew-T.  Below
// the lowest fix the temperature follows the standard lapse rate down, above
// the highest it stays.  Only density ratios enter the fall law, so sea level's own pressure
// does not matter.  A flight with too few temperatures (fewer than
// minTemperatureFixes, or spanning less than minTemperatureSpanM) gets the
// 1976 US Standard Atmosphere (flight/standard_atmosphere.h).

#include "flight/flight.h"

#include <vector>

namespace tarnwick::flight {

constexpr double densityLayerM = 250.0;
constexpr int minTemperatureFixes = 20;
constexpr double minTemperatureSpanM = 2000.0;

class AirDensity {
public:
    // The standard atmosphere.
    AirDensity() = default;
    // The flight's own air where it measured enough of it.
    static AirDensity ofFlight(const std::vector<Fix>& fixes);

    // rho(altitudeM) / rho(0).
    double ratio(double altitudeM) const;
    bool measured() const { return !lnDensity_.empty(); }

private:
    std::vector<double> lnDensity_;  // at densityLayerM steps from baseM_, for a constant
    double baseM_ = 0.0;
};

}  // namespace tarnwick::flight
