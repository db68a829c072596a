#pragma once
// How good the landing estimate is, measured on flights whose end is known:
// each flight heard descending is cut at replayCutsKm above where it was last
// heard (its end: the landing's place when it was heard lying, else its last
// fix), and the landing estimated from each cut with the end's height as the
// ground, whatever that height is.  Beside the estimate's distance from the
// real end stand two plain answers: the drift (the distance from the cut to
// the end, the error of "it is at the last fix") and dead reckoning (the
// velocity of the last minute before the cut carried down at the last
// minute's rate); and the estimate's time error and whether its search radius
// held the end.

#include "flight/flight_events.h"

#include <QStringList>

#include <vector>

namespace tarnwick::flight {

constexpr double replayCutsKm[] = {1, 2, 3, 5, 10, 15};

struct ReplayCut {
    double heightKm = 0.0;               // above the end
    double driftM = unknown;             // cut to end
    double estimateErrorM = unknown;     // estimated landing to end; unknown: no estimate
    double deadReckoningErrorM = unknown;
    double radiusM = unknown;            // the estimate's search radius
    double timeErrorS = unknown;         // estimated landing time minus the end's
    bool held() const { return isKnown(estimateErrorM) && estimateErrorM <= radiusM; }
};

// The cuts of `flight` that its descent reaches (none without a burst).
std::vector<ReplayCut> replayLanding(const Flight& flight, const FlightEvents& events);

// The table of one flight's cuts: distances in km, the error as a part of
// the drift, the time error in minutes, in the user's number format.
QStringList replayTable(const std::vector<ReplayCut>& cuts);

// Over the cuts of `flights` flights: one line of the figures the estimate is
// judged by (the median and 90th percentile of error / drift over the cuts
// that drifted 1 km or more, the 90th percentile of the error of those that
// drifted less, the median error over dead reckoning's median error on the
// same cuts, how often the radius held the end), then the medians of the
// estimate's and dead reckoning's errors as parts of the drift, of the short
// cuts' errors in metres, and of the radius as a part of the drift.
QStringList replaySummary(const std::vector<ReplayCut>& cuts, int flights);

}  // namespace tarnwick::flight
