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

void appendString(QByteArray& out, const QString& s)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out.append('\\').append(static_cast<char>(u));
        } else if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF)) {
            // Controls, and every surrogate (a lone one has no UTF-8 form), escaped.
            out.append("\\u").append(hex[u >> 12]).append(hex[(u >> 8) & 15]).append(hex[(u >> 4) & 15]).append(hex[u & 15]);
        } else {
            out.append(QString(c).toUtf8());
        }
    }
    out.append('"');
}

// A derived quantity (a rate, a distance) in its shortest digits, but never
// the hundreds of zeros of a number below a millionth: those are written to
// nine places.  Unknown (also non-finite) is null.
void appendNumber(QByteArray& out, double d)
{
    if (!isKnown(d))
        out.append("null");
    else if (std::fabs(d) >= 1e-6)
        appendPlainDecimal(out, d);
    else
        appendFixedDecimal(out, d, 9);
}

class ObjectWriter {
public:
    explicit ObjectWriter(QByteArray& out) : out_(out) { out_.append('{'); }
    ~ObjectWriter() { out_.append('}'); }
    QByteArray& name(const char* n)
    {
        if (!first_)
            out_.append(',');
        first_ = false;
        return out_.append('"').append(n).append("\":");
    }
    void number(const char* n, double d) { appendNumber(name(n), d); }
    void string(const char* n, const QString& s) { appendString(name(n), s); }

private:
    QByteArray& out_;
    bool first_ = true;
};

// The time as every report gives it, quoted.
void appendTime(QByteArray& out, std::int64_t ms)
{
    out.append('"');
    appendIsoTime(out, factTimeMs(ms));
    out.append('"');
}

// Time, lat, lon and alt of a place, rounded as every report gives them.
void appendPlaceMembers(ObjectWriter& o, std::int64_t timeMs, double lat, double lon, double altM)
{
    appendTime(o.name("time"), timeMs);
    o.number("lat", roundedFact(lat, Quantity::Degrees));
    o.number("lon", roundedFact(lon, Quantity::Degrees));
    o.number("alt", roundedFact(altM, Quantity::HeightM));
}

void appendFix(QByteArray& out, const Flight& flight, int index)
{
    if (index < 0) {
        out.append("null");
        return;
    }
    const Fix& fix = flight.fixes[static_cast<std::size_t>(index)];
    ObjectWriter o(out);
    appendPlaceMembers(o, fix.timeMs, fix.lat, fix.lon, fix.altitudeM);
    o.number("temp", roundedFact(fix.temperatureC, Quantity::TemperatureC));
    o.number("vel_v", roundedFact(fix.verticalSpeedMps, Quantity::SpeedMps));
}

// With `predicted`, the predicted landing's search radius, ground and start.
void appendPlace(QByteArray& out, const std::optional<PlaceEvent>& event, const FlightEnds* predicted = nullptr)
{
    if (!event) {
        out.append("null");
        return;
    }
    ObjectWriter o(out);
    appendPlaceMembers(o, event->timeMs, event->lat, event->lon, event->altM);
    o.name("heard").append(event->heard ? "true" : "false");
    if (predicted && predicted->landing.made) {
        const LandingEstimate& l = predicted->landing;
        o.number("radius_m", roundedFact(l.radiusM, Quantity::HeightM));
        o.string("ground", QLatin1String(groundKindName(l.ground)));
        ObjectWriter from(o.name("from"));
        appendTime(from.name("time"), l.path.front().timeMs);
        from.number("alt", roundedFact(l.path.front().altitudeM, Quantity::HeightM));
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
    ObjectWriter o(out);
    o.number("from_alt", roundedFact(from.altitudeM, Quantity::HeightM));
    o.number("to_alt", roundedFact(to.altitudeM, Quantity::HeightM));
    o.number("duration_s", roundedFact((to.timeMs - from.timeMs) / 1000.0, Quantity::DurationS));
}

// The levels and indices of the sounding, rounded as every report gives
// them; null where the flight cannot tell.
void appendSounding(ObjectWriter& o, const Sounding& s)
{
    if (s.tropopauses.empty()) {
        o.name("tropopause").append("null");
    } else {
        ObjectWriter t(o.name("tropopause"));
        t.number("height_m", roundedFact(s.tropopauses.front().heightM, Quantity::HeightM));
        t.number("pressure_hpa", roundedFact(s.tropopauses.front().pressureHpa, Quantity::PressureHpa));
        t.number("temperature_c", roundedFact(s.tropopauses.front().temperatureC, Quantity::TemperatureC));
    }
    o.number("sounding_from_m", roundedFact(s.levels.empty() ? unknown : s.levels.front().heightM, Quantity::HeightM));
    o.number("freezing_level_m",
             roundedFact(s.freezingLevelsM.empty() ? unknown : s.freezingLevelsM.front(), Quantity::HeightM));
    {
        QByteArray& list = o.name("freezing_levels_m").append('[');
        for (std::size_t i = 0; i < s.freezingLevelsM.size(); ++i)
            appendNumber(i ? list.append(',') : list, roundedFact(s.freezingLevelsM[i], Quantity::HeightM));
        list.append(']');
    }
    o.name("freezing_below_first_level").append(s.levels.empty() ? "null" : s.freezingBelowFirst ? "true" : "false");
    if (!isKnown(s.parcelFromM)) {
        o.name("parcel").append("null");
    } else {
        ObjectWriter parcel(o.name("parcel"));
        parcel.string("start", s.surfaceParcel ? QStringLiteral("surface") : QStringLiteral("lowest level heard"));
        parcel.number("height_m", roundedFact(s.parcelFromM, Quantity::HeightM));
    }
    if (!isKnown(s.lcl.pressureHpa)) {
        o.name("lcl").append("null");
    } else {
        ObjectWriter l(o.name("lcl"));
        l.number("height_m", roundedFact(s.lcl.heightM, Quantity::HeightM));
        l.number("pressure_hpa", roundedFact(s.lcl.pressureHpa, Quantity::PressureHpa));
    }
    o.number("cape_j_kg", roundedFact(s.capeJPerKg, Quantity::EnergyJPerKg));
    o.number("cin_j_kg", roundedFact(s.cinJPerKg, Quantity::EnergyJPerKg));
    o.number("precipitable_water_mm", roundedFact(s.precipitableWaterMm, Quantity::WaterMm));
    o.name("pressure_derived").append(s.levels.empty() ? "null" : s.pressureDerived ? "true" : "false");
    o.number("pressure_left_out", s.pressureLeftOut.rising + s.pressureLeftOut.disagreeing);
    o.number("sounding_left_out", s.leftOut);
}

}  // namespace

void appendJsonString(QByteArray& out, const QString& s)
{
    appendString(out, s);
}

QByteArray reportJson(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& e = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QByteArray out;
    {
        ObjectWriter o(out);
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
        o.number("ground_s", roundedFact(e.groundS, Quantity::DurationS));
        o.number("ascent_rate_m_s", roundedFact(e.ascentRateMps, Quantity::SpeedMps));
        o.number("descent_rate_m_s", roundedFact(e.descentRateMps, Quantity::SpeedMps));
        appendDescentStretch(o.name("descent_rate_over"), flight, e);
        o.number("duration_s", roundedFact(e.durationS, Quantity::DurationS));
        o.number("first_to_burst_m", roundedFact(e.firstToBurstM, Quantity::DistanceM));
        o.number("burst_to_last_m", roundedFact(e.burstToLastM, Quantity::DistanceM));
        o.number("first_to_last_m", roundedFact(e.firstToLastM, Quantity::DistanceM));
        appendFix(o.name("lowest_temperature"), flight, e.lowestTemperature);
        if (namesStations(flight.source)) {
            ObjectWriter s(o.name("stations"));
            s.number("count", e.stationCount);
            const auto station = [&](const char* n, int i) {
                if (i < 0)
                    s.name(n).append("null");
                else
                    s.string(n, flight.stations[static_cast<std::size_t>(i)].callsign);
            };
            station("first", e.firstStation);
            station("farthest", e.farthestStation);
            s.number("farthest_distance_m", roundedFact(e.farthestDistanceM, Quantity::DistanceM));
            if (e.farthestFix < 0)
                s.name("farthest_time").append("null");
            else
                appendTime(s.name("farthest_time"), flight.fixes[static_cast<std::size_t>(e.farthestFix)].timeMs);
        }
        appendSounding(o, analysis.sounding);
        out += stationJsonMembers(flight, analysis);
    }
    return out;
}

}  // namespace tarnwick::flight
