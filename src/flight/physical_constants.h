#pragma once
// The physical constants of the flight's physics, each once, with its source.
// The gas constants of air are derived as MetPy (metpy.constants) derives
// them: the specific constant of a gas is the molar gas constant over its
// molar mass, and ε the ratio of the molar masses.

namespace tarnwick::flight::constants {

constexpr double pi = 3.14159265358979323846;
constexpr double radiansPerDegree = pi / 180;
constexpr double degreesPerRadian = 180 / pi;

// Standard acceleration of gravity, m/s² (3rd CGPM 1901; the g_0 of the
// U.S. Standard Atmosphere 1976).
constexpr double standardGravityMps2 = 9.80665;

// Molar gas constant R, J/(mol K): CODATA 2018, exact since the 2019 SI.
constexpr double molarGasConstant = 8.314462618;
// Molar mass of dry air M_d, kg/mol (Picard et al. 2008, CIPM-2007; MetPy's
// dry_air_molecular_weight).
constexpr double dryAirMolarMassKgPerMol = 28.96546e-3;
// Molar mass of water M_w, kg/mol (IAPWS; MetPy's water_molecular_weight).
constexpr double waterMolarMassKgPerMol = 18.015268e-3;

// R_d = R / M_d = 287.047 J/(kg K).
constexpr double dryAirGasConstant = molarGasConstant / dryAirMolarMassKgPerMol;
// ε = M_w / M_d = R_d / R_v = 0.62196.
constexpr double epsilon = waterMolarMassKgPerMol / dryAirMolarMassKgPerMol;

constexpr double zeroCelsiusK = 273.15;

// The mean radius of the WGS84 ellipsoid, R_1 = (2a + b) / 3 (IUGG; Moritz,
// Geodetic Reference System 1980), for the sphere of cheap distances and of
// the ground charts.
constexpr double meanEarthRadiusM = 6'371'008.8;

// The U.S. Standard Atmosphere 1976 (NOAA/NASA/USAF), which defines its
// tables with constants of its own: they are kept so that the tables are
// reproduced, not replaced by the newer values above.
namespace standard1976 {
constexpr double gasConstant = 8.31432;        // R*, J/(mol K)
constexpr double molarMassKgPerMol = 0.0289644;  // M_0, sea-level air
constexpr double earthRadiusM = 6356766;       // r_0, for geopotential height and gravity with height
constexpr double seaLevelK = 288.15;           // T_0
constexpr double seaLevelPa = 101325;          // P_0
}  // namespace standard1976

}  // namespace tarnwick::flight::constants
