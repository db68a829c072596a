#pragma once
// Pressure from height: the standard atmosphere, which anchors a profile
// whose sonde measures no pressure, and the hydrostatic step from one level
// to the next.  Heights are geometric (GPS) heights above mean sea level, in
// metres; pressures in hectopascals.

namespace tarnwick::flight {

// Pressure and temperature of the U.S. Standard Atmosphere 1976 at the
// geometric heightM (flight/standard_atmosphere.h: NaN outside -5 000 m to
// 86 000 m), in the units of the sounding.
double standardAtmospherePressureHpa(double heightM);
double standardAtmosphereTemperatureK(double heightM);

// The pressure at toHeightM from the pressure at fromHeightM, with the mean
// of the two levels' virtual temperatures for the layer between: one step of
// the flight's hydrostatic column (flight/air_column.h).
double hydrostaticPressureHpa(double fromHpa, double fromHeightM, double fromVirtualK, double toHeightM,
                              double toVirtualK);

}  // namespace tarnwick::flight
