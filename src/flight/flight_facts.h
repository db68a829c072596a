#pragma once
// The facts of a flight as every report gives them: built once here, written
// by the text report, the JSON report and the flight page, so that one fact
// is one number in each.  Each quantity has one rounding rule (its unit and
// decimals, text/quantity_text.h); the texts for people are in the user's
// number format, except coordinates, which are locale-free with N/S/E/W.

#include "flight/flight.h"
#include "flight/flight_events.h"

#include "text/quantity_text.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tarnwick::flight {

// The quantities and their rounding rules (text/quantity_text.h): one
// table for every output.
using tarnwick::Quantity;
using tarnwick::factText;
using tarnwick::positionText;
using tarnwick::roundedFact;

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
