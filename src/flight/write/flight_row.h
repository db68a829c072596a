#pragma once
// One flight as a row of the season table: the figures a club compares
// flights by, taken from the flight and its events.  The table (CSV), the
// season page and their tests read it.

#include "flight/flight_analysis.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tarnwick::flight {

// A place of the flight at a time; `known` false when the flight has none.
struct RowPlace {
    bool known = false;
    std::int64_t timeMs = 0;
    double lat = unknown;
    double lon = unknown;
    double altitudeM = unknown;
};

struct FlightRow {
    QString serial;
    QString type;          // sonde type
    QString inputType;     // "auto_rx log", "JSON telemetry", ...
    int fixes = 0;
    RowPlace first;        // the first fix
    RowPlace launch;       // where it left the ground, when known
    QString launchKind;    // "heard" or "estimated"; empty when unknown
    RowPlace burst;
    RowPlace last;         // the last fix
    RowPlace landing;      // where it came down, when known
    QString landingKind;   // "heard" or "predicted"; empty when unknown
    double landingRadiusM = unknown;
    double highestM = unknown;
    double ascentRateMps = unknown;
    double descentRateMps = unknown;          // near the ground: the last two minutes after the burst
    double seaLevelDescentRateMps = unknown;  // the same scaled to sea-level air
    double durationS = unknown;
    double lowestTemperatureC = unknown;
    double lowestTemperatureAltitudeM = unknown;
    int stationCount = 0;
    QString firstStation;
    std::optional<StationView> station;  // the view of --station, when given
};

// The row of `flight` from its analysis: the events (the launch and landing
// not heard are the estimates), with the estimates the predicted landing's
// search radius, with a station its view from there.
FlightRow flightRow(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
