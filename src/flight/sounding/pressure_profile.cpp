#include "flight/sounding/pressure_profile.h"

#include "flight/air_column.h"
#include "flight/standard_atmosphere.h"

#include <cmath>

namespace tarnwick::flight {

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
    return fromHpa * std::exp(hydrostaticLogStep(fromHeightM, fromVirtualK, toHeightM, toVirtualK));
}

}  // namespace tarnwick::flight
