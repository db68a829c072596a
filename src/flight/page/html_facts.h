#pragma once
// The facts table at the head of the flight page.

#include "flight/flight.h"
#include "flight/flight_analysis.h"

#include <QString>

namespace tarnwick::flight {

// <table class="facts">: the flight's facts (flight/flight_facts.h), the
// number of fixes and the sounding's facts (flight/write/sounding_facts.h),
// the same texts as the text report; the landing's place a geo: link, which
// opens a phone's map app.  With the estimates, the estimated launch and the
// predicted landing in full.
QString factsTable(const Flight& flight, const FlightAnalysis& analysis);

// <section class="where">: where to look first (flight/landing/
// where_to_look_text.h), the landing heard or predicted: its time, the coordinates
// to copy, the search radius, the height above sea level, the way from the
// last fix and links to geo:, OpenStreetMap and Google Maps.  Empty when
// there is no landing.
QString whereToLookBox(const FlightAnalysis& analysis);

}  // namespace tarnwick::flight
