#include "flight/write/flight_table.h"

#include "flight/flight_facts.h"
#include "flight/flight_time.h"
#include "text/number_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

const char* const columns[] = {
    "file", "serial", "type", "input", "fixes",
    "first_time", "first_lat", "first_lon", "first_alt_m",
    "launch", "launch_time", "launch_lat", "launch_lon",
    "burst_time", "burst_lat", "burst_lon", "burst_alt_m",
    "landing", "landing_time", "landing_lat", "landing_lon", "landing_radius_m",
    "highest_m", "ascent_rate_m_s", "descent_rate_m_s", "sea_level_descent_rate_m_s",
    "duration_s", "lowest_temp_c", "lowest_temp_alt_m", "stations", "first_station",
};
const char* const stationColumns[] = {
    "station_first_range_m", "station_first_elevation_deg", "station_last_range_m",
    "station_last_elevation_deg", "station_max_range_m", "station_lowest_descending_m",
};

class Line {
public:
    QByteArray bytes;

    void text(const QString& s)
    {
        separate();
        // A text a spreadsheet would run as a formula gets a "'" in front
        // (OWASP's rule against CSV injection): numbers are written by
        // decimal(), so a negative number stays a number.
        static const QString formulaStarts = QStringLiteral("=+-@\t\r");
        const QByteArray utf8 = (!s.isEmpty() && formulaStarts.contains(s.front()) ? QLatin1Char('\'') + s : s).toUtf8();
        // Quoted when it holds a separator, a quote or a line break (RFC 4180).
        if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
            bytes += utf8;
            return;
        }
        QByteArray doubled = utf8;
        bytes += '"' + doubled.replace("\"", "\"\"") + '"';
    }
    // `v` by the rounding rule every report has for its quantity.
    void number(double v, Quantity quantity)
    {
        separate();
        appendQuantity(bytes, v, quantity);
    }
    void count(long long n)
    {
        separate();
        bytes += QByteArray::number(n);
    }
    void time(const RowPlace& p)
    {
        separate();
        if (p.known)
            appendIsoTime(bytes, factTimeMs(p.timeMs));
    }
    void position(const RowPlace& p)
    {
        number(p.known ? p.lat : unknown, Quantity::Degrees);
        number(p.known ? p.lon : unknown, Quantity::Degrees);
    }
    void height(const RowPlace& p) { number(p.known ? p.altitudeM : unknown, Quantity::HeightM); }

private:
    void separate()
    {
        if (!first_)
            bytes += ',';
        first_ = false;
    }
    bool first_ = true;
};

}  // namespace

QByteArray tableHeader(bool station)
{
    QByteArray out;
    for (const char* c : columns)
        out += QByteArray(out.isEmpty() ? "" : ",") + c;
    if (station)
        for (const char* c : stationColumns)
            out += QByteArray(",") + c;
    return out + "\n";
}

QByteArray tableLine(const QString& file, const FlightRow& row, bool station)
{
    Line l;
    l.text(file);
    l.text(row.serial);
    l.text(row.type);
    l.text(row.inputType);
    l.count(row.fixes);
    l.time(row.first);
    l.position(row.first);
    l.height(row.first);
    l.text(row.launchKind);
    l.time(row.launch);
    l.position(row.launch);
    l.time(row.burst);
    l.position(row.burst);
    l.height(row.burst);
    l.text(row.landingKind);
    l.time(row.landing);
    l.position(row.landing);
    l.number(row.landing.known ? row.landingRadiusM : unknown, Quantity::RadiusM);
    l.number(row.highestM, Quantity::HeightM);
    l.number(row.ascentRateMps, Quantity::SpeedMps);
    l.number(row.descentRateMps, Quantity::SpeedMps);
    l.number(row.seaLevelDescentRateMps, Quantity::SpeedMps);
    l.number(row.durationS, Quantity::DurationS);
    l.number(row.lowestTemperatureC, Quantity::TemperatureC);
    l.number(row.lowestTemperatureAltitudeM, Quantity::HeightM);
    l.count(row.stationCount);
    l.text(row.firstStation);
    if (station) {
        const StationView v = row.station.value_or(StationView{});
        l.number(v.firstRangeM, Quantity::DistanceM);
        l.number(v.firstElevationDeg, Quantity::ElevationDeg);
        l.number(v.lastRangeM, Quantity::DistanceM);
        l.number(v.lastElevationDeg, Quantity::ElevationDeg);
        l.number(v.maxRangeM, Quantity::DistanceM);
        l.number(v.lowestHeardDescendingM, Quantity::HeightM);
    }
    return l.bytes + "\n";
}

}  // namespace tarnwick::flight
