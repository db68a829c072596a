#pragma once
// Moist thermodynamics of the sounding: the few formulas a Skew-T diagram and
// its indices need, each with its source.  Temperatures in kelvin where the
// name says K, in degrees Celsius where it says C; pressures in hectopascals;
// mixing ratios in kg/kg.
//
// Written here rather than taken from a library: Debian packages no C or C++
// library of atmospheric thermodynamics, and these are a dozen lines of
// textbook formulas.

#include "flight/physical_constants.h"

namespace tarnwick::flight {

namespace air {
using constants::dryAirGasConstant;                  // R_d, J/(kg K)
using constants::epsilon;                            // R_d / R_v
using constants::zeroCelsiusK;
constexpr double heatCapacityDry = 3.5 * dryAirGasConstant;  // c_pd, J/(kg K): R_d/c_pd = 2/7 = 0.28571
constexpr double kappa = dryAirGasConstant / heatCapacityDry;
constexpr double latentHeat = 2.501e6;               // L_v at 0 °C, J/kg
}  // namespace air

// Saturation vapour pressure over water, Magnus form with the constants of
// Alduchov and Eskridge (1996): e_s = 6.1094 exp(17.625 T / (T + 243.04)),
// T in °C.  The dew point (dew_point.h) inverts the same form.
double saturationVapourPressureHpa(double temperatureC);

// Mixing ratio of water vapour of partial pressure `vapourHpa` in air at
// `pressureHpa`: w = ε e / (p − e).
double mixingRatio(double vapourHpa, double pressureHpa);

// Saturation mixing ratio at temperatureC and pressureHpa.
double saturationMixingRatio(double temperatureC, double pressureHpa);

// Vapour pressure of air of mixing ratio w at pressureHpa: e = w p / (ε + w).
double vapourPressureHpa(double mixingRatio, double pressureHpa);

// Virtual temperature: T_v = T (w + ε) / (ε (1 + w)) (Wallace and Hobbs 2006, eq. 3.59
// without the approximation).
double virtualTemperatureK(double temperatureK, double mixingRatio);

// The virtual temperature (K) of air at temperatureC with dewPointC at
// pressureHpa; dry air (the temperature itself) where the dew point is
// unknown.  The one a sounding's level and the landing's air both take.
double virtualTemperatureOfAirK(double temperatureC, double dewPointC, double pressureHpa);

// The temperature a parcel at (fromHpa, fromK) takes at toHpa by dry
// adiabatic expansion (Poisson's equation): T (p / p_0)^κ.
double dryAdiabatK(double fromHpa, double fromK, double toHpa);

// dT/dp (K/hPa) of saturated air lifted pseudo-adiabatically (AMS Glossary,
// "pseudoadiabatic lapse rate"; Bakhshaii and Stull 2013, eq. 8):
//   dT/dp = (1/p) (R_d T + L_v r_s) / (c_pd + L_v² r_s ε / (R_d T²)).
double pseudoAdiabaticSlopeKPerHpa(double pressureHpa, double temperatureK);

// The temperature a saturated parcel at (fromHpa, fromK) takes at toHpa
// along the pseudo-adiabat: the slope above integrated by fourth-order
// Runge–Kutta in steps of at most `maxStepHpa`.
double pseudoAdiabatK(double fromHpa, double fromK, double toHpa, double maxStepHpa = 5.0);

}  // namespace tarnwick::flight
