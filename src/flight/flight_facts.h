#pragma once
// The facts of a flight as every report gives them: built once here, written
// by the text report, the JSON report and the flight page, so that one fact
// is one number in each.  Each quantity has one rounding rule (its unit and
// decimals, below); the texts for people are in the user's number format,
// except coordinates, which are locale-free with N/S/E/W.

#include "flight/flight.h"
#include "flight/flight_events.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tarnwick::flight {

enum class Quantity {
    Count,         // whole
    HeightM,       // metres, whole
    SpeedMps,      // metres a second, 1 decimal
    DistanceM,     // shown in kilometres with 2 decimals: rounded to 10 m
    DurationS,     // whole seconds, shown "1 h 2 min 3 s"
    TemperatureC,  // degrees Celsius, 1 decimal
    Degrees,       // latitude or longitude, 5 decimals (about a metre)
    PressureHpa,   // hectopascals, 1 decimal
    EnergyJPerKg,  // joules a kilogram (CAPE, CIN), whole
    WaterMm,       // millimetres of water, 1 decimal
};

// `value` (in the quantity's base unit: m, m/s, s, °C, degrees, hPa, J/kg,
// mm) rounded by the quantity's rule: what every report gives.  NaN stays NaN.
double roundedFact(double value, Quantity quantity);

// `value` rounded, in the user's number format, with its unit ("3,144 m",
// "13.75 km", "-12.1 m/s", "0 h 14 min 0 s"); "unknown" for NaN.
QString factText(double value, Quantity quantity);

// "52.12345° N, 8.12345° W": locale-free, 5 decimals.
QString positionText(double lat, double lon);

// Milliseconds since the epoch as ISO 8601 UTC to the second ("2021-05-06T11:12:13Z").
QString factTimeText(std::int64_t ms);
// The same time cut to the second: the time every report gives.
std::int64_t factTimeMs(std::int64_t ms);

// "2021-05-06T11:12:13Z at 52.12345° N, 8.12345° E, 112 m"
QString placeText(std::int64_t ms, double lat, double lon, double altM);

// One line of the facts: a label and its value, for people.
struct FactRow {
    QString label;  // "First fix", "Landing (heard)", "Ascent rate", …
    QString text;   // in the user's number format, not escaped
};

// The facts of `flight`, in the order the reports give them: first fix,
// launch, burst, last fix, landing, rates, duration, distances, lowest
// temperature and, for telemetry, the stations.
// What the estimates of a launch or landing not heard add to their rows
// (flight/landing/flight_ends.h makes them): after the estimated launch's
// place, after the predicted landing's place, or why no landing is predicted.
struct EstimateNotes {
    QString launch;     // " (the first fix carried down at 5.1 m/s)"
    QString landing;    // "; search within 400 m; from the last fix at 455 m, ...; ground: given"
    QString noLanding;  // "no descent heard (still rising when last heard)"
};

// With `notes`, the estimated launch and the predicted landing (events not
// heard) in full, or why no landing is predicted.
std::vector<FactRow> flightFacts(const Flight& flight, const FlightEvents& events, const EstimateNotes* notes = nullptr);

}  // namespace tarnwick::flight
