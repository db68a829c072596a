#include "flight/landing/air_density.h"

#include "flight/air_column.h"
#include "flight/sounding/dew_point.h"
#include "flight/sounding/thermodynamics.h"
#include "flight/standard_atmosphere.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

constexpr double standardLapseKPerM = -0.0065;
// A temperature outside these is a sensor fault, not air.
constexpr double coldestK = 150.0, warmestK = 340.0;
constexpr double lowestM = -1000.0, highestM = 60'000.0;

}  // namespace

AirDensity AirDensity::ofFlight(const std::vector<Fix>& fixes)
{
    const std::size_t layers = std::size_t((highestM - lowestM) / densityLayerM);
    std::vector<double> sum(layers, 0.0), sumM(layers, 0.0);
    std::vector<int> count(layers, 0);
    int known = 0;
    double low = highestM, high = lowestM;
    for (const Fix& f : fixes) {
        const double k = f.temperatureC + 273.15;
        if (!isKnown(f.altitudeM) || !(k >= coldestK && k <= warmestK) || !(f.altitudeM >= lowestM && f.altitudeM < highestM))
            continue;
        const std::size_t i = std::size_t((f.altitudeM - lowestM) / densityLayerM);
        // The humidity's share needs a pressure: the standard atmosphere's,
        // as the sounding takes where none is measured.
        sum[i] += virtualTemperatureOfAirK(f.temperatureC, dewPointC(f.temperatureC, f.humidityPct),
                                           standardAir(f.altitudeM).pressurePa / 100);
        sumM[i] += f.altitudeM;
        ++count[i];
        ++known;
        low = std::min(low, f.altitudeM);
        high = std::max(high, f.altitudeM);
    }
    AirDensity air;
    if (known < minTemperatureFixes || high - low < minTemperatureSpanM)
        return air;
    // The mean height and virtual temperature of every layer measured (two
    // at least: the span is more than a layer).  The column's levels are the
    // layer edges, from lowestM upwards; their temperatures the straight line
    // between those means (beyond the outer means, that of the outer two, up
    // to the lowest and highest fix), below the lowest fix the standard
    // lapse, above the highest fix the temperature there.
    std::vector<double> meanM, meanK;
    for (std::size_t i = 0; i < layers; ++i)
        if (count[i] > 0) {
            meanM.push_back(sumM[i] / count[i]);
            meanK.push_back(sum[i] / count[i]);
        }
    air.baseM_ = lowestM;
    std::vector<double> z(layers + 1), edgeK(layers + 1);
    for (std::size_t e = 0; e <= layers; ++e) {
        z[e] = lowestM + double(e) * densityLayerM;
        // Within the heights measured, the line through the nearest two means.
        const double within = std::clamp(z[e], low, high);
        const std::size_t above = std::clamp<std::size_t>(
            std::size_t(std::upper_bound(meanM.begin(), meanM.end(), within) - meanM.begin()), 1, meanM.size() - 1);
        const double measuredK = meanK[above - 1]
            + (meanK[above] - meanK[above - 1]) * (within - meanM[above - 1]) / (meanM[above] - meanM[above - 1]);
        edgeK[e] = measuredK + (z[e] < low ? standardLapseKPerM * (z[e] - low) : 0.0);
    }
    const std::vector<double> lnP = hydrostaticLogPressure(z, edgeK);
    air.lnDensity_.resize(layers + 1);
    for (std::size_t e = 0; e <= layers; ++e)
        air.lnDensity_[e] = lnP[e] - std::log(edgeK[e]);
    return air;
}

double AirDensity::ratio(double altitudeM) const
{
    // The standard air: above its top (86 km) that of its top, below its
    // bottom (-5 km) that of its bottom.
    if (lnDensity_.empty())
        return standardAir(std::clamp(altitudeM, standardLowestM, standardHighestM)).densityKgM3 / seaLevelDensityKgM3;
    const auto at = [&](double h) {
        const double x = std::clamp((h - baseM_) / densityLayerM, 0.0, double(lnDensity_.size() - 1));
        const std::size_t i = std::min(std::size_t(x), lnDensity_.size() - 2);
        return lnDensity_[i] + (lnDensity_[i + 1] - lnDensity_[i]) * (x - double(i));
    };
    return std::exp(at(altitudeM) - at(0.0));
}

}  // namespace tarnwick::flight
