#include "flight/sounding/pressure_check.h"

#include "flight/air_column.h"
#include "flight/flight.h"
#include "flight/quantile.h"
#include "flight/sounding/pressure_profile.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

bool agrees(double measuredHpa, double hydrostaticHpa)
{
    return std::fabs(measuredHpa - hydrostaticHpa) <= pressureToleranceHpa + pressureToleranceFraction * hydrostaticHpa;
}

}  // namespace

PressureCheck checkMeasuredPressure(const std::vector<double>& z, const std::vector<double>& tv,
                                    const std::vector<double>& measured)
{
    PressureCheck check;
    const std::size_t n = z.size();
    check.verdicts.assign(n, PressureVerdict::none);
    std::vector<std::size_t> with;
    for (std::size_t i = 0; i < n; ++i)
        if (isKnown(measured[i]) && measured[i] > 0)
            with.push_back(i);
    if (with.empty())
        return check;
    const std::vector<double> s = hydrostaticLogPressure(z, tv);
    // The offset of ln p that puts the hydrostatic profile through the
    // measured pressures: their median, which a minority of bad values
    // cannot move far.
    const auto anchorOf = [&](const std::vector<std::size_t>& levels) {
        std::vector<double> offsets;
        for (std::size_t i : levels)
            offsets.push_back(std::log(measured[i]) - s[i]);
        return median(std::move(offsets));
    };
    const double anchor = anchorOf(with);
    const double standard = standardAtmospherePressureHpa(z.front());
    const bool weather = isKnown(standard) && std::fabs(std::exp(anchor) / standard - 1) <= anchorToleranceFraction;
    std::vector<std::size_t> kept;
    double below = 0;  // the pressure kept at the level below
    for (std::size_t i : with) {
        PressureVerdict& v = check.verdicts[i];
        if (!weather || !agrees(measured[i], std::exp(anchor + s[i]))) {
            v = PressureVerdict::disagrees;
        } else if (!kept.empty() && measured[i] > below) {
            v = PressureVerdict::rising;
        } else {
            v = PressureVerdict::kept;
            kept.push_back(i);
            below = measured[i];
        }
    }
    if (kept.size() * 2 < with.size()) {
        check.distrusted = true;
        std::size_t rises = 0;
        for (std::size_t k = 1; k < with.size(); ++k)
            rises += measured[with[k]] > measured[with[k - 1]];
        check.mostlyRising = rises * 2 > with.size() - 1;
        for (std::size_t i : kept)
            check.verdicts[i] = PressureVerdict::disagrees;
        return check;
    }
    check.anchored = true;
    check.anchorLogHpa = anchorOf(kept);
    return check;
}

}  // namespace tarnwick::flight
