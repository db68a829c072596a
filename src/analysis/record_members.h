#pragma once
// Reading the members of a telemetry record that the flight summary uses.

#include "text/json_value.h"

#include <QString>

namespace tarnwick {

// The altitude in an `alt` value: a number, or a string in decimal notation
// with the point (blanks around it, sign and exponent allowed), read without
// regard to the locale.  Throws DataModelError for anything else.
double readAltitude(const JsonValue& alt);

// The temperature in a `temp` value: a number.  Throws DataModelError otherwise.
double readTemperature(const JsonValue& temp);

// The `uploader_callsign` of `record`, which must be present and a string.
// Throws DataModelError otherwise.
const QString& stationCallsign(const JsonValue& record);

}  // namespace tarnwick
