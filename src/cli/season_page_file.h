#pragma once
// The season page of a run (--season-page), written once every file is done.

#include "cli/command_line.h"
#include "flight/page/season_page.h"
#include "flight/write/flight_row.h"

#include <QString>

#include <vector>

namespace tarnwick::cli {

struct SeasonEntry {
    QString file;  // as the run names it
    QString page;  // the flight page this run wrote for it, or empty
    flight::FlightRow row;
};

using UnreadFile = flight::UnreadFile;

// Writes the page of `entries` to options.seasonPage, each flight linked to
// the page this run wrote for it, and names the files in `unread` that the
// run could not read.  Returns the failure in words (with the system's
// reason), empty when written.  The run has made sure before that the page
// is none of its other files (cli/run.cpp).
QString writeSeasonPage(const Options& options, const std::vector<SeasonEntry>& entries,
                        const std::vector<UnreadFile>& unread);

}  // namespace tarnwick::cli
