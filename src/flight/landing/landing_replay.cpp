#include "flight/landing/landing_replay.h"

#include "flight/landing/ground.h"
#include "flight/landing/landing_estimate.h"
#include "flight/landing/fix_pairs.h"
#include "flight/landing/local_offset.h"
#include "flight/landing/wind_layers.h"
#include "flight/quantile.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <iterator>

namespace tarnwick::flight {

namespace {

constexpr std::int64_t deadReckoningSpanMs = 60'000;
constexpr double longDriftM = 1000.0;

// The last minute's velocity before fix `cut` (descent fixes from
// `fallFrom`, where the fall heard starts) carried down to `end`'s height;
// its distance from `end`.
double deadReckoningErrorM(const std::vector<Fix>& fixes, int fallFrom, int cut, const Fix& end)
{
    const Fix& c = fixes[std::size_t(cut)];
    int from = cut;
    while (from > fallFrom && c.timeMs - fixes[std::size_t(from - 1)].timeMs <= deadReckoningSpanMs)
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

// The flight as heard up to fix `cut`: the whole flight but the fixes after
// that one (the fixes point into heardBy and receivedMs, so those lists go
// with them whole, and so does every other member, the heights' datum among
// them, whatever a Flight comes to hold).
Flight flightUpTo(const Flight& flight, int cut)
{
    Flight shorter = flight;
    shorter.fixes.resize(static_cast<std::size_t>(cut) + 1);
    return shorter;
}



// The wind study (TARNWICK_WIND_STUDY set; bench/wind_study.py reads it):
// for a cut, each candidate wind below the cut against the winds the descent
// after the cut met, per pair of fixes: the vector error and the seconds it
// lasted, and the displacement error the candidate alone would make over the
// real fall (the true fall time, so the wind's part of the miss).  Lines on
// stderr: "W flight cut candidate depthKm aglKm errorMps seconds" and
// "C flight cut candidate driftM windMissM timeErrorS estimateErrorM radiusM
// floorM" (floorM: the radius's floor, landing_estimate.h).
void windStudy(const Flight& flight, int fallFrom, int cut, const Fix& end, int endFix, double heightKm,
               double driftM, double timeErrorS, double estimateErrorM, double radiusM, double floorM)
{
    const std::vector<Fix>& fixes = flight.fixes;
    const Fix& c = fixes[std::size_t(cut)];
    const FlightWinds winds = measureWinds(std::vector<Fix>(fixes.begin(), fixes.begin() + cut + 1), fallFrom, cut);
    const WindProfile today(winds, WindChoice::Blended, c.altitudeM);
    const WindProfile ascentOnly(winds, WindChoice::AscentOnly, c.altitudeM);
    OffsetM persisted;
    const bool heard = layerWindMps(winds.descent, c.altitudeM, persisted);
    OffsetM probe;
    const bool ascentHeard = layerWindMps(winds.ascent, c.altitudeM, probe);
    // The change at the cut (as the profile finds it) and the complex ratio
    // of descent to ascent over the layers both crossed above the cut.
    const OffsetM change = [&] {
        OffsetM a = today.at(c.altitudeM), b = ascentOnly.at(c.altitudeM);
        return OffsetM{a.eastM - b.eastM, a.northM - b.northM};
    }();
    std::complex<double> num, den;
    for (std::size_t k = 0; k < winds.ascent.layers.size(); ++k) {
        const WindLayer& up = winds.ascent.layers[k];
        const WindLayer& down = winds.descent.layers[k];
        const double aboveM = winds.ascent.baseM + (double(k) + 0.5) * layerThicknessM - c.altitudeM;
        if (up.weight <= 0 || down.weight <= 0 || aboveM < -layerThicknessM / 2)
            continue;
        const double w = std::exp(-aboveM / 2000.0);
        const std::complex<double> u(up.eastMps, up.northMps), d(down.eastMps, down.northMps);
        num += w * d * std::conj(u);
        den += w * std::norm(u);
    }
    std::complex<double> ratio = std::abs(den) > 0 ? num / den : std::complex<double>(1, 0);
    if (std::abs(ratio) > 3 || std::abs(ratio) < 0.33)
        ratio = ratio / std::abs(ratio) * std::clamp(std::abs(ratio), 0.33, 3.0);
    const char* names[] = {"ascent", "whole", "fade1", "fade2", "fade4", "persist", "blend2", "blend4", "ratio", "ratiofade2", "agescaled",
                           "kept"};
    // When the ascent passed a height (its last fix at or below it): the
    // change since grows with the time since then, so below the cut it is
    // scaled by that time over the time since the ascent passed the cut.
    const auto ascentAgeS = [&](double altitudeM) {
        std::int64_t at = fixes.front().timeMs;
        for (int i = 0; i < fallFrom && i <= cut; ++i)
            if (isKnown(fixes[std::size_t(i)].altitudeM) && fixes[std::size_t(i)].altitudeM <= altitudeM)
                at = fixes[std::size_t(i)].timeMs;
        return double(c.timeMs - at) / 1000.0;
    };
    const double cutAgeS = ascentAgeS(c.altitudeM);
    constexpr int n = int(sizeof(names) / sizeof(names[0]));
    const auto predict = [&](int which, double altitudeM) -> OffsetM {
        const double depthM = std::max(0.0, c.altitudeM - altitudeM);
        const OffsetM t = today.at(altitudeM);
        const OffsetM a = ascentOnly.at(altitudeM);
        const OffsetM p = heard ? persisted : t;
        const auto mix = [](OffsetM x, OffsetM y, double w) {
            return OffsetM{w * x.eastM + (1 - w) * y.eastM, w * x.northM + (1 - w) * y.northM};
        };
        const auto fade = [&](double km) {
            if (!ascentHeard)
                return t;
            const double w = std::exp(-depthM / (km * 1000.0));
            return OffsetM{a.eastM + w * change.eastM, a.northM + w * change.northM};
        };
        const auto rotated = [&](double km) {
            if (!ascentHeard)
                return t;
            const std::complex<double> r = km > 0 ? 1.0 + (ratio - 1.0) * std::exp(-depthM / (km * 1000.0)) : ratio;
            const std::complex<double> v = r * std::complex<double>(a.eastM, a.northM);
            return OffsetM{v.real(), v.imag()};
        };
        switch (which) {
        case 0: return a;
        case 1: return ascentHeard ? OffsetM{a.eastM + change.eastM, a.northM + change.northM} : t;  // the change carried whole
        case 2: return fade(1);
        case 3: return fade(2);
        case 4: return fade(4);
        case 5: return p;
        case 6: return mix(p, t, std::exp(-depthM / 2000.0));
        case 7: return mix(p, t, std::exp(-depthM / 4000.0));
        case 8: return rotated(0);
        case 9: return rotated(2);
        case 11:
            // As the estimate has it: the change fading (changeFadeM),
            // weakening below the lowest height measured towards sea level
            // (the replay's surface).
            return windBelowMeasured(t, altitudeM, today.lowestMeasuredM());
        default: {
            if (!ascentHeard || cutAgeS <= 0)
                return t;
            const double scale = std::clamp(ascentAgeS(altitudeM) / cutAgeS, 0.0, 3.0);
            return OffsetM{a.eastM + scale * change.eastM, a.northM + scale * change.northM};
        }
        }
    };
    // The flight: its serial and first fix's time (generated flights share a serial).
    const QByteArray name = (flight.serial + QLatin1Char('@') + QString::number(fixes.front().timeMs) + QLatin1Char('@')
                            + QString::number(fixes.back().lat, 'f', 5)).toUtf8();
    OffsetM miss[n];
    for (const FixPair& pair : fixPairs(fixes, cut, endFix, true)) {
        const Fix& a = fixes[std::size_t(pair.from)];
        const Fix& b = fixes[std::size_t(pair.to)];
        const double seconds = double(b.timeMs - a.timeMs) / 1000.0;
        const OffsetM moved = offsetM(a.lat, a.lon, b.lat, b.lon);
        const OffsetM truth{moved.eastM / seconds, moved.northM / seconds};
        if (std::hypot(truth.eastM, truth.northM) > 150.0)
            continue;
        const double mid = (a.altitudeM + b.altitudeM) / 2;
        for (int i = 0; i < n; ++i) {
            const OffsetM w = predict(i, mid);
            const OffsetM e{w.eastM - truth.eastM, w.northM - truth.northM};
            miss[i].eastM += e.eastM * seconds;
            miss[i].northM += e.northM * seconds;
            std::fprintf(stderr, "W %s %.0f %s %.3f %.3f %.3f %.1f\n", name.constData(), heightKm, names[i],
                         (c.altitudeM - mid) / 1000.0, (mid - end.altitudeM) / 1000.0, std::hypot(e.eastM, e.northM),
                         seconds);
        }
    }
    for (int i = 0; i < n; ++i)
        std::fprintf(stderr, "C %s %.0f %s %.1f %.1f %.1f %.1f %.1f %.1f\n", name.constData(), heightKm, names[i], driftM,
                     std::hypot(miss[i].eastM, miss[i].northM), timeErrorS, estimateErrorM, radiusM, floorM);
}

}  // namespace

std::vector<ReplayCut> replayLanding(const Flight& flight, const FlightEvents& events, CutsFrom from)
{
    std::vector<ReplayCut> cuts;
    // The fall heard: from the burst, or from the top of a fall picked up
    // below it (a flight first heard falling); cuts below the burst need one.
    const bool fromBurst = from == CutsFrom::Burst;
    const int fallFrom = fromBurst ? events.burst : events.fallFrom;
    if (fallFrom < 0 || events.last <= fallFrom)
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
    if (endFix <= fallFrom)
        return cuts;
    int lastCut = -1;
    const std::vector<double> heightsKm = fromBurst ? std::vector<double>(std::begin(burstCutsKm), std::end(burstCutsKm))
                                                    : std::vector<double>(std::begin(replayCutsKm), std::end(replayCutsKm));
    const double topM = fixes[std::size_t(fallFrom)].altitudeM;
    for (const double heightKm : heightsKm) {
        // The last descent fix at or above the cut's height.
        const double cutM = fromBurst ? topM - heightKm * 1000.0 : end.altitudeM + heightKm * 1000.0;
        if (fromBurst && cutM <= end.altitudeM)
            break;
        int cut = -1;
        for (int i = fallFrom; i < endFix; ++i)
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
        const Ground ground(GroundOptions{end.altitudeM, {}, true});
        const LandingEstimate e = estimateLanding(shorter, findEvents(shorter), ground);
        double floorM = unknown;
        if (e.made) {
            floorM = radiusPerDrift * geodesicDistanceM(e.path.front().lat, e.path.front().lon, e.landing().lat, e.landing().lon)
                + radiusPerFallM * (e.path.front().altitudeM - e.landing().altitudeM);
            row.estimateErrorM = geodesicDistanceM(e.landing().lat, e.landing().lon, end.lat, end.lon);
            row.radiusM = e.radiusM;
            row.timeErrorS = double(e.landing().timeMs - end.timeMs) / 1000.0;
        }
        row.deadReckoningErrorM = deadReckoningErrorM(fixes, fallFrom, cut, end);
        if (qEnvironmentVariableIsSet("TARNWICK_WIND_STUDY"))
            windStudy(flight, fallFrom, cut, end, endFix, heightKm, row.driftM, row.timeErrorS, row.estimateErrorM,
                      row.radiusM, floorM);
        cuts.push_back(row);
    }
    return cuts;
}

ReplayScore replayScore(const std::vector<ReplayCut>& cuts)
{
    std::vector<double> estimateShare, reckoningShare, shortErrorsM, radiusShare, errorsM, reckoningErrorsM;
    ReplayScore score;
    score.cuts = cuts.size();
    for (const ReplayCut& c : cuts) {
        if (!isKnown(c.estimateErrorM)) {
            ++score.unestimated;
            continue;
        }
        score.withinRadius += c.held();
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
    score.estimated = cuts.size() - score.unestimated;
    score.longCuts = estimateShare.size();
    score.shortCuts = shortErrorsM.size();
    score.longShareMedian = median(estimateShare);
    score.longShareP90 = quantile(estimateShare, 0.9);
    score.shortMissP90M = quantile(shortErrorsM, 0.9);
    score.toReckoning = median(errorsM) / median(reckoningErrorsM);
    score.heldShare = score.estimated ? double(score.withinRadius) / double(score.estimated) : unknown;
    score.reckoningShareMedian = median(reckoningShare);
    score.shortErrorMedianM = median(shortErrorsM);
    score.radiusShareMedian = median(radiusShare);
    return score;
}

}  // namespace tarnwick::flight
