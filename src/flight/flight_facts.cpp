#include "flight/flight_facts.h"

#include "flight/flight_time.h"
#include "text/locale_number.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

const Fix& fixAt(const Flight& flight, int index) { return flight.fixes[static_cast<std::size_t>(index)]; }

QString fixPlace(const Fix& f) { return placeText(f.timeMs, f.lat, f.lon, f.altitudeM); }

QString eventPlace(const PlaceEvent& e) { return placeText(e.timeMs, e.lat, e.lon, e.altM); }

// "-12.3 m/s over the last 120 s, 1,720 m → 250 m": the rate with the stretch
// it was measured over, or why there is none.
QString descentRateText(const Flight& flight, const FlightEvents& e)
{
    if (e.burst < 0 && e.fallFrom < 0)
        return QStringLiteral("unknown (no burst heard)");
    if (e.descentFrom < 0) {
        const bool burst = e.burst >= 0;
        const long long afterS = (fixAt(flight, e.last).timeMs - fixAt(flight, burst ? e.burst : e.fallFrom).timeMs) / 1000;
        return QStringLiteral("unknown (heard for %1 s after the %2: no steady fall under the parachute)")
            .arg(localeNumberText(afterS), QLatin1String(burst ? "burst" : "highest fix"));
    }
    const Fix& from = fixAt(flight, e.descentFrom);
    const Fix& to = fixAt(flight, e.descentTo);
    const long long seconds = std::llround(roundedFact((to.timeMs - from.timeMs) / 1000.0, Quantity::DurationS));
    const bool heardLanding = e.landing && e.landing->heard;
    const QString over = heardLanding ? QStringLiteral(" over the %1 s before landing, ") : QStringLiteral(" over the last %1 s, ");
    return factText(e.descentRateMps, Quantity::SpeedMps) + over.arg(localeNumberText(seconds))
        + factText(from.altitudeM, Quantity::HeightM) + QStringLiteral(" \u2192 ") + factText(to.altitudeM, Quantity::HeightM);
}

}  // namespace

std::int64_t factTimeMs(std::int64_t ms) { return ms - ((ms % 1000) + 1000) % 1000; }

QString factTimeText(std::int64_t ms) { return isoTimeText(factTimeMs(ms)); }

QString placeText(std::int64_t ms, double lat, double lon, double altM)
{
    return factTimeText(ms) + QStringLiteral(" at ") + positionText(lat, lon) + QStringLiteral(", ")
        + factText(altM, Quantity::HeightM);
}

std::vector<FactRow> flightFacts(const Flight& flight, const FlightEvents& e, const EstimateNotes* notes)
{
    std::vector<FactRow> rows;
    if (e.first < 0)
        return rows;
    const auto add = [&rows](const char* label, const QString& text) { rows.push_back({QString::fromUtf8(label), text}); };
    // Rates and duration are measured to a heard landing, never to an estimate.
    const bool heardLanding = e.landing && e.landing->heard;
    add("First fix", fixPlace(fixAt(flight, e.first)));
    if (e.launch && !e.launch->heard && notes)
        add("Launch (estimated)", eventPlace(*e.launch) + notes->launch);
    else if (e.launch)
        add(e.launch->heard ? "Launch (heard)" : "Launch (estimated)", eventPlace(*e.launch));
    else
        add("Launch", QStringLiteral("not heard (first heard in flight)"));
    add("Burst", e.burst < 0 ? QStringLiteral("no burst heard") : fixPlace(fixAt(flight, e.burst)));
    const Fix& last = fixAt(flight, e.last);
    add("Last fix", fixPlace(last) + QStringLiteral(", vertical speed ") + factText(last.verticalSpeedMps, Quantity::SpeedMps));
    if (e.landing && e.landing->heard)
        add("Landing (heard)", eventPlace(*e.landing) + QStringLiteral(", heard on the ground for ")
                + factText(e.groundS, Quantity::DurationS));
    else if (e.landing)
        add("Landing (predicted)", eventPlace(*e.landing) + (notes ? notes->landing : QString()));
    else if (notes && !notes->noLanding.isEmpty())
        add("Landing", QStringLiteral("not heard; none predicted: ") + notes->noLanding);
    else
        add("Landing", QStringLiteral("not heard"));
    add("Ascent rate", factText(e.ascentRateMps, Quantity::SpeedMps)
            + (e.burst < 0 && isKnown(e.ascentRateMps) ? QStringLiteral(" (to the highest fix)") : QString()));
    add("Descent rate", descentRateText(flight, e));
    add("Duration", factText(e.durationS, Quantity::DurationS)
            + QStringLiteral(" (%1 to %2)").arg(QLatin1String(e.launch && e.launch->heard ? "launch" : "first fix"),
                                               QLatin1String(heardLanding ? "landing" : "last fix")));
    add("First fix to burst", factText(e.firstToBurstM, Quantity::DistanceM));
    add("Burst to last fix", factText(e.burstToLastM, Quantity::DistanceM));
    add("First fix to last fix", factText(e.firstToLastM, Quantity::DistanceM));
    if (e.lowestTemperature < 0) {
        add("Lowest temperature", QStringLiteral("unknown"));
    } else {
        const Fix& f = fixAt(flight, e.lowestTemperature);
        add("Lowest temperature", factText(f.temperatureC, Quantity::TemperatureC) + QStringLiteral(" at ")
                + factText(f.altitudeM, Quantity::HeightM));
    }
    if (namesStations(flight.source)) {
        const auto callsign = [&](int s) {
            return s < 0 ? QStringLiteral("unknown") : flight.stations[static_cast<std::size_t>(s)].callsign;
        };
        add("Stations", factText(e.stationCount, Quantity::Count));
        add("First heard by", callsign(e.firstStation));
        add("Farthest station", e.farthestStation < 0
                ? QStringLiteral("unknown")
                : callsign(e.farthestStation) + QStringLiteral(", ") + factText(e.farthestDistanceM, Quantity::DistanceM)
                    + QStringLiteral(" at ") + factTimeText(fixAt(flight, e.farthestFix).timeMs));
    }
    return rows;
}

}  // namespace tarnwick::flight
