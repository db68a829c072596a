#pragma once
// How good the landing estimate is, measured on flights whose end is known:
// each flight heard descending is cut at replayCutsKm above where it was last
// heard (its end: the landing's place when it was heard lying, else its last
// fix), and the landing estimated from each cut with the end's height as the
// ground, whatever that height is.  That ground only stops the fall: the
// end is mostly in the air, a few hundred metres or kilometres up, so the
// wind below the lowest height measured weakens towards sea level
// (flight/landing/wind_layers.h), as for an estimate given no ground.
// Beside the estimate's distance from the real end stand two plain answers:
// the drift (the distance from the cut to the end, the error of "it is at
// the last fix") and dead reckoning (the velocity of the last minute before
// the cut carried down at the last minute's rate); and the estimate's time
// error and whether its search radius held the end.
//
// The first minutes after the burst are measured apart (CutsFrom::Burst,
// TARNWICK_REPLAY_FROM_BURST set for --landing-replay; scripts/bench's
// replay part runs both): cuts burstCutsKm below the burst, where the
// descent heard is short and the fall below it all to come.

#include "flight/flight_events.h"

#include <cstddef>

#include <vector>

namespace tarnwick::flight {

constexpr double replayCutsKm[] = {1, 2, 3, 5, 10, 15};
constexpr double burstCutsKm[] = {1, 2, 3, 5, 8};

// Where the cuts are measured from: above the end, or below the burst.
enum class CutsFrom { End, Burst };

struct ReplayCut {
    double heightKm = 0.0;               // above the end (or below the burst)
    double driftM = unknown;             // cut to end
    double estimateErrorM = unknown;     // estimated landing to end; unknown: no estimate
    double deadReckoningErrorM = unknown;
    double radiusM = unknown;            // the estimate's search radius
    double timeErrorS = unknown;         // estimated landing time minus the end's
    bool held() const { return isKnown(estimateErrorM) && estimateErrorM <= radiusM; }
};

// The cuts of `flight` that its descent reaches: above the end, of the fall
// heard (events.fallFrom; none without one); below the burst, none without a
// burst.
std::vector<ReplayCut> replayLanding(const Flight& flight, const FlightEvents& events, CutsFrom from = CutsFrom::End);

// How the estimate did over the cuts of many flights: the figures it is
// judged by (replaySummary in flight/write/replay_table.h words them).
// Shares are parts of the drift; unknown where no cut gives one.
struct ReplayScore {
    std::size_t cuts = 0;
    std::size_t estimated = 0;     // cuts with an estimate
    std::size_t unestimated = 0;
    std::size_t withinRadius = 0;  // estimated cuts whose radius held the end
    std::size_t longCuts = 0;      // estimated cuts that drifted 1 km or more
    std::size_t shortCuts = 0;     // estimated cuts that drifted less
    double longShareMedian = unknown;       // error / drift over the long cuts: median
    double longShareP90 = unknown;          // and 90th percentile
    double shortMissP90M = unknown;         // the short cuts' error, 90th percentile
    double toReckoning = unknown;           // median error over dead reckoning's median error, on the same cuts
    double heldShare = unknown;             // withinRadius / estimated
    double reckoningShareMedian = unknown;  // dead reckoning's error / drift over the long cuts, median
    double shortErrorMedianM = unknown;     // the short cuts' error, median
    double radiusShareMedian = unknown;     // radius / drift, median
};

ReplayScore replayScore(const std::vector<ReplayCut>& cuts);

}  // namespace tarnwick::flight
