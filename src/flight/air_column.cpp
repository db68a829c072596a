#include "flight/air_column.h"

#include "flight/physical_constants.h"

#include <cmath>

namespace tarnwick::flight {

double gravityAtMps2(double heightM)
{
    constexpr double r0 = constants::standard1976::earthRadiusM;
    const double ratio = r0 / (r0 + heightM);
    return constants::standardGravityMps2 * ratio * ratio;
}

double hydrostaticLogStep(double fromHeightM, double fromVirtualK, double toHeightM, double toVirtualK)
{
    const double g = gravityAtMps2((fromHeightM + toHeightM) / 2);
    return -g * (toHeightM - fromHeightM) / (constants::dryAirGasConstant * (fromVirtualK + toVirtualK) / 2);
}

std::vector<double> hydrostaticLogPressure(const std::vector<double>& z, const std::vector<double>& tv)
{
    std::vector<double> s(z.size(), 0.0);
    for (std::size_t i = 1; i < z.size(); ++i)
        s[i] = s[i - 1] + hydrostaticLogStep(z[i - 1], tv[i - 1], z[i], tv[i]);
    return s;
}

double airDensityKgM3(double pressurePa, double virtualK)
{
    return pressurePa / (constants::dryAirGasConstant * virtualK);
}

}  // namespace tarnwick::flight
