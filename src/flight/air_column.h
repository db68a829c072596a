#pragma once
// The hydrostatic column of a flight's own air: pressure and density per level
// from the levels' heights and virtual temperatures.  The sounding's
// pressures (sounding/) and the landing's air density (landing/air_density.h)
// are both this column, so the Skew-T and the fall describe the same air.
//
// Heights are geometric heights above sea level in metres; gravity falls
// with height as g_0 (r_0 / (r_0 + z))² (the U.S. Standard Atmosphere 1976's
// r_0); each layer between two levels has the mean of their virtual
// temperatures:  ln(p₂ / p₁) = −g(z̄) Δz / (R_d T̄_v).  The density of moist
// air is p / (R_d T_v).

#include <vector>

namespace tarnwick::flight {

// Gravity in m/s² at heightM above sea level.
double gravityAtMps2(double heightM);

// ln(p₂ / p₁) across the layer from (fromHeightM, fromVirtualK) to
// (toHeightM, toVirtualK), g taken at the middle of the layer.
double hydrostaticLogStep(double fromHeightM, double fromVirtualK, double toHeightM, double toVirtualK);

// ln p relative to the first level of a column at heightM with virtualK:
// S_0 = 0, S_i = S_(i−1) + hydrostaticLogStep(level i−1, level i).
std::vector<double> hydrostaticLogPressure(const std::vector<double>& heightM, const std::vector<double>& virtualK);

// The density in kg/m³ of air at pressurePa with virtualK.
double airDensityKgM3(double pressurePa, double virtualK);

}  // namespace tarnwick::flight
