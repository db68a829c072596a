#include "flight/sounding/thermodynamics.h"

#include "flight/flight.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

using namespace air;

double saturationVapourPressureHpa(double temperatureC)
{
    return 6.1094 * std::exp(17.625 * temperatureC / (temperatureC + 243.04));
}

double mixingRatio(double vapourHpa, double pressureHpa) { return epsilon * vapourHpa / (pressureHpa - vapourHpa); }

double saturationMixingRatio(double temperatureC, double pressureHpa)
{
    return mixingRatio(saturationVapourPressureHpa(temperatureC), pressureHpa);
}

double vapourPressureHpa(double w, double pressureHpa) { return w * pressureHpa / (epsilon + w); }

double virtualTemperatureK(double temperatureK, double w) { return temperatureK * (w + epsilon) / (epsilon * (1 + w)); }

double virtualTemperatureOfAirK(double temperatureC, double dewPointC, double pressureHpa)
{
    const double w = isKnown(dewPointC) ? mixingRatio(saturationVapourPressureHpa(dewPointC), pressureHpa) : 0.0;
    return virtualTemperatureK(temperatureC + zeroCelsiusK, w);
}

double dryAdiabatK(double fromHpa, double fromK, double toHpa) { return fromK * std::pow(toHpa / fromHpa, kappa); }

double pseudoAdiabaticSlopeKPerHpa(double pressureHpa, double temperatureK)
{
    const double rs = saturationMixingRatio(temperatureK - zeroCelsiusK, pressureHpa);
    return (dryAirGasConstant * temperatureK + latentHeat * rs)
        / (heatCapacityDry + latentHeat * latentHeat * rs * epsilon / (dryAirGasConstant * temperatureK * temperatureK))
        / pressureHpa;
}

double pseudoAdiabatK(double fromHpa, double fromK, double toHpa, double maxStepHpa)
{
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(toHpa - fromHpa) / maxStepHpa)));
    const double h = (toHpa - fromHpa) / steps;
    double p = fromHpa, t = fromK;
    for (int i = 0; i < steps; ++i) {
        const double k1 = pseudoAdiabaticSlopeKPerHpa(p, t);
        const double k2 = pseudoAdiabaticSlopeKPerHpa(p + h / 2, t + h / 2 * k1);
        const double k3 = pseudoAdiabaticSlopeKPerHpa(p + h / 2, t + h / 2 * k2);
        const double k4 = pseudoAdiabaticSlopeKPerHpa(p + h, t + h * k3);
        t += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        p = fromHpa + (i + 1) * h;
    }
    return t;
}

}  // namespace tarnwick::flight
