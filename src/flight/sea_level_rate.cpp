#include "flight/sea_level_rate.h"

#include "flight/standard_atmosphere.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

double densityRoot(double heightM) { return std::sqrt(standardAir(heightM).densityKgM3 / seaLevelDensityKgM3); }

// ∫ √(ρ(h)/ρ0) dh from `a` to `b` by Simpson's rule in steps of at most 50 m:
// the root of the density bends gently (its scale height is some 14 km), so
// the error is far below a millimetre a second.
double densityRootIntegral(double a, double b)
{
    const int steps = 2 * std::max(1, static_cast<int>(std::ceil(std::fabs(b - a) / 100.0)));
    const double h = (b - a) / steps;
    double sum = densityRoot(a) + densityRoot(b);
    for (int i = 1; i < steps; ++i)
        sum += densityRoot(a + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

}  // namespace

double seaLevelRateMps(double fromM, std::int64_t fromMs, double toM, std::int64_t toMs)
{
    const double seconds = (toMs - fromMs) / 1000.0;
    if (!(seconds > 0) || !isKnown(fromM) || !isKnown(toM))
        return unknown;
    return densityRootIntegral(fromM, toM) / seconds;
}

double seaLevelDescentRateMps(const Flight& flight, const FlightEvents& events)
{
    if (events.descentFrom < 0)
        return unknown;
    const Fix& from = flight.fixes[static_cast<std::size_t>(events.descentFrom)];
    const Fix& to = flight.fixes[static_cast<std::size_t>(events.descentTo)];
    return seaLevelRateMps(from.altitudeM, from.timeMs, to.altitudeM, to.timeMs);
}

}  // namespace tarnwick::flight
