#pragma once
// The flight report for scripts: the same facts as one JSON object.

#include "flight/flight_analysis.h"
#include "text/json_writer.h"

#include <QByteArray>

#include <optional>

namespace tarnwick::flight {

// One JSON object on one line (without line break): name, serial, type,
// source, fixes, skipped; first, burst and last (fixes: time, lat, lon, alt,
// temp and vel_v, or null); launch and landing (time, lat, lon, alt and
// heard, or null when not heard); ground_s (time heard on the ground), ascent
// and descent rate (m/s), duration (s), distances (m), lowest temperature
// (a fix), for telemetry the stations and those that heard it longest, then
// the sounding of the ascent: "tropopause" ({"height_m", "pressure_hpa",
// "temperature_c"} of the lowest), "freezing_level_m" (the lowest 0 °C
// crossing), "lcl" ({"height_m", "pressure_hpa"}), "cape_j_kg", "cin_j_kg",
// "precipitable_water_mm", "pressure_derived" (true, false) and
// "sounding_left_out" (fixes of the ascent with a value left out); with
// the analysis's station, that station's view (flight/write/station_report.h).  Times ISO
// 8601 UTC, numbers locale-free and rounded as in every report
// (flight/flight_facts.h); an unknown number, level or answer is null.
// With the analysis's estimates and a predicted landing in its events, the landing also has
// radius_m (the search radius), ground ("given", "dem" or "sea level") and
// from (time and alt of the last fix, where the fall starts).
QByteArray reportJson(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
