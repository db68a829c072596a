#include "flight/landing/air_density.h"

#include "flight/physical_constants.h"
#include "flight/standard_atmosphere.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

constexpr double gmr = constants::standardGravityMps2 / constants::dryAirGasConstant;  // g / R_d, K/m
constexpr double standardLapseKPerM = -0.0065;
// A temperature outside these is a sensor fault, not air.
constexpr double coldestK = 150.0, warmestK = 340.0;
constexpr double lowestM = -1000.0, highestM = 60'000.0;

}  // namespace

AirDensity AirDensity::ofFlight(const std::vector<Fix>& fixes)
{
    const std::size_t layers = std::size_t((highestM - lowestM) / densityLayerM);
    std::vector<double> sum(layers, 0.0);
    std::vector<int> count(layers, 0);
    int known = 0;
    double low = highestM, high = lowestM;
    for (const Fix& f : fixes) {
        const double k = f.temperatureC + 273.15;
        if (!isKnown(f.altitudeM) || !(k >= coldestK && k <= warmestK) || !(f.altitudeM >= lowestM && f.altitudeM < highestM))
            continue;
        const std::size_t i = std::size_t((f.altitudeM - lowestM) / densityLayerM);
        sum[i] += k;
        ++count[i];
        ++known;
        low = std::min(low, f.altitudeM);
        high = std::max(high, f.altitudeM);
    }
    AirDensity air;
    if (known < minTemperatureFixes || high - low < minTemperatureSpanM)
        return air;
    // Temperatures of every layer: measured, between measured ones the
    // straight line, below the standard lapse, above the highest's.
    std::vector<double> t(layers, 0.0);
    int first = -1, last = -1;
    for (std::size_t i = 0; i < layers; ++i)
        if (count[i] > 0) {
            t[i] = sum[i] / count[i];
            if (first < 0)
                first = int(i);
            if (last >= 0 && int(i) > last + 1)
                for (int j = last + 1; j < int(i); ++j)
                    t[std::size_t(j)] = t[std::size_t(last)] + (t[i] - t[std::size_t(last)]) * (j - last) / double(int(i) - last);
            last = int(i);
        }
    for (int j = first - 1; j >= 0; --j)
        t[std::size_t(j)] = t[std::size_t(j + 1)] - standardLapseKPerM * densityLayerM;
    for (std::size_t j = std::size_t(last) + 1; j < layers; ++j)
        t[j] = t[std::size_t(last)];
    // ln p and ln rho at the layer edges, from lowestM upwards.
    air.baseM_ = lowestM;
    air.lnDensity_.resize(layers + 1);
    double lnP = 0.0;
    air.lnDensity_[0] = -std::log(t[0]);
    for (std::size_t i = 0; i < layers; ++i) {
        lnP -= gmr / t[i] * densityLayerM;
        air.lnDensity_[i + 1] = lnP - std::log(t[std::min(i + 1, layers - 1)]);
    }
    return air;
}

double AirDensity::ratio(double altitudeM) const
{
    if (lnDensity_.empty())
        return standardAirDensityKgM3(altitudeM) / seaLevelDensityKgM3;
    const auto at = [&](double h) {
        const double x = std::clamp((h - baseM_) / densityLayerM, 0.0, double(lnDensity_.size() - 1));
        const std::size_t i = std::min(std::size_t(x), lnDensity_.size() - 2);
        return lnDensity_[i] + (lnDensity_[i + 1] - lnDensity_[i]) * (x - double(i));
    };
    return std::exp(at(altitudeM) - at(0.0));
}

}  // namespace tarnwick::flight
