#pragma once
// The season table: one CSV line a flight, for spreadsheets and scripts;
// fields quoted as RFC 4180 has it, lines ended by a line feed as Unix tools
// expect.  Numbers locale-free with the point, rounded by the rule every
// report has for their quantity (flight/flight_facts.h: coordinates to 5
// decimals, heights to the metre, rates and temperatures to 0.1, distances
// to 10 m); elevation angles to 0.01°; times ISO 8601 UTC to the second;
// what a flight does not tell is an empty field.

#include "flight/write/flight_row.h"

#include <QByteArray>

namespace tarnwick::flight {

// The header line, with the station's columns when `station`.
QByteArray tableHeader(bool station);

// The line of `row` read from `file`.  A text field that starts with "=",
// "+", "-", "@", a tab or a carriage return, which a spreadsheet would take
// for a formula, gets a "'" in front; numbers are written as numbers.
QByteArray tableLine(const QString& file, const FlightRow& row, bool station);

}  // namespace tarnwick::flight
