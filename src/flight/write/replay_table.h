#pragma once
// The landing replay (flight/landing/landing_replay.h) as text, for
// --landing-replay.

#include "flight/landing/landing_replay.h"

#include <QStringList>

#include <vector>

namespace tarnwick::flight {

// The table of one flight's cuts: distances in km, the error as a part of
// the drift, the time error in minutes, in the user's number format.
QStringList replayTable(const std::vector<ReplayCut>& cuts, CutsFrom from = CutsFrom::End);

// The score of the cuts of `flights` flights in words: one line of the figures the estimate is
// judged by (the median and 90th percentile of error / drift over the cuts
// that drifted 1 km or more, the 90th percentile of the error of those that
// drifted less, the median error over dead reckoning's median error on the
// same cuts, how often the radius held the end), then the medians of the
// estimate's and dead reckoning's errors as parts of the drift, of the short
// cuts' errors in metres, and of the radius as a part of the drift.
QStringList replaySummary(const ReplayScore& score, int flights);

}  // namespace tarnwick::flight
