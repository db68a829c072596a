#pragma once
// The estimates of a flight's ends (flight/landing/flight_ends.h) in words.

#include "flight/flight_facts.h"
#include "flight/landing/flight_ends.h"

#include <QString>

namespace tarnwick::flight {

// What the estimates add to the flight facts' rows, in the facts' own units
// and number format: the early ascent rate used for the launch; the search
// radius, the last fix, the time of fall and the ground of the landing; or
// why no landing is predicted.
EstimateNotes estimateNotes(const FlightEnds& ends);

// Why no landing was predicted, for people ("no descent heard (still rising
// when last heard)"); empty for NoLanding::none.
QString noLandingText(NoLanding why);

// Why no launch was estimated ("not rising when first heard"); empty for
// NoLaunch::none.
QString noLaunchText(NoLaunch why);

// The ground of `estimate` in words: "given", "terrain model", "sea level
// (SRTM tile N52E008.hgt would cover it)", or sea level because the terrain
// model failed (`groundFailure`, its reason).
QString groundText(const LandingEstimate& estimate, const QString& groundFailure);

}  // namespace tarnwick::flight
