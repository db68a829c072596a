#include "flight/flight_events.h"

#include "flight/physical_constants.h"
#include "flight/quantile.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tarnwick::flight {

namespace {

// The rules, with their units:
//
// - The first fix is the first one, last the last one (fixes are in time order).
// - A spike is a single fix whose altitude lies beyond both neighbours (the
//   nearest fixes before and after it with an altitude), on the same side, by
//   more than spikeMinM metres and more than spikeSpeedMps metres a second of
//   the time between them: no balloon rises or falls that fast, a bad frame
//   does.  Spikes take no part in burst, rates, launch and landing.
// - Burst is the highest fix that is no spike (the first of equals), when a
//   later fix lies at least burstDropM metres below it and an earlier one
//   more than restHeightM below it; otherwise there is no burst ("no burst
//   heard"): a flight first heard falling burst above its first fix, unheard,
//   and its fall is one picked up below the burst (next rule).
// - Fall heard: from the burst; without one, from the top of a fall picked
//   up below it: the highest fix that is no spike, when a later fix lies
//   fallHeardMinM or more below it and the flight either was heard landing
//   (below) or was falling when last heard (over the descentWindowMs before
//   the last fix, at least minDescentMs of it, faster than stillVerticalMps).
//   A receiver near the landing picks a sonde up on its last few hundred
//   metres, too few for a burst, and that is when its landing is wanted.
//   200 m is ten times the GPS height noise of a sonde, and more than a
//   balloon still rising loses in the air's ups and downs; a floating
//   balloon that sinks is told apart by its speed (landing_estimate.cpp).
// - At rest: a sonde stays put when it moves under stillHorizontalMps and
//   stillVerticalMps for at least stillMinMs.  Measured against the fix at the
//   end of the flight, so that GPS jitter of a few metres does not count: the
//   stretch is the fixes that lie within restRadiusM horizontally and
//   restHeightM vertically of that fix (those speeds over that minute).  Its
//   place is the median of its fixes (where it lay); of its fixes, the one
//   farthest from the end still within restToleranceM of that height marks
//   the moment it stopped (or started) moving, to a few seconds.
// - Landing heard: the final stretch at rest, after the burst (or the top of
//   a fall picked up below it, the stretch fallHeardMinM or more below that
//   top) and within restNearLowestM of the lowest height heard since; but
//   when the sonde moved again after an earlier stretch at rest within
//   restNearLowestM of the lowest height heard so far, and no later fix lies
//   burstDropM below that stretch, that one: it was picked up where it
//   landed and carried off.  The time after it is the time heard on the
//   ground (and in the car).
// - Launch heard: a first stretch at rest (the sonde heard before release,
//   launched at its last fix), or a first fix within launchNearGroundM of the
//   ground, not falling faster than stillVerticalMps and not rising faster
//   than launchMaxRiseMps over its first minute.  The ground is taken as sea
//   level: a receiver picks up a sonde launched from high ground in flight
//   and cannot tell it from one launched there, so such a first fix is never
//   called the launch.
// - Ascent rate: altitude gained from the launch (or the first fix) to the
//   burst (or, without one, the highest fix, when it lies over restHeightM
//   higher) over its time, m/s.
// - Descent rate: altitude change over the descentWindowMs before the
//   landing (or the last fix), from the first fix in that window since the
//   fall heard began to the last, m/s; but only over the fall under the
//   parachute: no fix within tumblingMs of the burst (or of the fall's top
//   when the flight was heard rising to it: that top may be the burst)
//   counts, while the remains of the balloon tangle with the parachute and
//   the sonde tumbles (a flight lost a minute after its burst falls at 50 m/s
//   and more, which says nothing of its parachute).  A stretch shorter than
//   minDescentMs (or of fewer than two fixes) gives no descent rate: unknown
//   rather than a guess.
// - Duration: from the launch (or the first fix) to the landing (or the
//   last fix).
// - Distances are geodesics on the WGS84 ellipsoid, metres.

constexpr double spikeMinM = 500.0;
constexpr double spikeSpeedMps = 100.0;
constexpr double burstDropM = 1000.0;
constexpr double fallHeardMinM = 200.0;
constexpr std::int64_t descentWindowMs = 120'000;
constexpr std::int64_t minDescentMs = 20'000;
constexpr double stillHorizontalMps = 2.0;
constexpr double stillVerticalMps = 1.0;
constexpr std::int64_t stillMinMs = 60'000;
constexpr double restRadiusM = stillHorizontalMps * stillMinMs / 1000.0;  // 120 m
constexpr double restHeightM = stillVerticalMps * stillMinMs / 1000.0;    // 60 m
constexpr double restToleranceM = 15.0;     // GPS height jitter of a sonde on the ground
constexpr double restNearLowestM = 100.0;
constexpr double launchNearGroundM = 300.0;
constexpr double launchMaxRiseMps = 10.0;   // a balloon just released rises at 4 to 8 m/s
constexpr double groundM = 0.0;             // sea level
constexpr std::int64_t launchRateWindowMs = 60'000;

double geodesicM(double lat1, double lon1, double lat2, double lon2)
{
    double s12 = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12);
    return s12;
}

double distanceM(const Fix& a, const Fix& b) { return geodesicM(a.lat, a.lon, b.lat, b.lon); }

// Spherical distance in metres, within 0.6 % of the geodesic: a cheap bound
// that lets the farthest station be found with few geodesics.
double sphericalM(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double radiusM = constants::meanEarthRadiusM;
    constexpr double rad = constants::radiansPerDegree;
    const double dLat = (lat2 - lat1) * rad;
    const double dLon = (lon2 - lon1) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * radiusM * std::asin(std::sqrt(std::min(1.0, h)));
}

// True when `a` and `b` lie within `metres` (geodesic): the spherical
// distance decides unless it is within 1 % of `metres`, so that a sonde
// heard on the ground for hours costs few geodesics.
bool within(const Fix& a, const Fix& b, double metres)
{
    const double rough = sphericalM(a.lat, a.lon, b.lat, b.lon);
    if (rough < metres * 0.99 || rough > metres * 1.01)
        return rough < metres;
    return distanceM(a, b) <= metres;
}

bool beyond(const Fix& fix, const Fix& neighbour, double sign)
{
    const double limit = std::max(spikeMinM, spikeSpeedMps * std::fabs(fix.timeMs - neighbour.timeMs) / 1000.0);
    return sign * (fix.altitudeM - neighbour.altitudeM) > limit;
}

// For each fix: true when it has an altitude and is no spike.
std::vector<bool> trustedAltitudes(const std::vector<Fix>& fixes)
{
    std::vector<int> withAltitude;
    for (std::size_t i = 0; i < fixes.size(); ++i)
        if (isKnown(fixes[i].altitudeM))
            withAltitude.push_back(static_cast<int>(i));
    std::vector<bool> trusted(fixes.size(), false);
    for (std::size_t k = 0; k < withAltitude.size(); ++k) {
        const Fix& fix = fixes[static_cast<std::size_t>(withAltitude[k])];
        bool spike = false;
        if (k > 0 && k + 1 < withAltitude.size()) {
            const Fix& before = fixes[static_cast<std::size_t>(withAltitude[k - 1])];
            const Fix& after = fixes[static_cast<std::size_t>(withAltitude[k + 1])];
            spike = (beyond(fix, before, 1) && beyond(fix, after, 1)) || (beyond(fix, before, -1) && beyond(fix, after, -1));
        }
        trusted[static_cast<std::size_t>(withAltitude[k])] = !spike;
    }
    return trusted;
}

double rate(const Fix& from, const Fix& to)
{
    const double seconds = (to.timeMs - from.timeMs) / 1000.0;
    if (seconds <= 0 || !isKnown(from.altitudeM) || !isKnown(to.altitudeM))
        return unknown;
    return (to.altitudeM - from.altitudeM) / seconds;
}

// The highest fix that is no spike (the first of equals), -1 when none.
int highestFix(const std::vector<Fix>& fixes, const std::vector<bool>& trusted)
{
    int highest = -1;
    for (std::size_t i = 0; i < fixes.size(); ++i)
        if (trusted[i] && (highest < 0 || fixes[i].altitudeM > fixes[static_cast<std::size_t>(highest)].altitudeM))
            highest = static_cast<int>(i);
    return highest;
}

// Whether a fix before `top` lies lower than it by more than the jitter of
// a sonde at rest: the flight was heard rising to it.
bool heardRisingTo(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int top)
{
    for (int i = 0; i < top; ++i)
        if (trusted[static_cast<std::size_t>(i)]
            && fixes[static_cast<std::size_t>(i)].altitudeM < fixes[static_cast<std::size_t>(top)].altitudeM - restHeightM)
            return true;
    return false;
}

void findBurst(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, FlightEvents& e)
{
    const int highest = highestFix(fixes, trusted);
    if (highest < 0 || !heardRisingTo(fixes, trusted, highest))
        return;
    const double top = fixes[static_cast<std::size_t>(highest)].altitudeM;
    for (std::size_t i = static_cast<std::size_t>(highest) + 1; i < fixes.size(); ++i)
        if (trusted[i] && fixes[i].altitudeM <= top - burstDropM) {
            e.burst = highest;
            return;
        }
}

// The first and last trusted fixes of [from, end] at or after `startMs`, or
// {-1, -1}.
std::pair<int, int> lastWindow(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, std::size_t from,
                               std::size_t end, std::int64_t startMs)
{
    int first = -1, last = -1;
    for (std::size_t i = from; i <= end; ++i) {
        if (!trusted[i] || fixes[i].timeMs < startMs)
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    return {first, last};
}

// The top of the fall heard: the burst, or without one the highest fix when
// a later one lies fallHeardMinM or more below it; -1 when there is none.
int fallTop(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, const FlightEvents& e)
{
    if (e.burst >= 0)
        return e.burst;
    const int highest = highestFix(fixes, trusted);
    if (highest < 0)
        return -1;
    const double top = fixes[static_cast<std::size_t>(highest)].altitudeM;
    for (std::size_t i = static_cast<std::size_t>(highest) + 1; i < fixes.size(); ++i)
        if (trusted[i] && fixes[i].altitudeM <= top - fallHeardMinM)
            return highest;
    return -1;
}

// `highest`: fallTop's.
void findFallFrom(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int highest, FlightEvents& e)
{
    if (highest < 0)
        return;
    if (e.burst >= 0 || e.landing) {
        e.fallFrom = highest;
        return;
    }
    const std::size_t end = fixes.size() - 1;
    const auto [first, last] = lastWindow(fixes, trusted, static_cast<std::size_t>(highest), end,
                                          fixes[end].timeMs - descentWindowMs);
    if (first < 0)
        return;
    const Fix& a = fixes[static_cast<std::size_t>(first)];
    const Fix& b = fixes[static_cast<std::size_t>(last)];
    if (b.altitudeM > fixes[static_cast<std::size_t>(highest)].altitudeM - fallHeardMinM
        || b.timeMs - a.timeMs < minDescentMs || rate(a, b) >= -stillVerticalMps)
        return;
    e.fallFrom = highest;
}

// A stretch at rest at one end of the flight (see the rules above).
struct Rest {
    int moving = -1;  // the fix of the stretch nearest the flight: where it stopped or started moving
    double lat = unknown, lon = unknown, altM = unknown;  // where it lay
};

// The trusted fixes from `anchor` on, a fix at a time in direction `step`
// (+1 or -1), while they lie within restRadiusM and restHeightM of it; and
// whether they reach the end of the fixes that way.
struct Stretch {
    std::vector<int> members;
    bool toTheEnd = false;
};
Stretch stretchFrom(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int anchor, int step)
{
    const int n = static_cast<int>(fixes.size());
    const Fix& a = fixes[static_cast<std::size_t>(anchor)];
    Stretch stretch;
    for (int k = anchor; k >= 0 && k < n; k += step) {
        const Fix& f = fixes[static_cast<std::size_t>(k)];
        if (!trusted[static_cast<std::size_t>(k)])
            continue;
        if (std::fabs(f.altitudeM - a.altitudeM) > restHeightM || !within(f, a, restRadiusM))
            return stretch;
        stretch.members.push_back(k);
    }
    stretch.toTheEnd = true;
    return stretch;
}

// The stretch of `members` (indices into `fixes`, the fix nearest the flight
// last): where it lay, the medians; the fix where it stopped or started
// moving, the one nearest the flight still within restToleranceM of that
// height (-1 when none is).
Rest restOfStretch(const std::vector<Fix>& fixes, const std::vector<int>& members)
{
    std::vector<double> lats, lons, alts;
    for (int k : members) {
        const Fix& f = fixes[static_cast<std::size_t>(k)];
        lats.push_back(f.lat);
        lons.push_back(f.lon);
        alts.push_back(f.altitudeM);
    }
    Rest rest{-1, median(lats), median(lons), median(alts)};
    for (auto k = members.rbegin(); k != members.rend(); ++k)
        if (std::fabs(fixes[static_cast<std::size_t>(*k)].altitudeM - rest.altM) <= restToleranceM) {
            rest.moving = *k;
            break;
        }
    return rest;
}

std::optional<Rest> restAtEnd(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, bool atEnd)
{
    const int n = static_cast<int>(fixes.size());
    const int step = atEnd ? -1 : 1;
    int anchor = atEnd ? n - 1 : 0;
    while (anchor >= 0 && anchor < n && !trusted[static_cast<std::size_t>(anchor)])
        anchor += step;
    if (anchor < 0 || anchor >= n)
        return std::nullopt;
    const Fix& a = fixes[static_cast<std::size_t>(anchor)];
    const std::vector<int> members = stretchFrom(fixes, trusted, anchor, step).members;
    const Rest rest = restOfStretch(fixes, members);
    if (rest.moving < 0 || std::llabs(fixes[static_cast<std::size_t>(rest.moving)].timeMs - a.timeMs) < stillMinMs)
        return std::nullopt;
    return rest;
}

// The first stretch at rest after fix `from` that the flight leaves again:
// from the first trusted fix whose next stillMinMs of fixes stay within
// restRadiusM and restHeightM of it, as far as they stay, while a later fix
// lies beyond.  None when no stretch is left again (the final one is
// restAtEnd's).
std::optional<Rest> restLeftAfter(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int from)
{
    const int n = static_cast<int>(fixes.size());
    int minuteOn = from + 1;  // the first trusted fix stillMinMs or more after fix i
    for (int i = from + 1; i < n; ++i) {
        if (!trusted[static_cast<std::size_t>(i)])
            continue;
        const Fix& a = fixes[static_cast<std::size_t>(i)];
        // A stretch from here holds the fix a minute on: when that one lies
        // outside, the fixes between need not be looked at (a falling or
        // drifting sonde, once a fix).
        minuteOn = std::max(minuteOn, i + 1);
        while (minuteOn < n
               && (!trusted[static_cast<std::size_t>(minuteOn)]
                   || fixes[static_cast<std::size_t>(minuteOn)].timeMs - a.timeMs < stillMinMs))
            ++minuteOn;
        if (minuteOn >= n)
            return std::nullopt;  // no minute left to rest in
        const Fix& later = fixes[static_cast<std::size_t>(minuteOn)];
        if (std::fabs(later.altitudeM - a.altitudeM) > restHeightM || !within(later, a, restRadiusM))
            continue;
        Stretch stretch = stretchFrom(fixes, trusted, i, 1);
        std::vector<int>& members = stretch.members;
        if (fixes[static_cast<std::size_t>(members.back())].timeMs - a.timeMs < stillMinMs)
            continue;
        if (stretch.toTheEnd)
            return std::nullopt;  // at rest to the end
        std::reverse(members.begin(), members.end());  // the fall came before it
        return restOfStretch(fixes, members);
    }
    return std::nullopt;
}

PlaceEvent heardAt(const Fix& fix, int index, double lat, double lon, double altM)
{
    return PlaceEvent{fix.timeMs, lat, lon, altM, true, index};
}

// `top`: fallTop's.
void findLanding(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int top, FlightEvents& e)
{
    if (top < 0)
        return;
    const double topM = fixes[static_cast<std::size_t>(top)].altitudeM;
    // Picked up and carried off (a hunter's car with a receiver): the sonde
    // lay where it landed before it moved again.  That first stretch, when it
    // was near the lowest height heard so far and no later fix lies a burst's
    // drop below it (a car may take it down a valley; a sonde resting in the
    // air and then falling on would fall kilometres), is the landing, not
    // where it was last put down.
    if (const std::optional<Rest> left = restLeftAfter(fixes, trusted, top)) {
        double lowestSoFar = topM, lowestAfter = left->altM;
        for (std::size_t i = static_cast<std::size_t>(top); i < fixes.size(); ++i) {
            if (!trusted[i])
                continue;
            if (static_cast<int>(i) <= left->moving)
                lowestSoFar = std::min(lowestSoFar, fixes[i].altitudeM);
            else
                lowestAfter = std::min(lowestAfter, fixes[i].altitudeM);
        }
        if (left->moving > top && left->altM <= lowestSoFar + restNearLowestM && lowestAfter > left->altM - burstDropM
            && (e.burst >= 0 || left->altM <= topM - fallHeardMinM)) {
            const Fix& at = fixes[static_cast<std::size_t>(left->moving)];
            e.landing = heardAt(at, left->moving, left->lat, left->lon, left->altM);
            e.groundS = (fixes.back().timeMs - at.timeMs) / 1000.0;
            return;
        }
    }
    const std::optional<Rest> rest = restAtEnd(fixes, trusted, true);
    if (!rest || rest->moving <= top)
        return;
    if (e.burst < 0 && rest->altM > topM - fallHeardMinM)
        return;  // without a burst, at rest fallHeardMinM or more below the top
    double lowest = topM;
    for (std::size_t i = static_cast<std::size_t>(top); i < fixes.size(); ++i)
        if (trusted[i])
            lowest = std::min(lowest, fixes[i].altitudeM);
    if (rest->altM > lowest + restNearLowestM)
        return;
    const Fix& at = fixes[static_cast<std::size_t>(rest->moving)];
    e.landing = heardAt(at, rest->moving, rest->lat, rest->lon, rest->altM);
    e.groundS = (fixes.back().timeMs - at.timeMs) / 1000.0;
}

// Metres a second from `fixes[from]` to the last trusted fix within
// launchRateWindowMs after it, or the fix's own vertical speed without one.
double earlyRate(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, int from)
{
    const Fix& f = fixes[static_cast<std::size_t>(from)];
    int to = -1;
    for (std::size_t i = static_cast<std::size_t>(from) + 1; i < fixes.size() && fixes[i].timeMs - f.timeMs <= launchRateWindowMs; ++i)
        if (trusted[i])
            to = static_cast<int>(i);
    return to < 0 ? f.verticalSpeedMps : rate(f, fixes[static_cast<std::size_t>(to)]);
}

void findLaunch(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, FlightEvents& e)
{
    if (const std::optional<Rest> rest = restAtEnd(fixes, trusted, false)) {
        // It must have left: a later fix above the stretch.
        for (std::size_t i = static_cast<std::size_t>(rest->moving) + 1; i < fixes.size(); ++i)
            if (trusted[i] && fixes[i].altitudeM > rest->altM + restHeightM) {
                e.launch = heardAt(fixes[static_cast<std::size_t>(rest->moving)], rest->moving, rest->lat, rest->lon, rest->altM);
                return;
            }
        return;
    }
    const Fix& first = fixes.front();
    if (!trusted.front() || std::fabs(first.altitudeM - groundM) > launchNearGroundM)
        return;
    const double early = earlyRate(fixes, trusted, 0);
    if (isKnown(early) && early >= -stillVerticalMps && early <= launchMaxRiseMps)
        e.launch = heardAt(first, 0, first.lat, first.lon, first.altitudeM);
}

void findAscentRate(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, FlightEvents& e)
{
    const int from = e.launch ? e.launch->fix : e.first;
    const int to = e.burst >= 0 ? e.burst : highestFix(fixes, trusted);
    if (to <= from)
        return;
    const Fix& start = fixes[static_cast<std::size_t>(from)];
    const Fix& top = fixes[static_cast<std::size_t>(to)];
    // Without a burst, a climb within the jitter of a sonde at rest is no ascent.
    if (e.burst >= 0 || top.altitudeM - start.altitudeM > restHeightM)
        e.ascentRateMps = rate(start, top);
}

void findDescentRate(const std::vector<Fix>& fixes, const std::vector<bool>& trusted, FlightEvents& e)
{
    const std::size_t end = e.landing ? static_cast<std::size_t>(e.landing->fix) : fixes.size() - 1;
    // The top of a fall picked up below the burst is the burst itself when
    // the flight was heard rising to it; when it is the first fix heard, the
    // sonde is under its parachute already.
    const bool tumbling = e.burst >= 0 || heardRisingTo(fixes, trusted, e.fallFrom);
    const std::int64_t start = std::max(fixes[static_cast<std::size_t>(e.fallFrom)].timeMs + (tumbling ? tumblingMs : 0),
                                        fixes[end].timeMs - descentWindowMs);
    const auto [first, last] = lastWindow(fixes, trusted, static_cast<std::size_t>(e.fallFrom), end, start);
    if (first < 0 || fixes[static_cast<std::size_t>(last)].timeMs - fixes[static_cast<std::size_t>(first)].timeMs < minDescentMs)
        return;
    e.descentRateMps = rate(fixes[static_cast<std::size_t>(first)], fixes[static_cast<std::size_t>(last)]);
    e.descentFrom = first;
    e.descentTo = last;
}

void findStations(const Flight& flight, FlightEvents& e)
{
    e.stationCount = static_cast<int>(flight.stations.size());
    for (const Fix& fix : flight.fixes)
        if (fix.heardCount > 0) {
            e.firstStation = firstReceiverOf(flight, fix);
            break;
        }
    // The largest spherical distance first, then geodesics only for the pairs
    // that can beat it (within 2 %).
    double largest = -1;
    for (const Fix& fix : flight.fixes)
        for (int s : flight.stationsOf(fix)) {
            const Station& st = flight.stations[static_cast<std::size_t>(s)];
            if (isKnown(st.lat))
                largest = std::max(largest, sphericalM(st.lat, st.lon, fix.lat, fix.lon));
        }
    if (largest < 0)
        return;
    for (std::size_t i = 0; i < flight.fixes.size(); ++i) {
        const Fix& fix = flight.fixes[i];
        for (int s : flight.stationsOf(fix)) {
            const Station& st = flight.stations[static_cast<std::size_t>(s)];
            if (!isKnown(st.lat) || sphericalM(st.lat, st.lon, fix.lat, fix.lon) < largest * 0.98)
                continue;
            const double d = geodesicM(st.lat, st.lon, fix.lat, fix.lon);
            if (!isKnown(e.farthestDistanceM) || d > e.farthestDistanceM) {
                e.farthestDistanceM = d;
                e.farthestStation = s;
                e.farthestFix = static_cast<int>(i);
            }
        }
    }
}

}  // namespace

FlightEvents findEvents(const Flight& flight)
{
    FlightEvents e;
    const std::vector<Fix>& fixes = flight.fixes;
    if (fixes.empty())
        return e;
    e.first = 0;
    e.last = static_cast<int>(fixes.size()) - 1;
    const Fix& first = fixes.front();
    const Fix& last = fixes.back();
    e.firstToLastM = distanceM(first, last);

    const std::vector<bool> trusted = trustedAltitudes(fixes);
    findBurst(fixes, trusted, e);
    const int top = fallTop(fixes, trusted, e);
    findLanding(fixes, trusted, top, e);
    findFallFrom(fixes, trusted, top, e);
    findLaunch(fixes, trusted, e);
    findAscentRate(fixes, trusted, e);
    if (e.burst >= 0) {
        const Fix& burst = fixes[static_cast<std::size_t>(e.burst)];
        e.firstToBurstM = distanceM(first, burst);
        e.burstToLastM = distanceM(burst, last);
    }
    if (e.fallFrom >= 0)
        findDescentRate(fixes, trusted, e);
    const std::int64_t startMs = e.launch ? e.launch->timeMs : first.timeMs;
    const std::int64_t endMs = e.landing ? e.landing->timeMs : last.timeMs;
    e.durationS = (endMs - startMs) / 1000.0;
    for (std::size_t i = 0; i < fixes.size(); ++i)
        if (isKnown(fixes[i].temperatureC)
            && (e.lowestTemperature < 0 || fixes[i].temperatureC < fixes[static_cast<std::size_t>(e.lowestTemperature)].temperatureC))
            e.lowestTemperature = static_cast<int>(i);
    findStations(flight, e);
    return e;
}

}  // namespace tarnwick::flight
