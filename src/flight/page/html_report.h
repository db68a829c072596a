#pragma once
// The flight page: one self-contained HTML document per flight, with the
// facts of the flight and three charts (altitude over time, the vertical
// profile, the ground track) as inline SVG.  No script, no font, image or
// style fetched from anywhere: the page opens offline, from a USB stick.
// The page is well-formed XML as well as HTML, so that XML tools (and tests)
// can read it.

#include "flight/flight.h"
#include "flight/flight_analysis.h"

#include <QByteArray>

#include <optional>

namespace tarnwick::flight {

// The page of `flight` from its analysis, in UTF-8, and with its estimates
// the estimated launch and the predicted landing.  Numbers for the reader follow
// the C library's numeric locale; SVG coordinates do not.  With a station, a
// section of the station's view: its range and elevation and a chart of
// height against range from it.
QByteArray htmlReport(const Flight& flight, const FlightAnalysis& analysis);

// The start of a page up to its <style> element's end: doctype, character
// set, viewport, `title` (escaped) and the pages' style sheet, with
// `extraStyle`'s rules (no <style> tags) before its end.
QString pageHead(const QString& title, const char* extraStyle = nullptr);

}  // namespace tarnwick::flight
