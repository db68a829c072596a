#pragma once
// Which measured pressures a sounding can trust.  A sonde's pressure sensor
// can fail (a cracked or frozen sensor, a decoder reading the wrong frame
// field); its heights and temperatures tell what the pressure must be,
// hydrostatically, so a measured pressure is kept only where it agrees.

#include <vector>

namespace tarnwick::flight {

// The tolerance of the agreement: |p_measured − p_hydrostatic| ≤ 1 hPa + 2 % of p.
//   - 1 hPa: the pressure sensors of the sondes that carry one (Vaisala
//     RS41-SGP and RS92-SGP datasheets: 1.0 hPa above 100 hPa, 0.6 hPa
//     below, k = 2).
//   - 2 %: what the hydrostatic pressure itself may be off by.  A GPS height
//     off by 10 m (the RS41 datasheet's height uncertainty) moves it by
//     0.12 % (g Δz / (R_d T_v) at 288 K) to 0.16 % (at 216 K); a temperature
//     0.5 K off over a column of 30 km (some 4.5 scale heights) by 1 %; a
//     humidity unknown (virtual temperature taken as the temperature) by up
//     to 0.5 % in the tropical boundary layer.  Their sum is below 2 %.
// The datum of the heights (ellipsoid or sea level) shifts every level
// alike and cancels: the hydrostatic profile is anchored on the measured
// pressures themselves (their median offset).
constexpr double pressureToleranceHpa = 1.0;
constexpr double pressureToleranceFraction = 0.02;

// The anchor itself must be weather: the hydrostatic profile through the
// measured pressures lies within 15 % of the U.S. Standard Atmosphere 1976
// at the first level (the deepest lows and highs at the ground lie within
// 7 %; aloft, cold and warm columns within some 12 %).  A sensor off by a
// constant factor beyond that is no barometer.
constexpr double anchorToleranceFraction = 0.15;

enum class PressureVerdict {
    none,       // no pressure measured at the level
    kept,       // measured, falls with height, agrees with the heights and temperatures
    rising,     // measured, but above the pressure kept below it
    disagrees,  // measured, but off the hydrostatic pressure by more than the tolerance
};

struct PressureCheck {
    std::vector<PressureVerdict> verdicts;  // one a level
    bool distrusted = false;  // fewer than half the measured pressures agreed: none is used
    bool mostlyRising = false;  // distrusted, and most measured pressures rose from the one below
    double anchorLogHpa = 0;  // ln p at the first level of the hydrostatic profile through the kept ones
    bool anchored = false;    // some measured pressure was kept
};

// The verdicts on the measured pressures (unknown where none) of levels at
// heightM (strictly rising) with virtualK, the levels' virtual temperatures.
// Where fewer than half the measured pressures agree with the hydrostatic
// profile, the sensor is not trusted at all (a pressure falling ten times
// too fast agrees nowhere but by chance near one height).
PressureCheck checkMeasuredPressure(const std::vector<double>& heightM, const std::vector<double>& virtualK,
                                    const std::vector<double>& measuredHpa);

}  // namespace tarnwick::flight
