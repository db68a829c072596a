#pragma once
// The station's view of a flight in the reports: where the receiver given
// by --station saw the sonde, and for telemetry the stations that heard it
// longest.

#include "flight/flight_analysis.h"
#include "text/json_writer.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace tarnwick::flight {

// Members added to the JSON report's object `o`:
// "station": {"lat", "lon", "first_range_m", "last_range_m", "max_range_m",
// "last_elevation_deg", "lowest_heard_descending_m"} when the analysis has
// a station, and for telemetry "stations_heard_longest": the same figures (with
// "callsign" and "heard_s") for the ten stations that heard the flight
// longest.  Nothing when neither applies.
void stationJsonMembers(JsonObject& o, const Flight& flight, const FlightAnalysis& analysis);

// The same as report lines in the user's number format.
QStringList stationLines(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
