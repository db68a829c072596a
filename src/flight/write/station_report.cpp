#include "flight/write/station_report.h"

#include "flight/flight_facts.h"
#include "flight/write/report_json.h"

namespace tarnwick::flight {

namespace {

// The members of a view.
void viewMembers(JsonObject& o, const StationView& v)
{
    o.quantity("first_range_m", v.firstRangeM, Quantity::DistanceM);
    o.quantity("last_range_m", v.lastRangeM, Quantity::DistanceM);
    o.quantity("max_range_m", v.maxRangeM, Quantity::DistanceM);
    o.quantity("last_elevation_deg", v.lastElevationDeg, Quantity::ElevationDeg);
    o.quantity("lowest_heard_descending_m", v.lowestHeardDescendingM, Quantity::HeightM);
}

// "first fix 12.34 km at 5.12°, last 80.20 km at 0.31°, farthest 95.00 km, lowest heard descending 1,234 m"
QString viewText(const StationView& v)
{
    return QStringLiteral("first fix %1 at %2, last %3 at %4, farthest %5, lowest heard descending %6")
        .arg(factText(v.firstRangeM, Quantity::DistanceM), factText(v.firstElevationDeg, Quantity::ElevationDeg),
             factText(v.lastRangeM, Quantity::DistanceM), factText(v.lastElevationDeg, Quantity::ElevationDeg),
             factText(v.maxRangeM, Quantity::DistanceM), factText(v.lowestHeardDescendingM, Quantity::HeightM));
}

// "Label:" padded to the report's column.
QString labelled(const QString& label, const QString& text)
{
    constexpr int labelWidth = 23;  // as flight/write/report_text.cpp
    return (label + QLatin1Char(':')).leftJustified(labelWidth) + text;
}

}  // namespace

void stationJsonMembers(JsonObject& o, const Flight& flight, const FlightAnalysis& analysis)
{
    const std::optional<StationPlace>& station = analysis.stationPlace;
    if (station) {
        JsonObject s(o.name("station"));
        s.quantity("lat", station->lat, Quantity::Degrees);
        s.quantity("lon", station->lon, Quantity::Degrees);
        viewMembers(s, *analysis.station);
    }
    if (namesStations(flight.source)) {
        QByteArray& list = o.name("stations_heard_longest").append('[');
        bool first = true;
        for (const HeardBy& h : analysis.heardLongest) {
            const Station& s = flight.stations[static_cast<std::size_t>(h.station)];
            if (!first)
                list.append(',');
            first = false;
            JsonObject heard(list);
            heard.string("callsign", s.callsign);
            heard.quantity("heard_s", h.heardForS, Quantity::DurationS);
            heard.quantity("lat", s.lat, Quantity::Degrees);
            heard.quantity("lon", s.lon, Quantity::Degrees);
            viewMembers(heard, h.view);
        }
        list.append(']');
    }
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
