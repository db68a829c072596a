// Any input file through the readers and the landing replay, the cuts above
// the end and below the burst.  The first byte chooses the reader (auto_rx,
// rdzTTGOsonde, SD card, JSON, radiosondy.info export); the rest is the
// file.  Checks: the flight holds what flight_checks.h demands; every cut has
// a finite drift, and where an estimate was made a finite error, time error
// and a positive radius; the score counts every cut once.

#include "flight_checks.h"

#include "flight/landing/landing_replay.h"

#include <cmath>

using namespace tarnwick::flight;

namespace {

bool finiteOrUnknown(double v) { return !isKnown(v) || std::isfinite(v); }

void checkCuts(const std::vector<ReplayCut>& cuts)
{
    for (const ReplayCut& c : cuts) {
        FUZZ_CHECK(isKnown(c.driftM) && std::isfinite(c.driftM) && c.driftM >= 0);
        FUZZ_CHECK(c.heightKm > 0 && c.heightKm <= 15);
        FUZZ_CHECK(finiteOrUnknown(c.deadReckoningErrorM) && !(c.deadReckoningErrorM < 0));
        if (isKnown(c.estimateErrorM)) {
            FUZZ_CHECK(std::isfinite(c.estimateErrorM) && c.estimateErrorM >= 0);
            FUZZ_CHECK(std::isfinite(c.radiusM) && c.radiusM > 0);
            FUZZ_CHECK(std::isfinite(c.timeErrorS));
        } else {
            FUZZ_CHECK(!c.held());
        }
    }
    const ReplayScore s = replayScore(cuts);
    FUZZ_CHECK(s.cuts == cuts.size() && s.estimated + s.unestimated == s.cuts);
    FUZZ_CHECK(s.withinRadius <= s.estimated && s.longCuts + s.shortCuts == s.estimated);
    FUZZ_CHECK(!isKnown(s.heldShare) || (s.heldShare >= 0 && s.heldShare <= 1));
    for (double v : {s.longShareMedian, s.longShareP90, s.shortMissP90M, s.toReckoning, s.radiusShareMedian})
        FUZZ_CHECK(finiteOrUnknown(v) && !(v < 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const Source sources[] = {Source::AutoRx, Source::Rdz, Source::RdzSdCard, Source::Json, Source::Radiosondy};
    Flight flight;
    try {
        flight = readFlight(fuzz::bytesOf(data + 1, size - 1), sources[data[0] % 5]);
    } catch (const FlightReadError&) {
        return 0;
    }
    fuzz::checkFlight(flight);
    const FlightEvents events = findEvents(flight);
    checkCuts(replayLanding(flight, events, CutsFrom::End));
    checkCuts(replayLanding(flight, events, CutsFrom::Burst));
    return 0;
}
