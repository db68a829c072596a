#include "flight/landing/landing_replay.h"

#include "flight/landing/ground.h"
#include "flight/landing/landing_estimate.h"
#include "flight/landing/local_offset.h"
#include "text/locale_number.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

constexpr std::int64_t deadReckoningSpanMs = 60'000;
constexpr double longDriftM = 1000.0;

// The last minute's velocity before fix `cut` (descent fixes from `burst`)
// carried down to `end`'s height; its distance from `end`.
double deadReckoningErrorM(const std::vector<Fix>& fixes, int burst, int cut, const Fix& end)
{
    const Fix& c = fixes[std::size_t(cut)];
    int from = cut;
    while (from > burst && c.timeMs - fixes[std::size_t(from - 1)].timeMs <= deadReckoningSpanMs)
        --from;
    const Fix& f = fixes[std::size_t(from)];
    const double seconds = double(c.timeMs - f.timeMs) / 1000.0;
    if (from == cut || seconds <= 0 || !isKnown(f.altitudeM))
        return unknown;
    const double sinkMps = (f.altitudeM - c.altitudeM) / seconds;
    if (sinkMps <= 0)
        return unknown;
    const double fallS = (c.altitudeM - end.altitudeM) / sinkMps;
    const OffsetM moved = offsetM(f.lat, f.lon, c.lat, c.lon);
    double lat = c.lat, lon = c.lon;
    moveBy(lat, lon, {moved.eastM / seconds * fallS, moved.northM / seconds * fallS});
    return geodesicDistanceM(lat, lon, end.lat, end.lon);
}

// The flight as heard up to fix `cut`: its fixes to that one, with the
// stations that heard them (the fixes point into heardBy and receivedMs, so
// those lists go with them whole).
Flight flightUpTo(const Flight& flight, int cut)
{
    Flight shorter;
    shorter.source = flight.source;
    shorter.serial = flight.serial;
    shorter.type = flight.type;
    shorter.stations = flight.stations;
    shorter.heardBy = flight.heardBy;
    shorter.receivedMs = flight.receivedMs;
    shorter.fixes.assign(flight.fixes.begin(), flight.fixes.begin() + cut + 1);
    return shorter;
}

double median(std::vector<double> values) { return replayQuantile(std::move(values), 0.5); }

QString km(double metres)
{
    return isKnown(metres) ? localeNumberText(metres / 1000.0, 2) + QStringLiteral(" km") : QStringLiteral("-");
}

QString count(std::size_t n) { return localeNumberText(static_cast<long long>(n)); }

QString share(double value, int decimals = 2)
{
    return isKnown(value) ? localeNumberText(value, decimals) : QStringLiteral("-");
}

QString percent(double part)
{
    return isKnown(part) ? localeNumberText(100.0 * part, 1) + QStringLiteral(" %") : QStringLiteral("-");
}

}  // namespace

std::vector<ReplayCut> replayLanding(const Flight& flight, const FlightEvents& events)
{
    std::vector<ReplayCut> cuts;
    if (events.burst < 0 || events.last <= events.burst)
        return cuts;
    const std::vector<Fix>& fixes = flight.fixes;
    // The end: where it was heard landing, or else last heard.
    // The end: where it was heard lying (the landing's place), or else the
    // last fix; the cuts lie before the fix where it stopped falling.
    const bool landed = events.landing && events.landing->heard && events.landing->fix >= 0;
    const int endFix = landed ? events.landing->fix : events.last;
    Fix end = fixes[std::size_t(endFix)];
    if (landed) {
        end.lat = events.landing->lat;
        end.lon = events.landing->lon;
        end.altitudeM = events.landing->altM;
    }
    if (endFix <= events.burst)
        return cuts;
    int lastCut = -1;
    for (const double heightKm : replayCutsKm) {
        // The last descent fix at or above the cut's height.
        const double cutM = end.altitudeM + heightKm * 1000.0;
        int cut = -1;
        for (int i = events.burst; i < endFix; ++i)
            if (isKnown(fixes[std::size_t(i)].altitudeM) && fixes[std::size_t(i)].altitudeM >= cutM)
                cut = i;
        // None, or the fix of a lower cut (a gap in reception spans both):
        // nothing new to try.
        if (cut < 0 || cut == lastCut)
            continue;
        lastCut = cut;
        ReplayCut row;
        row.heightKm = heightKm;
        const Fix& c = fixes[std::size_t(cut)];
        row.driftM = geodesicDistanceM(c.lat, c.lon, end.lat, end.lon);
        const Flight shorter = flightUpTo(flight, cut);
        const Ground ground(GroundOptions{end.altitudeM, {}});
        const LandingEstimate e = estimateLanding(shorter, findEvents(shorter), ground);
        if (e.made) {
            row.estimateErrorM = geodesicDistanceM(e.landing().lat, e.landing().lon, end.lat, end.lon);
            row.radiusM = e.radiusM;
            row.timeErrorS = double(e.landing().timeMs - end.timeMs) / 1000.0;
        }
        row.deadReckoningErrorM = deadReckoningErrorM(fixes, events.burst, cut, end);
        cuts.push_back(row);
    }
    return cuts;
}

double replayQuantile(std::vector<double> values, double q)
{
    if (values.empty())
        return unknown;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

QStringList replayTable(const std::vector<ReplayCut>& cuts)
{
    QStringList lines;
    lines << QStringLiteral("cut above end  drift     estimate  error/drift  dead reckoning  time error  radius    held");
    for (const ReplayCut& c : cuts) {
        const bool made = isKnown(c.estimateErrorM);
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(localeNumberText(c.heightKm, 0) + QStringLiteral(" km"), -13)
                     .arg(km(c.driftM), -9)
                     .arg(km(c.estimateErrorM), -9)
                     .arg(share(made && c.driftM > 0 ? c.estimateErrorM / c.driftM : unknown), -12)
                     .arg(km(c.deadReckoningErrorM), -15)
                     .arg(isKnown(c.timeErrorS) ? localeNumberText(c.timeErrorS / 60.0, 1) + QStringLiteral(" min")
                                                : QStringLiteral("-"),
                          -11)
                     .arg(km(c.radiusM), -9)
                     .arg(made ? (c.held() ? QStringLiteral("yes") : QStringLiteral("no")) : QStringLiteral("-"));
    }
    if (cuts.empty())
        lines << QStringLiteral("no cut: no descent heard");
    return lines;
}

QStringList replaySummary(const std::vector<ReplayCut>& cuts, int flights)
{
    std::vector<double> estimateShare, reckoningShare, shortErrorsM, radiusShare, errorsM, reckoningErrorsM;
    std::size_t unestimated = 0, withinRadius = 0;
    for (const ReplayCut& c : cuts) {
        if (!isKnown(c.estimateErrorM)) {
            ++unestimated;
            continue;
        }
        withinRadius += c.held();
        if (c.driftM > 0)
            radiusShare.push_back(c.radiusM / c.driftM);
        if (isKnown(c.deadReckoningErrorM)) {
            errorsM.push_back(c.estimateErrorM);
            reckoningErrorsM.push_back(c.deadReckoningErrorM);
        }
        if (c.driftM >= longDriftM) {
            estimateShare.push_back(c.estimateErrorM / c.driftM);
            if (isKnown(c.deadReckoningErrorM))
                reckoningShare.push_back(c.deadReckoningErrorM / c.driftM);
        } else {
            shortErrorsM.push_back(c.estimateErrorM);
        }
    }
    const std::size_t estimated = cuts.size() - unestimated;
    const double toReckoning = median(errorsM) / median(reckoningErrorsM);
    QStringList lines;
    lines << QStringLiteral("%1 cuts of %2 flights: error/drift median %3, 90th percentile %4 (%5 cuts drifting 1 km or more); "
                            "90th percentile miss %6 (%7 cuts drifting less); median error %8 of dead reckoning's; "
                            "radius held the end in %9")
                 .arg(count(cuts.size()), localeNumberText(static_cast<long long>(flights)),
                      share(median(estimateShare)), share(replayQuantile(estimateShare, 0.9)), count(estimateShare.size()),
                      km(replayQuantile(shortErrorsM, 0.9)), count(shortErrorsM.size()), share(toReckoning),
                      estimated ? percent(double(withinRadius) / double(estimated)) : QStringLiteral("-"));
    lines << QStringLiteral("%1 cuts drifted 1 km or more: median error of the estimate %2 of the drift, "
                            "of dead reckoning %3")
                 .arg(count(estimateShare.size()), percent(median(estimateShare)), percent(median(reckoningShare)));
    lines << QStringLiteral("%1 cuts drifted less than 1 km: median error of the estimate %2")
                 .arg(count(shortErrorsM.size()),
                      isKnown(median(shortErrorsM)) ? localeNumberText(median(shortErrorsM), 0) + QStringLiteral(" m")
                                                    : QStringLiteral("-"));
    if (estimated > 0)
        lines << QStringLiteral("the end lay within the search radius in %1 of %2 cuts; median radius %3 of the drift")
                     .arg(count(withinRadius), count(estimated), percent(median(radiusShare)));
    if (unestimated > 0)
        lines << QStringLiteral("%1 cuts without an estimate").arg(count(unestimated));
    return lines;
}

}  // namespace tarnwick::flight
