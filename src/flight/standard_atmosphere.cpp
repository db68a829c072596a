#include "flight/standard_atmosphere.h"

#include "flight/physical_constants.h"

#include <cmath>
#include <limits>

namespace tarnwick::flight {

namespace {

// The constants and layers of the standard (NOAA/NASA/USAF 1976, table 4):
// base geopotential height (m') and temperature gradient (K/m') of each
// layer up to 84 852 m' (86 km geometric).
using constants::standardGravityMps2;
using constants::standard1976::earthRadiusM;
using constants::standard1976::gasConstant;
using constants::standard1976::molarMassKgPerMol;
using constants::standard1976::seaLevelK;
using constants::standard1976::seaLevelPa;

struct Layer {
    double baseM;       // geopotential
    double gradientKM;  // K per geopotential metre
};
constexpr Layer layers[] = {
    {0, -0.0065}, {11000, 0}, {20000, 0.001}, {32000, 0.0028},
    {47000, 0}, {51000, -0.0028}, {71000, -0.002}, {84852, 0},
};
constexpr int layerCount = sizeof layers / sizeof layers[0] - 1;  // the last row is the top

// Pressure at the top of `layer` from that at its base.
double pressureIn(const Layer& layer, double baseK, double basePa, double heightM)
{
    const double gmr = standardGravityMps2 * molarMassKgPerMol / gasConstant;  // K/m'
    const double dh = heightM - layer.baseM;
    if (layer.gradientKM == 0)
        return basePa * std::exp(-gmr * dh / baseK);
    return basePa * std::pow(baseK / (baseK + layer.gradientKM * dh), gmr / layer.gradientKM);
}

}  // namespace

Air standardAir(double heightM)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(heightM >= standardLowestM && heightM <= standardHighestM))
        return {nan, nan, nan};
    const double h = geopotentialAltitudeM(heightM);
    double baseK = seaLevelK;
    double basePa = seaLevelPa;
    int i = 0;
    // Carry temperature and pressure up through the layers below h.
    for (; i + 1 < layerCount && h >= layers[i + 1].baseM; ++i) {
        basePa = pressureIn(layers[i], baseK, basePa, layers[i + 1].baseM);
        baseK += layers[i].gradientKM * (layers[i + 1].baseM - layers[i].baseM);
    }
    const double temperatureK = baseK + layers[i].gradientKM * (h - layers[i].baseM);
    const double pressurePa = pressureIn(layers[i], baseK, basePa, h);
    return {temperatureK, pressurePa, pressurePa * molarMassKgPerMol / (gasConstant * temperatureK)};
}

double geopotentialAltitudeM(double geometricAltitudeM)
{
    return earthRadiusM * geometricAltitudeM / (earthRadiusM + geometricAltitudeM);
}

}  // namespace tarnwick::flight
