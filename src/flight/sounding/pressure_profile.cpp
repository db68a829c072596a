#include "flight/sounding/pressure_profile.h"

#include "flight/physical_constants.h"
#include "flight/standard_atmosphere.h"

#include <cmath>

namespace tarnwick::flight {

double gravityAt(double heightM)
{
    constexpr double r0 = constants::standard1976::earthRadiusM;
    const double ratio = r0 / (r0 + heightM);
    return constants::standardGravityMps2 * ratio * ratio;
}

double standardAtmosphereTemperatureK(double heightM)
{
    return standardAir(heightM).temperatureK;
}

double standardAtmospherePressureHpa(double heightM)
{
    return standardAir(heightM).pressurePa / 100.0;
}

double hydrostaticPressureHpa(double fromHpa, double fromHeightM, double fromVirtualK, double toHeightM,
                              double toVirtualK)
{
    const double dz = toHeightM - fromHeightM;
    const double g = gravityAt((fromHeightM + toHeightM) / 2);
    return fromHpa * std::exp(-g * dz / (constants::dryAirGasConstant * (fromVirtualK + toVirtualK) / 2));
}

}  // namespace tarnwick::flight
