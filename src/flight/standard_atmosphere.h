#pragma once
// The 1976 US Standard Atmosphere below 86 km: the air a falling sonde meets
// when the flight itself does not tell (its own temperatures are not used
// here).  Closed form per layer, as the standard defines it: temperature
// linear in geopotential height, pressure from the hydrostatic equation,
// density from the ideal gas law.

namespace tarnwick::flight {

// The standard's sea-level density, kg/m³.
constexpr double seaLevelDensityKgM3 = 1.225;

// The standard's range of geometric heights, metres: heights below sea level
// extend the lowest layer down to standardLowestM; the tables end at
// standardHighestM (86 km).
constexpr double standardLowestM = -5000;
constexpr double standardHighestM = 86000;

// Temperature (K), pressure (Pa) and density (kg/m³) at the geometric
// height `heightM` above sea level (metres); outside the standard's range
// every figure is NaN.  The one entry to the standard atmosphere: the
// landing's air where the flight measured too little, the season's sea-level
// rate and the sounding's pressure where none is measured.
struct Air {
    double temperatureK;
    double pressurePa;
    double densityKgM3;
};
Air standardAir(double heightM);

// Geopotential altitude in metres of a geometric altitude in metres (both
// above sea level), with the standard's Earth radius of 6 356 766 m.
double geopotentialAltitudeM(double geometricAltitudeM);

}  // namespace tarnwick::flight
