#include "flight/write/station_report.h"

#include "flight/flight_facts.h"
#include "flight/write/report_json.h"
#include "text/locale_number.h"
#include "text/number_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

// A number rounded as every report rounds its quantity; elevation angles,
// which no other fact has, to 0.01°.
void member(QByteArray& out, const char* name, double value)
{
    out += QByteArray(",\"") + name + "\":";
    if (isKnown(value) && std::isfinite(value))
        appendPlainDecimal(out, value == 0 ? 0.0 : value);
    else
        out += "null";
}

double elevation(double degrees) { return std::round(degrees * 100) / 100; }

// The members of a view, without the braces.
void viewMembers(QByteArray& out, const StationView& v)
{
    member(out, "first_range_m", roundedFact(v.firstRangeM, Quantity::DistanceM));
    member(out, "last_range_m", roundedFact(v.lastRangeM, Quantity::DistanceM));
    member(out, "max_range_m", roundedFact(v.maxRangeM, Quantity::DistanceM));
    member(out, "last_elevation_deg", elevation(v.lastElevationDeg));
    member(out, "lowest_heard_descending_m", roundedFact(v.lowestHeardDescendingM, Quantity::HeightM));
}

QString angle(double degrees)
{
    return isKnown(degrees) ? localeNumberText(degrees, 1) + QStringLiteral("\u00b0") : QStringLiteral("unknown");
}

// "first fix 12.34 km at 5.1°, last 80.20 km at 0.3°, farthest 95.00 km, lowest heard descending 1,234 m"
QString viewText(const StationView& v)
{
    return QStringLiteral("first fix %1 at %2, last %3 at %4, farthest %5, lowest heard descending %6")
        .arg(factText(v.firstRangeM, Quantity::DistanceM), angle(v.firstElevationDeg),
             factText(v.lastRangeM, Quantity::DistanceM), angle(v.lastElevationDeg),
             factText(v.maxRangeM, Quantity::DistanceM), factText(v.lowestHeardDescendingM, Quantity::HeightM));
}

// "Label:" padded to the report's column.
QString labelled(const QString& label, const QString& text)
{
    constexpr int labelWidth = 23;  // as flight/write/report_text.cpp
    return (label + QLatin1Char(':')).leftJustified(labelWidth) + text;
}

}  // namespace

QByteArray stationJsonMembers(const Flight& flight, const FlightAnalysis& analysis)
{
    const std::optional<StationPlace>& station = analysis.stationPlace;
    QByteArray out;
    if (station) {
        out += ",\"station\":{\"lat\":";
        appendPlainDecimal(out, roundedFact(station->lat, Quantity::Degrees));
        member(out, "lon", roundedFact(station->lon, Quantity::Degrees));
        viewMembers(out, *analysis.station);
        out += '}';
    }
    if (namesStations(flight.source)) {
        out += ",\"stations_heard_longest\":[";
        bool first = true;
        for (const HeardBy& h : analysis.heardLongest) {
            const Station& s = flight.stations[static_cast<std::size_t>(h.station)];
            out += first ? "{\"callsign\":" : ",{\"callsign\":";
            first = false;
            appendJsonString(out, s.callsign);
            member(out, "heard_s", roundedFact(h.heardForS, Quantity::DurationS));
            member(out, "lat", roundedFact(s.lat, Quantity::Degrees));
            member(out, "lon", roundedFact(s.lon, Quantity::Degrees));
            viewMembers(out, h.view);
            out += '}';
        }
        out += ']';
    }
    return out;
}

QStringList stationLines(const Flight& flight, const FlightAnalysis& analysis)
{
    QStringList lines;
    if (analysis.station)
        lines << labelled(QStringLiteral("Station"), viewText(*analysis.station));
    if (namesStations(flight.source))
        for (const HeardBy& h : analysis.heardLongest)
            lines << labelled(QStringLiteral("Heard by ") + flight.stations[static_cast<std::size_t>(h.station)].callsign,
                              factText(h.heardForS, Quantity::DurationS) + QStringLiteral("; ") + viewText(h.view));
    return lines;
}

}  // namespace tarnwick::flight
