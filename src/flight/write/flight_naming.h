#pragma once
// What the writers of GPX 1.1, KML and the reports share.

#include "flight/flight.h"

#include <QByteArray>
#include <QString>

namespace tarnwick::flight {

// The name of a flight: its sonde type and serial ("RS41-SGP S1234567"),
// whichever of them is known, or "Radiosonde" when neither is.
QString flightName(const Flight& flight);

// The decimals of every number written: text/quantity_text.h.

// True for a fix that becomes a point of a 3D track: one with an altitude.
inline bool isTrackPoint(const Fix& fix) { return isKnown(fix.altitudeM); }

// The number of track points of `flight`.
int trackPointCount(const Flight& flight);

// Appends `text` in UTF-8, escaped for XML element text and attribute values.
// Throws ConversionError (text/conversion_error.h) for a character XML forbids.
void appendXmlText(QByteArray& out, const QString& text);

}  // namespace tarnwick::flight

#include "flight/flight_events.h"

#include <cstring>
#include <functional>

namespace tarnwick::flight {

// The name of an event as the GPX waypoint and the KML placemark give it.
struct EventName {
    const char* label;      // "First fix", "Launch (heard)", "Burst", "Last fix", "Landing (heard)";
                            // "(estimated)" and "(predicted)" for events not heard
    const char* style;      // KML style id
    const char* gpxSymbol;  // GPX <sym>
    const char* kmlIcon;    // KML paddle icon
};

// Calls `visit` for the first fix, the launch (when there is one), the
// burst, the last fix and the landing (when there is one), in that order, each as a fix with
// the event's time and place.
void forEachWaypoint(const Flight& flight, const FlightEvents& events,
                     const std::function<void(const Fix&, const EventName&)>& visit);

// True for the landing, heard or predicted.
inline bool isLanding(const EventName& name) { return std::strcmp(name.style, "landing") == 0; }

}  // namespace tarnwick::flight
