#pragma once
// The one pass of the flight summary over the records: extremes, counts and
// the sums of the altitude/temperature correlation.

#include "text/json_value.h"

#include <optional>

namespace tarnwick {

// Start values; a figure still at its start value was never found.
constexpr double maxAltStart = 0.0;
constexpr double minAltStart = 99999.0;
constexpr double minTempStart = 999.0;

// Counted records: those with `alt` and `temp` whose altitude is below
// maxTempCorAlt.  The references point into the scanned records.
struct FlightScan {
    double maxAlt = maxAltStart;        // highest altitude
    const JsonValue* d1 = nullptr;      // its record; the later one on equal altitudes
    double minAlt = minAltStart;        // lowest altitude below the running maximum
    const JsonValue* d2 = nullptr;      // its record; the later one on equal altitudes
    double minTemp = minTempStart;      // lowest temperature of the counted records
    const JsonValue* d3 = nullptr;      // its record; the earlier one on equal temperatures
    long long T = 0;                    // records with both `alt` and `temp`, any altitude
    long long N = 0;                    // counted records
    double sumX = 0.0, sumY = 0.0;      // altitudes, temperatures
    double sumXX = 0.0, sumYY = 0.0, sumXY = 0.0;
};

// Scans `records` in array order.  Throws DataModelError when they are not an
// array of objects, an `alt` is no number, or a counted `temp` is no number.
FlightScan scanFlight(const JsonValue& records);

// Pearson's r of altitude and temperature over the counted records: only for
// more than 30 of them, and none when the denominator is zero, not finite, or
// the root of a product that rounding made negative.
std::optional<double> altitudeTemperatureCorrelation(const FlightScan& scan);

}  // namespace tarnwick
