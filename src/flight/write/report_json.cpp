#include "flight/write/report_json.h"

#include "flight/flight_facts.h"
#include "flight/landing/sea_level_heights.h"
#include "flight/flight_time.h"
#include "flight/sounding/sounding.h"
#include "flight/write/flight_naming.h"
#include "flight/write/station_report.h"
#include "text/number_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

// The time as every report gives it, quoted.
void appendTime(QByteArray& out, std::int64_t ms)
{
    out.append('"');
    appendIsoTime(out, factTimeMs(ms));
    out.append('"');
}

// Time, lat, lon and alt of a place, rounded as every report gives them.
void appendPlaceMembers(JsonObject& o, std::int64_t timeMs, double lat, double lon, double altM)
{
    appendTime(o.name("time"), timeMs);
    o.quantity("lat", lat, Quantity::Degrees);
    o.quantity("lon", lon, Quantity::Degrees);
    o.quantity("alt", altM, Quantity::HeightM);
}

void appendFix(QByteArray& out, const Flight& flight, int index)
{
    if (index < 0) {
        out.append("null");
        return;
    }
    const Fix& fix = flight.fixes[static_cast<std::size_t>(index)];
    JsonObject o(out);
    appendPlaceMembers(o, fix.timeMs, fix.lat, fix.lon, fix.altitudeM);
    o.quantity("temp", fix.temperatureC, Quantity::TemperatureC);
    o.quantity("vel_v", fix.verticalSpeedMps, Quantity::SpeedMps);
}

// With `predicted`, the predicted landing's search radius, ground and start.
void appendPlace(QByteArray& out, const std::optional<PlaceEvent>& event, const FlightEnds* predicted = nullptr)
{
    if (!event) {
        out.append("null");
        return;
    }
    JsonObject o(out);
    appendPlaceMembers(o, event->timeMs, event->lat, event->lon, event->altM);
    o.name("heard").append(event->heard ? "true" : "false");
    if (predicted && predicted->landing.made) {
        const LandingEstimate& l = predicted->landing;
        o.quantity("radius_m", l.radiusM, Quantity::RadiusM);
        o.string("ground", QLatin1String(groundKindName(l.ground)));
        JsonObject from(o.name("from"));
        appendTime(from.name("time"), l.path.front().timeMs);
        from.quantity("alt", l.path.front().altitudeM, Quantity::HeightM);
    }
}

// The stretch the descent rate was measured over, or null.
void appendDescentStretch(QByteArray& out, const Flight& flight, const FlightEvents& e)
{
    if (e.descentFrom < 0) {
        out.append("null");
        return;
    }
    const Fix& from = flight.fixes[static_cast<std::size_t>(e.descentFrom)];
    const Fix& to = flight.fixes[static_cast<std::size_t>(e.descentTo)];
    JsonObject o(out);
    o.quantity("from_alt", from.altitudeM, Quantity::HeightM);
    o.quantity("to_alt", to.altitudeM, Quantity::HeightM);
    o.quantity("duration_s", (to.timeMs - from.timeMs) / 1000.0, Quantity::DurationS);
}

// The levels and indices of the sounding, rounded as every report gives
// them; null where the flight cannot tell.
void appendSounding(JsonObject& o, const Sounding& s)
{
    if (s.tropopauses.empty()) {
        o.name("tropopause").append("null");
    } else {
        JsonObject t(o.name("tropopause"));
        t.quantity("height_m", s.tropopauses.front().heightM, Quantity::HeightM);
        t.quantity("pressure_hpa", s.tropopauses.front().pressureHpa, Quantity::PressureHpa);
        t.quantity("temperature_c", s.tropopauses.front().temperatureC, Quantity::TemperatureC);
    }
    o.quantity("sounding_from_m", s.levels.empty() ? unknown : s.levels.front().heightM, Quantity::HeightM);
    o.quantity("freezing_level_m", s.freezingLevelsM.empty() ? unknown : s.freezingLevelsM.front(), Quantity::HeightM);
    {
        QByteArray& list = o.name("freezing_levels_m").append('[');
        for (std::size_t i = 0; i < s.freezingLevelsM.size(); ++i)
            appendJsonNumber(i ? list.append(',') : list, roundedFact(s.freezingLevelsM[i], Quantity::HeightM));
        list.append(']');
    }
    o.name("freezing_below_first_level").append(s.levels.empty() ? "null" : s.freezingBelowFirst ? "true" : "false");
    if (!isKnown(s.parcelFromM)) {
        o.name("parcel").append("null");
    } else {
        JsonObject parcel(o.name("parcel"));
        parcel.string("start", s.surfaceParcel ? QStringLiteral("surface") : QStringLiteral("lowest level heard"));
        parcel.quantity("height_m", s.parcelFromM, Quantity::HeightM);
    }
    if (!isKnown(s.lcl.pressureHpa)) {
        o.name("lcl").append("null");
    } else {
        JsonObject l(o.name("lcl"));
        l.quantity("height_m", s.lcl.heightM, Quantity::HeightM);
        l.quantity("pressure_hpa", s.lcl.pressureHpa, Quantity::PressureHpa);
    }
    o.quantity("cape_j_kg", s.capeJPerKg, Quantity::EnergyJPerKg);
    o.quantity("cin_j_kg", s.cinJPerKg, Quantity::EnergyJPerKg);
    o.quantity("precipitable_water_mm", s.precipitableWaterMm, Quantity::WaterMm);
    o.name("pressure_derived").append(s.levels.empty() ? "null" : s.pressureDerived ? "true" : "false");
    o.number("pressure_left_out", s.pressureLeftOut.rising + s.pressureLeftOut.disagreeing);
    o.number("sounding_left_out", s.leftOut);
}

}  // namespace

QByteArray reportJson(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& e = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QByteArray out;
    {
        JsonObject o(out);
        o.string("name", flightName(flight));
        o.string("serial", flight.serial);
        o.string("type", flight.type);
        o.string("source", QLatin1String(sourceName(flight.source)));
        o.number("fixes", static_cast<double>(flight.fixes.size()));
        o.number("skipped", flight.skipped);
        o.number("values_left_out", flight.valuesLeftOut);
        // What every height below is measured from, said once.
        o.string("height_reference", QLatin1String(heightReferenceName(flight.heightDatum)));
        appendFix(o.name("first"), flight, e.first);
        appendPlace(o.name("launch"), e.launch);
        appendFix(o.name("burst"), flight, e.burst);
        appendFix(o.name("last"), flight, e.last);
        appendPlace(o.name("landing"), e.landing, e.landing && !e.landing->heard && ends ? ends : nullptr);
        o.quantity("ground_s", e.groundS, Quantity::DurationS);
        o.quantity("ascent_rate_m_s", e.ascentRateMps, Quantity::SpeedMps);
        o.quantity("descent_rate_m_s", e.descentRateMps, Quantity::SpeedMps);
        appendDescentStretch(o.name("descent_rate_over"), flight, e);
        o.quantity("duration_s", e.durationS, Quantity::DurationS);
        o.quantity("first_to_burst_m", e.firstToBurstM, Quantity::DistanceM);
        o.quantity("burst_to_last_m", e.burstToLastM, Quantity::DistanceM);
        o.quantity("first_to_last_m", e.firstToLastM, Quantity::DistanceM);
        appendFix(o.name("lowest_temperature"), flight, e.lowestTemperature);
        if (namesStations(flight.source)) {
            JsonObject s(o.name("stations"));
            s.number("count", e.stationCount);
            const auto station = [&](const char* n, int i) {
                if (i < 0)
                    s.name(n).append("null");
                else
                    s.string(n, flight.stations[static_cast<std::size_t>(i)].callsign);
            };
            station("first", e.firstStation);
            station("farthest", e.farthestStation);
            s.quantity("farthest_distance_m", e.farthestDistanceM, Quantity::DistanceM);
            if (e.farthestFix < 0)
                s.name("farthest_time").append("null");
            else
                appendTime(s.name("farthest_time"), flight.fixes[static_cast<std::size_t>(e.farthestFix)].timeMs);
        }
        appendSounding(o, analysis.sounding);
        stationJsonMembers(o, flight, analysis);
    }
    return out;
}

}  // namespace tarnwick::flight
