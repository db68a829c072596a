#pragma once
// The sounding of a flight: the ascent as a forecaster reads it, level by
// level with pressure, dew point and wind, and the levels and indices found
// in it.  Built offline from the flight alone.

#include "flight/flight.h"
#include "flight/flight_events.h"

#include <cstdint>
#include <vector>

namespace tarnwick::flight {

// One level: a fix of the ascent that passed the checks (see buildSounding).
struct SoundingLevel {
    std::int64_t timeMs = 0;
    double lat = 0, lon = 0;
    double heightM = 0;
    double pressureHpa = 0;
    bool pressureDerived = false;  // from the heights and temperatures, not measured
    double temperatureC = 0;
    double humidityPct = unknown;
    double dewPointC = unknown;
    double windDirectionDeg = unknown;
    double windSpeedMps = unknown;
};

struct SoundingPoint {
    double heightM = unknown;
    double pressureHpa = unknown;
    double temperatureC = unknown;
};

// The measured pressures left out, and why (see pressure_check.h).
struct PressureLeftOut {
    int measured = 0;     // levels with a measured pressure
    int rising = 0;       // left out: above the pressure kept below
    int disagreeing = 0;  // left out: off the hydrostatic pressure by more than the tolerance
    bool distrusted = false;    // all left out: fewer than half agreed
    bool mostlyRising = false;  // distrusted, most of them rising with height
    double fromM = unknown, toM = unknown;  // the lowest and highest level left out
};

struct Sounding {
    std::vector<SoundingLevel> levels;  // bottom to top, heights strictly rising
    int leftOut = 0;               // fixes of the ascent with a value left out as unknown or impossible
    bool pressureDerived = false;  // some level's pressure was derived
    PressureLeftOut pressureLeftOut;
    // Where the column starts: the launch (heard or estimated) and whether
    // the first level lies so far above it (over columnGapM) that what needs
    // the column from the ground (precipitable water, the surface parcel,
    // a freezing level below the first level) is unknown.
    double launchAltM = unknown;  // unknown without a launch heard or estimated
    bool columnMissing = false;
    std::vector<SoundingPoint> tropopauses;  // lowest first (WMO rule, second ones below 25 km)
    // Without a tropopause: the lapse-rate break within 2 km of the top of
    // the temperatures, which the rule cannot decide; unknown when there is none.
    double tropopauseUndecidedM = unknown;
    std::vector<double> freezingLevelsM;      // 0 °C crossings, lowest first
    bool freezingBelowFirst = false;          // the first level is at or below 0 °C
    SoundingPoint lcl;                        // of the parcel; unknown without one
    double parcelFromM = unknown;             // the level the parcel starts at; unknown without one
    bool surfaceParcel = false;               // that level lies within 100 m of the launch
    double capeJPerKg = unknown;              // of the parcel; unknown when beyond any atmosphere's
    double cinJPerKg = unknown;               // ≤ 0
    double lfcPressureHpa = unknown;
    double elPressureHpa = unknown;
    double precipitableWaterMm = unknown;
    bool capeImplausible = false;             // computed beyond maxCapeJPerKg: not given
    std::vector<double> parcelTemperatureC;   // at each level; empty without a parcel
};

constexpr double columnGapM = 1000;       // the first level this far above the launch: no column from the ground
constexpr double maxCapeJPerKg = 10000;   // beyond the largest CAPE ever measured (some 8 000 J/kg)

// The sounding of the ascent of `flight` (the launch when heard, else the
// first fix, to the burst, or to the last fix when no burst was heard).  A fix becomes a level when it has a height
// and a temperature, rises above the level before, and none of these is
// impossible:
//   - height outside −500 … 60 000 m, or a jump from the level before of
//     over 100 m/s (plus 50 m);
//   - temperature outside −100 … +60 °C (−252.5 °C and the like), or a jump
//     from the level before of over 5 K plus 0.5 K a second;
// its humidity is left out when over 105 % (more than a sensor's error above
// saturation), its pressure when outside 0 … 1 100 hPa.  Every fix of the
// ascent with a value left out so is counted in leftOut.  A measured
// pressure is kept only where it falls with height and agrees with the
// heights and temperatures (pressure_check.h).  A level without a kept
// pressure gets one derived hydrostatically from the level below (the first
// from the measured pressures kept above it, or without any from the
// standard atmosphere at its height).
Sounding buildSounding(const Flight& flight, const FlightEvents& events);

// The levels of `sounding` at every multiple of stepM metres of height within
// it, interpolated linearly in height between the levels around (pressure by
// its logarithm, wind by its components); a quantity unknown at either is
// unknown.
std::vector<SoundingLevel> levelsEvery(const Sounding& sounding, double stepM);

}  // namespace tarnwick::flight
