#pragma once
// The season page: many flights on one self-contained HTML page, like the
// flight page (inline SVG and CSS, no script, nothing fetched): the table
// of the flights sorted by launch time, each linked to its own page where
// there is one; where they came down, a map a launch site (season_map.h);
// histograms of burst height and sea-level descent rate with their
// mean and spread.

#include "flight/write/flight_row.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tarnwick::flight {

struct SeasonFlight {
    QString name;  // what the table shows for it: its file
    QString href;  // a link to its own page (already a URL reference), or empty
    FlightRow row;
};

// A file of the season that could not be read, named on the page.
struct UnreadFile {
    QString name;  // as the run names it
    QString why;   // the failure, as the run reports it
};

// The page, in UTF-8; numbers for the reader follow the C library's numeric
// locale.  With `station`, the table adds the station's greatest range and
// lowest height heard descending.  The files in `unread` are listed under
// the flights, with why each could not be read.
QByteArray seasonPage(std::vector<SeasonFlight> flights, bool station, const std::vector<UnreadFile>& unread = {});

// Where a flight came down, as the season page shows it: its landing (heard
// or predicted) when known, else the last fix of a flight heard falling
// after its burst; `kind` says which ("heard", "predicted", "last fix").
// Not known for a flight last heard rising.
struct CameDown {
    RowPlace place;
    QString kind;
};
CameDown cameDown(const FlightRow& row);

// Launch time of the table's order: the launch when known, else the first fix.
RowPlace launchOrFirst(const FlightRow& row);

// The mean and the standard deviation (n - 1) of `values`; NaN spread for
// fewer than two.
struct Spread {
    double mean;
    double deviation;
};
Spread spreadOf(const std::vector<double>& values);

}  // namespace tarnwick::flight
