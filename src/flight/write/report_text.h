#pragma once
// The flight report for people: the flight's facts (flight/flight_facts.h)
// and its sounding's, one a line.

#include "flight/flight_analysis.h"

#include <QStringList>

#include <optional>

namespace tarnwick::flight {

// The lines of the report: the flight's name, input type and counts, then
// where to look (the landing heard or predicted: flight/landing/
// where_to_look_text.h) when there is one, then one line a fact (the flight's, then its sounding's:
// flight/write/sounding_facts.h), "Label:" padded to one column.  Numbers in the C
// library's current numeric locale, coordinates locale-free, times ISO 8601 UTC.
// With the analysis's estimates, the estimated launch and the predicted landing in full
// (flight/flight_facts.h).  With its station, and for telemetry, the stations'
// view follows (flight/write/station_report.h).
QStringList reportLines(const Flight& flight, const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
