#pragma once
// The line printed after each estimate: for people (liveTextLine) or, with
// --json-lines, one JSON object for programs (liveJsonLine).  Numbers are
// locale-free and rounded as every report rounds them (flight/flight_facts.h),
// so that the last line of a flight followed to its end says what --report
// says of the finished file.

#include "live/live_estimate.h"

#include <QByteArray>

#include <optional>

namespace tarnwick::live {

// "S1234567 2023-05-01T11:33:19Z 10383 m -11.9 m/s; landing 2023-05-01T11:53:10Z
//  53.54605 13.03639 485 m ±1320 m; hunter 12.41 km at 45°" (one line, with
// its line feed); "landed" for a landing heard, or why none is predicted.
QByteArray liveTextLine(const flight::Flight& flight, const LiveEstimate& estimate,
                        const std::optional<HunterPlace>& hunter);

// {"serial","type","time","lat","lon","alt","vel_v","fixes","landing":
//  {"time","lat","lon","alt","heard","radius_m","ground"} or null,
//  "no_landing" (why, when null), "hunter": {"lat","lon","distance_m",
//  "bearing_deg"} (the last two null without a landing) or null} and a line
//  feed.
QByteArray liveJsonLine(const flight::Flight& flight, const LiveEstimate& estimate,
                        const std::optional<HunterPlace>& hunter);

}  // namespace tarnwick::live
