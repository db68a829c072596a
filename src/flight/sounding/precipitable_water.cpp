#include "flight/sounding/precipitable_water.h"

#include "flight/flight.h"
#include "flight/physical_constants.h"
#include "flight/sounding/thermodynamics.h"

namespace tarnwick::flight {

double precipitableWaterMm(const std::vector<double>& p, const std::vector<double>& w)
{
    double sum = 0;
    bool any = false;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        if (!isKnown(w[i]) || !isKnown(w[i + 1]))
            continue;
        const double qMean = (w[i] / (1 + w[i]) + w[i + 1] / (1 + w[i + 1])) / 2;
        sum += qMean * (p[i] - p[i + 1]) * 100;
        any = true;
    }
    return any ? sum / constants::standardGravityMps2 : unknown;
}

}  // namespace tarnwick::flight
