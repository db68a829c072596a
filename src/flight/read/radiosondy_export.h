#pragma once
// The flight export of radiosondy.info, the hunters' site: one row per report
// a station passed on, separated by ';', newest row first, under the header
//     STATION;SONDE;DateTime;Latitude;Longitude;Course;Speed;Altitude;Description
// The free-text Description holds what else the sonde sent, as "key=value"
// words in any order, any of them missing ("Clb=-8.1m/s t=8.8C h=42.8%
// p=983.3hPa 402.700 MHz Type=RS41-SGP ...", with the receiver's own words
// between them).
//
// The reports of one time, from the stations that heard that frame, become
// one fix with those stations (Flight::stations, numbered by callsign as
// for JSON telemetry); the export says when a report was made, not when each
// station received it, so no receipt times.  The fixes are put in time order.
//
// Times: "YYYY-MM-DD hh:mm:ss" without a zone, read as UTC.  The site takes
// the sondes in as APRS objects, whose times are UTC (APRS Protocol Reference
// 1.0.1, ch. 6), and the exports at hand bear it out: their flights were
// first heard rising at 1-1.5 km at 04:48-04:50, 16:49 and 22:47-22:48 on
// the file's clock, launched a few minutes before.  As UTC those are the
// launches of 04:45, 16:45 and 22:45 that serve the synoptic hours 06, 18
// and 00 UTC; as local summer time (UTC+2, the dates are in summer) they
// would be launches at 02:45, 14:45 and 20:45 UTC, which serve none.
//
// Heights: whole metres, as the stations' decoders pass on the sonde's GPS
// height.  auto_rx, the decoder most of its rows name, sends its height above
// the WGS84 ellipsoid, so these are probably ellipsoid heights, taken as they
// are.

#include "flight/flight.h"

#include <string_view>

namespace tarnwick::flight {

struct LogLayout;

// The flight of the export `text` (layout: its row in flight/read/log_layouts.h,
// which names the columns the header must hold).  Throws FlightReadError when
// the first line does not name the time, latitude and longitude columns.
// With `sonde`, the rows of the sonde of that serial only (readLog).
Flight readRadiosondyExport(std::string_view text, const LogLayout& layout, const QString& sonde = QString());

// The number after `key` + "=" in the free text `description` ("Clb" in
// "Clb=-8.1m/s t=8.8C": -8.1), its unit left off; NaN when the text has no
// such word or no number there.
double descriptionNumber(std::string_view description, std::string_view key);

// The word after `key` + "=" ("RS41-SGP" for "Type"); empty when none.
std::string_view descriptionWord(std::string_view description, std::string_view key);

}  // namespace tarnwick::flight
