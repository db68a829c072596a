#pragma once
// The season page's maps: its flights grouped by launch site, one map a
// site of where they came down at true scale around the site's mean launch
// place, each landing labelled and each predicted one with its search
// circle.

#include "flight/page/season_page.h"

#include <QString>

#include <vector>

namespace tarnwick::flight {

// Flights launched within this distance of one another share a site.
constexpr double siteLinkKm = 50;

// The launch site of each place, numbered 0, 1, … in the order of their
// first place; -1 for a place not known.  Single linkage: two places
// within `linkKm` of each other (on the WGS84 ellipsoid) share a site, and
// so does a chain of such places, whatever the order they come in.
std::vector<int> launchSites(const std::vector<RowPlace>& places, double linkKm = siteLinkKm);

// One section body per site: a heading, and the map or a note when no
// flight of the site was heard coming down; one note in their place when no
// flight of all was.  `flights` in the page's order.
QString landingMaps(const std::vector<SeasonFlight>& flights);

// The style rules of the maps' search circles and labels.
extern const char seasonMapStyle[];

}  // namespace tarnwick::flight
