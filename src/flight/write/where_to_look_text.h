#pragma once
// Where to look first (flight/landing/landing_place.h) in the words and
// links every output puts at its top (the page's box, the text report's first
// lines, the KML placemark's description, the GPX waypoint's <desc>).  The
// map links are built from the coordinates; nothing is fetched.

#include "flight/flight.h"
#include "flight/flight_facts.h"
#include "flight/landing/landing_place.h"

#include <QString>

#include <vector>

namespace tarnwick::flight {

// How the numbers of the texts below are written: in the user's number
// format (reports, the page), or plain, with a point and no grouping (KML and
// GPX files, which other machines read).
enum class NumberStyle { Locale, Plain };

// "Predicted landing" or "Heard landing" (apart from the facts' own
// "Landing (heard)" row).
QString whereToLookTitle(const WhereToLook& w);
// "53.54605, 13.03639": signed decimal degrees, 5 decimals, locale-free, to copy.
QString copyableCoordinates(double lat, double lon);
// "search within 2.3 km" ("search within 400 m" under a kilometre), in the
// user's number format.
QString searchRadiusText(double radiusM, NumberStyle style = NumberStyle::Locale);
// "485 m above sea level" ("above the WGS84 ellipsoid" when not converted).
QString heightAboveText(double heightM, HeightDatum datum, NumberStyle style = NumberStyle::Locale);
// "3.81 km, bearing 52° (NE)": the distance in the user's number format and
// the bearing in whole degrees with its point of the compass (no bearing
// under 5 m).
QString distanceBearingText(double distanceM, double bearingDeg, NumberStyle style = NumberStyle::Locale);

// The map links of a place: geo: URI (a phone's map app), OpenStreetMap and
// Google Maps, coordinates locale-free to 6 decimals.
QString geoUri(double lat, double lon);
QString openStreetMapUrl(double lat, double lon);
QString googleMapsUrl(double lat, double lon);

// The facts above as labelled rows, the first what and when: for the text
// report's first lines and the descriptions of KML and GPX.
std::vector<FactRow> whereToLookRows(const WhereToLook& w, NumberStyle style = NumberStyle::Locale);

}  // namespace tarnwick::flight
