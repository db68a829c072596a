// The season's figures as values: the sea-level descent rate against the
// closed-form fall (the standard atmosphere itself: tst_standard_atmosphere),
// a station's range and elevation against hand-computed geometry, the table
// line and the season page.
#include "flight/flight_events.h"
#include "flight/page/season_map.h"
#include "flight/page/season_page.h"
#include "flight/sea_level_rate.h"
#include "flight/station_view.h"
#include "flight/write/flight_table.h"
#include "support/html_page.h"
#include "support/locale_guard.h"
#include "support/map_label_boxes.h"
#include "support/svg_bounds.h"

#include <QTest>

#include <cmath>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(std::vector<RowPlace>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
constexpr double wgs84A = 6378137.0;  // equatorial radius: the ellipsoid is a circle at the equator

bool within(double value, double expected, double relative)
{
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

Fix fixAt(std::int64_t s, double lat, double lon, double altitudeM)
{
    Fix f;
    f.timeMs = s * 1000;
    f.lat = lat;
    f.lon = lon;
    f.altitudeM = altitudeM;
    return f;
}

// ∫ from lo to hi of √(ρ/ρ0) dh in the troposphere, by the published closed
// form of its density ratio, (1 - h/44 329 m)^4.255876.
double troposphereRootIntegral(double lo, double hi)
{
    constexpr double a = 44329, k = 4.255876 / 2 + 1;
    return a / k * (std::pow(1 - lo / a, k) - std::pow(1 - hi / a, k));
}

// A flight of three fixes along the equator from 0°E: launch straight above
// the station at 1 000 m, burst at 0.1°E and 20 000 m, last fix at 0.2°E and
// 500 m.
Flight equatorFlight()
{
    Flight flight;
    flight.fixes = {fixAt(0, 0, 0, 1000), fixAt(3600, 0, 0.1, 20000), fixAt(4800, 0, 0.2, 500)};
    return flight;
}

// Range and elevation at the equator by hand: station at (0, 0, 0), sonde
// at (0, lon, h); both lie in the equatorial plane, a circle of radius a.
double rangeByHand(double lonDeg, double h)
{
    const double r = wgs84A + h;
    return std::sqrt(r * r + wgs84A * wgs84A - 2 * wgs84A * r * std::cos(lonDeg * degree));
}
double elevationByHand(double lonDeg, double h)
{
    const double r = wgs84A + h;
    return std::atan2(r * std::cos(lonDeg * degree) - wgs84A, r * std::sin(lonDeg * degree)) / degree;
}

RowPlace placeAt(double lat, double lon, std::int64_t timeMs = 0)
{
    return {true, timeMs, lat, lon, 100};
}

// A flight of the season launched at (lat, lon) on day `day`, burst 0.3°
// east of it, last heard 0.1° north of that; `landing` "predicted" with a
// search radius of `radiusM`, "heard", or empty for none.
SeasonFlight seasonFlight(const QString& serial, int day, double lat, double lon, const QString& landing, double radiusM = unknown)
{
    FlightRow row;
    row.serial = serial;
    row.type = QStringLiteral("RS41-SG");
    row.first = placeAt(lat, lon, 1686566820000 + day * 86'400'000LL);
    row.launch = row.first;
    row.launchKind = QStringLiteral("heard");
    row.burst = {true, row.first.timeMs + 6'000'000, lat + 0.02, lon + 0.3, 30000};
    row.last = {true, row.burst.timeMs + 1'800'000, lat + 0.1 + 0.03 * (day % 3), lon + 0.3 + 0.04 * day, 2000};
    if (!landing.isEmpty()) {
        row.landing = {true, row.last.timeMs + 300'000, row.last.lat - 0.02, row.last.lon + 0.03, 150};
        row.landingKind = landing;
        row.landingRadiusM = radiusM;
    }
    row.seaLevelDescentRateMps = -5;
    return {serial + QStringLiteral(".log"), QString(), row};
}

// The fields of a CSV line without quoted commas.
QStringList fields(const QByteArray& line)
{
    return QString::fromUtf8(line).trimmed().split(QLatin1Char(','));
}

}  // namespace

class TestSeasonModel : public QObject {
    Q_OBJECT

private slots:
    // The sea-level equivalent of a fall: a sonde falling with a constant
    // sea-level speed v0 takes T = ∫√(ρ/ρ0) dh / v0 between two heights (the
    // troposphere's closed form); from T the rate gives v0 back.  At sea
    // level the two speeds are one; over a short stretch at 5 km the speed
    // scales by √(ρ/ρ0) of the table.
    void seaLevelRate_data()
    {
        QTest::addColumn<double>("fromM");
        QTest::addColumn<double>("toM");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const double v0 = 5.5;
        QTest::newRow("3 km to 1 km under the fall law") << 3000.0 << 1000.0 << troposphereRootIntegral(1000, 3000) / v0
                                                         << -v0 << 2e-3;
        QTest::newRow("10 km to the ground under the fall law") << 10000.0 << 0.0 << troposphereRootIntegral(0, 10000) / v0
                                                                << -v0 << 3e-3;
        QTest::newRow("at sea level") << 20.0 << 0.0 << 4.0 << -5.0 << 1e-3;
        QTest::newRow("20 m at 5 km") << 5010.0 << 4990.0 << 2.0 << -10 * std::sqrt(0.73643 / 1.2250) << 1e-3;
        QTest::newRow("rising") << 1000.0 << 1050.0 << 10.0 << 5 * std::sqrt(1.1117 / 1.2250) << 3e-3;
    }
    void seaLevelRate()
    {
        QFETCH(double, fromM);
        QFETCH(double, toM);
        QFETCH(double, seconds);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const double v0 = seaLevelRateMps(fromM, 1000, toM, 1000 + std::llround(seconds * 1000));
        QVERIFY2(within(v0, expected, tolerance), qPrintable(QString::number(v0)));
    }

    void seaLevelRateUnknown()
    {
        QVERIFY(std::isnan(seaLevelRateMps(1000, 5000, 900, 5000)));  // no time passed
        QVERIFY(std::isnan(seaLevelRateMps(1000, 5000, unknown, 9000)));
        QVERIFY(std::isnan(seaLevelRateMps(120000, 0, 100000, 9000)));  // beyond the standard
    }

    // A flight's near-ground figure takes the stretch of its descent rate:
    // the last two minutes after the burst.  A fall at a sea-level speed of
    // 5 m/s heard at 2 300 m, then at 500 m and on the ground 99 s later, as
    // the fall law has it: the last two fixes make the stretch.
    void seaLevelDescentOfAFlight()
    {
        const double v0 = 5;
        const double stretchS = troposphereRootIntegral(0, 500) / v0;
        QVERIFY(stretchS > 60 && stretchS < 120);  // the fixture's stretch lies within the two minutes
        const std::int64_t groundMs = 3'000'000;
        Flight flight;
        flight.fixes = {fixAt(0, 50, 10, 100), fixAt(600, 50, 10, 4000), fixAt(2500, 50, 10, 2300),
                        fixAt(0, 50, 10, 500), fixAt(0, 50, 10, 0)};
        flight.fixes[3].timeMs = groundMs - std::llround(stretchS * 1000);
        flight.fixes[4].timeMs = groundMs;
        const FlightEvents events = findEvents(flight);
        QCOMPARE(events.burst, 1);
        const double rate = seaLevelDescentRateMps(flight, events);
        QVERIFY2(within(rate, -v0, 2e-3), qPrintable(QString::number(rate)));
        QVERIFY(std::fabs(events.descentRateMps) > std::fabs(rate) * 0.99);  // slower in denser air, barely at 500 m

        flight.fixes.pop_back();  // one fix left in the last two minutes: no rate
        QVERIFY(std::isnan(seaLevelDescentRateMps(flight, findEvents(flight))));
        flight.fixes.resize(2);  // no burst heard
        QVERIFY(std::isnan(seaLevelDescentRateMps(flight, findEvents(flight))));

        // Lost 66 s after the burst, while tumbling: no rate, in the row
        // either, so the season's histogram leaves the flight out.
        Flight lost;
        lost.fixes = {fixAt(0, 50, 10, 100), fixAt(1200, 50, 10, 30100), fixAt(1230, 50, 10, 28500),
                      fixAt(1266, 50, 10, 26500)};
        const FlightEvents lostEvents = findEvents(lost);
        QCOMPARE(lostEvents.burst, 1);
        QVERIFY(std::isnan(seaLevelDescentRateMps(lost, lostEvents)));
        QVERIFY(std::isnan(flightRow(lost, analysisOf(lost, lostEvents)).seaLevelDescentRateMps));
        QVERIFY(std::isnan(flightRow(lost, analysisOf(lost, lostEvents)).descentRateMps));
    }

    // Range and elevation on the ellipsoid against the equator's circle.
    void rangeAndElevationByHand_data()
    {
        QTest::addColumn<double>("lonDeg");
        QTest::addColumn<double>("heightM");
        QTest::newRow("straight above") << 0.0 << 1000.0;
        QTest::newRow("11 km east, 20 km up") << 0.1 << 20000.0;
        QTest::newRow("22 km east, 500 m up") << 0.2 << 500.0;
        QTest::newRow("below the horizon, 222 km east at 1 km") << 2.0 << 1000.0;
    }
    void rangeAndElevationByHand()
    {
        QFETCH(double, lonDeg);
        QFETCH(double, heightM);
        const RangeAndElevation seen = rangeAndElevation(StationPlace{0, 0, 0}, 0, lonDeg, heightM);
        QVERIFY2(std::fabs(seen.rangeM - rangeByHand(lonDeg, heightM)) < 1e-3, qPrintable(QString::number(seen.rangeM)));
        QVERIFY2(std::fabs(seen.elevationDeg - elevationByHand(lonDeg, heightM)) < 1e-6,
                 qPrintable(QString::number(seen.elevationDeg)));
    }

    // The view of a whole flight: first, last, greatest range and the
    // lowest height heard after the burst.
    void stationViewOfAFlight()
    {
        const Flight flight = equatorFlight();
        const FlightEvents events = findEvents(flight);
        QCOMPARE(events.burst, 1);
        const StationView v = stationView(flight, events, StationPlace{0, 0, 0});
        QCOMPARE(v.firstFix, 0);
        QCOMPARE(v.lastFix, 2);
        QVERIFY(std::fabs(v.firstRangeM - 1000) < 1e-6);
        QVERIFY(std::fabs(v.firstElevationDeg - 90) < 1e-9);
        QVERIFY(std::fabs(v.lastRangeM - rangeByHand(0.2, 500)) < 1e-3);
        QVERIFY(std::fabs(v.lastElevationDeg - elevationByHand(0.2, 500)) < 1e-6);
        // Greatest at the burst: 22.9 km up high beats 22.3 km twice as far east but low.
        QCOMPARE(v.maxRangeFix, 1);
        QVERIFY(std::fabs(v.maxRangeM - rangeByHand(0.1, 20000)) < 1e-3);
        QCOMPARE(v.lowestHeardDescendingM, 500.0);

        // Still rising when lost: nothing was heard descending.
        Flight rising = flight;
        rising.fixes.pop_back();
        QVERIFY(std::isnan(stationView(rising, findEvents(rising), StationPlace{0, 0, 0}).lowestHeardDescendingM));
    }

    // Telemetry: the stations that heard the flight longest, each with its
    // own view, those without a position left out.
    void stationsHeardLongest()
    {
        Flight flight = equatorFlight();
        flight.source = Source::Json;
        flight.stations = {{QStringLiteral("A"), 0, 0}, {QStringLiteral("B"), 0, 0.2}, {QStringLiteral("C"), unknown, unknown}};
        setStationsOf(flight, 0, {0, 2});
        setStationsOf(flight, 1, {0, 1, 2});
        setStationsOf(flight, 2, {1, 2});
        const std::vector<HeardBy> heard = tarnwick::flight::longestHearing(flight, findEvents(flight), 10);
        QCOMPARE(heard.size(), std::size_t(2));
        QCOMPARE(heard[0].station, 0);  // 3 600 s against B's 1 200 s
        QCOMPARE(heard[0].heardForS, 3600.0);
        QCOMPARE(heard[1].station, 1);
        QCOMPARE(heard[1].heardForS, 1200.0);
        QCOMPARE(heard[0].view.lastFix, 1);
        QVERIFY(std::fabs(heard[0].view.lastRangeM - rangeByHand(0.1, 20000)) < 1e-3);
        QCOMPARE(heard[1].view.firstFix, 1);
        QVERIFY(std::fabs(heard[1].view.lastRangeM - 500) < 1e-3);  // straight above B
        QCOMPARE(tarnwick::flight::longestHearing(flight, findEvents(flight), 1).size(), std::size_t(1));
    }

    // The table line: one field a column, in every locale the same bytes;
    // what the flight lacks is empty; a file name with a comma or a quote
    // is quoted.
    void tableLineColumns()
    {
        const Flight flight = equatorFlight();
        const FlightEvents events = findEvents(flight);
        const FlightRow row = flightRow(flight, analysisOf(flight, events, nullptr, StationPlace{0, 0, 0}));
        QByteArray reference;
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const QByteArray line = tarnwick::flight::tableLine(QStringLiteral("f.log"), row, true);
            if (reference.isEmpty())
                reference = line;
            QCOMPARE(line, reference);
        }
        const QStringList header = fields(tableHeader(true));
        const QStringList f = fields(reference);
        QCOMPARE(f.size(), header.size());
        const auto at = [&](const char* column) { return f.at(header.indexOf(QLatin1String(column))); };
        QCOMPARE(at("file"), QStringLiteral("f.log"));
        QCOMPARE(at("first_time"), QStringLiteral("1970-01-01T00:00:00Z"));
        QCOMPARE(at("burst_alt_m"), QStringLiteral("20000"));
        QCOMPARE(at("burst_lon"), QStringLiteral("0.1"));
        QCOMPARE(at("ascent_rate_m_s"), QStringLiteral("5.3"));  // 19 000 m in 3 600 s
        QCOMPARE(at("highest_m"), QStringLiteral("20000"));
        QCOMPARE(at("duration_s"), QStringLiteral("4800"));
        QCOMPARE(at("lowest_temp_c"), QString());  // no temperature
        QCOMPARE(at("station_first_range_m"), QStringLiteral("1000"));
        QCOMPARE(at("station_first_elevation_deg"), QStringLiteral("90"));
        QCOMPARE(at("station_lowest_descending_m"), QStringLiteral("500"));
        QCOMPARE(at("station_last_range_m"), QString::number(std::round(rangeByHand(0.2, 500) / 10) * 10, 'f', 0));  // to 10 m

        QCOMPARE(fields(tableHeader(false)).size(), header.size() - 6);
        QCOMPARE(fields(tableLine(QStringLiteral("f.log"), row, false)).size(), header.size() - 6);
        QVERIFY(tableLine(QStringLiteral("a,b \"c\".log"), row, false).startsWith("\"a,b \"\"c\"\".log\","));
    }

    // Mean and spread (sample standard deviation) of the histograms.
    void meanAndSpread()
    {
        const Spread s = spreadOf({2, 4, 4, 4, 5, 5, 7, 9});
        QCOMPARE(s.mean, 5.0);
        QVERIFY(std::fabs(s.deviation - std::sqrt(32.0 / 7)) < 1e-12);
        QVERIFY(std::isnan(spreadOf({3}).deviation));
        QCOMPARE(spreadOf({3}).mean, 3.0);
    }

    // The season page: well-formed, the flights in launch order whatever
    // order they come in, each link where it was given, a landing chart and
    // two histograms; where no flight came down, a note in the chart's place.
    void seasonPageOrderAndCharts()
    {
        const Flight flight = equatorFlight();
        const FlightEvents events = findEvents(flight);
        FlightRow early = flightRow(flight, analysisOf(flight, events));
        early.seaLevelDescentRateMps = -4.5;
        FlightRow late = early;
        late.seaLevelDescentRateMps = -5.5;
        late.first.timeMs += 86'400'000;
        late.burst.altitudeM = 30000;
        FlightRow rising = flightRow(flight, analysisOf(flight, events));
        rising.burst = RowPlace{};
        rising.seaLevelDescentRateMps = unknown;
        rising.first.timeMs += 2 * 86'400'000;
        LocaleGuard guard("C");
        const QByteArray page = seasonPage({{QStringLiteral("late.log"), QStringLiteral("late.html"), late},
                                            {QStringLiteral("rising.log"), QString(), rising},
                                            {QStringLiteral("early.log"), QString(), early}},
                                           false);
        const ParsedPage parsed = parsePage(page);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, 3);
        const int e = page.indexOf("early.log"), l = page.indexOf("late.log"), r = page.indexOf("rising.log");
        QVERIFY(e > 0 && e < l && l < r);
        QVERIFY(page.contains("<a href=\"late.html\">1970-01-02T00:00:00Z</a>"));
        // No script, nothing fetched: the only URL is the SVG namespace name, the only link the flight's own page.
        QString text = QString::fromUtf8(page);
        text.remove(QStringLiteral("xmlns=\"http://www.w3.org/2000/svg\""));
        QCOMPARE(text.count(QStringLiteral("href=")), 1);
        for (const char* word : {"<script", "http:", "https:", "url(", "@import", "src=", "@font-face"})
            QVERIFY2(!text.contains(QLatin1String(word), Qt::CaseInsensitive), word);
        int bars = 0;
        for (const SvgElement& el : parsed.elements)
            bars += el.attributes.value(QStringLiteral("class")) == QLatin1String("bar");
        QVERIFY(bars >= 2);  // 20 000 m and 30 000 m fall in different bins
        QVERIFY(page.contains("mean 25000 m, spread \u00b1 7071 m, 2 flights"));
        QVERIFY(page.contains("mean 5.0 m/s, spread \u00b1 0.7 m/s, 2 flights"));

        const QByteArray none = seasonPage({{QStringLiteral("rising.log"), QString(), rising}}, false);
        const ParsedPage noneParsed = parsePage(none);
        QVERIFY2(noneParsed.error.isEmpty(), qPrintable(noneParsed.error));
        QCOMPARE(noneParsed.missingNotes.size(), 3);  // no landing, no burst, no descent rate
    }

    // Launch sites by single linkage at 50 km along the ellipsoid (a degree
    // of longitude on the equator is 111.32 km): a chain of launches 40 km
    // apart is one site whatever their order; 49 km is one site, 51 km two;
    // sites numbered by their first launch; an unknown place in none.
    void launchSites_data()
    {
        QTest::addColumn<std::vector<RowPlace>>("places");
        QTest::addColumn<std::vector<int>>("sites");
        QTest::newRow("chain, middle last") << std::vector<RowPlace>{placeAt(0, 0), placeAt(0, 0.72), placeAt(0, 0.36)}
                                            << std::vector<int>{0, 0, 0};
        QTest::newRow("49 km") << std::vector<RowPlace>{placeAt(0, 0), placeAt(0, 0.44)} << std::vector<int>{0, 0};
        QTest::newRow("51 km") << std::vector<RowPlace>{placeAt(0, 0), placeAt(0, 0.46)} << std::vector<int>{0, 1};
        QTest::newRow("numbered by first, unknown")
            << std::vector<RowPlace>{placeAt(50, 10), RowPlace{}, placeAt(0, 0), placeAt(50.1, 10.1), placeAt(-33.9, 151.2)}
            << std::vector<int>{0, -1, 1, 0, 2};
        QTest::newRow("across the antimeridian") << std::vector<RowPlace>{placeAt(-43.5, 179.9), placeAt(-43.5, -179.9)}
                                                 << std::vector<int>{0, 0};
        QTest::newRow("none") << std::vector<RowPlace>{} << std::vector<int>{};
    }
    void launchSites()
    {
        QFETCH(std::vector<RowPlace>, places);
        QFETCH(std::vector<int>, sites);
        QCOMPARE(tarnwick::flight::launchSites(places), sites);
    }

    // A season from two sites 800 km apart: a map for each, after a note
    // saying so, each with its own launches and landings, every landing
    // labelled with its serial (inside the frame, no two overlapping), and a
    // search circle around each predicted landing that has a radius.
    void seasonTwoSites()
    {
        const std::vector<SeasonFlight> flights{
            seasonFlight(QStringLiteral("S1000001"), 0, 52.2, 8.0, QStringLiteral("predicted"), 3000),
            seasonFlight(QStringLiteral("S1000002"), 1, 45.0, 10.0, QStringLiteral("predicted"), 5000),
            seasonFlight(QStringLiteral("S1000003"), 2, 52.25, 8.1, QStringLiteral("heard")),
            seasonFlight(QStringLiteral("S1000004\U0001F388"), 3, 52.2, 8.0, QStringLiteral("predicted"), 2000),
            seasonFlight(QStringLiteral("S1000005"), 4, 45.0, 10.05, QString()),
            seasonFlight(QStringLiteral("S1000006"), 5, 52.15, 7.95, QStringLiteral("predicted")),  // no radius
        };
        LocaleGuard guard("C");
        const QByteArray page = seasonPage(flights, false);
        const ParsedPage parsed = parsePage(page);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, 4);  // two maps, two histograms
        QVERIFY(page.contains("2 launch sites: flights launched within 50 km of one another share a site and a map."));
        QVERIFY(page.contains("<h3>Site 1: 4 flights launched around 52.20\u00b0 N, 8.01\u00b0 E</h3>"));
        QVERIFY(page.contains("<h3>Site 2: 2 flights launched around 45.00\u00b0 N, 10.03\u00b0 E</h3>"));
        const QString outside = svgcheck::outsideViewBox(QString::fromUtf8(page));
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        const struct {
            int launches, landings, circles;
            QStringList labels;
        } maps[] = {{4, 4, 2, {"S1000001", "S1000003", "S1000004", "S1000006"}}, {2, 2, 1, {"S1000002", "S1000005"}}};
        for (int chart = 0; chart < 2; ++chart) {
            int launches = 0, landings = 0;
            std::vector<QPointF> predictedAt;
            std::vector<std::vector<QPointF>> circles;
            for (std::size_t i = 0; i < parsed.elements.size(); ++i) {
                const SvgElement& e = parsed.elements[i];
                if (e.chart != chart)
                    continue;
                const QString cls = e.attributes.value(QStringLiteral("class"));
                // Markers of the map, not of its legend: their titles name the flight's file.
                const bool ofFlight = i + 1 < parsed.elements.size() && parsed.elements[i + 1].text.contains(QLatin1String(".log"));
                launches += cls == QLatin1String("marker launches") && ofFlight;
                landings += (cls == QLatin1String("marker predicted") || cls == QLatin1String("marker heardland")
                             || cls == QLatin1String("marker lastfix")) && ofFlight;
                if (cls == QLatin1String("marker predicted") && ofFlight) {
                    const std::vector<QPointF> corners = polylinePoints(parsed.elements[i + 2]);
                    predictedAt.push_back((corners[0] + corners[2]) / 2);
                }
                if (cls == QLatin1String("search") && e.name == QLatin1String("polygon"))
                    circles.push_back(polylinePoints(e));
            }
            QCOMPARE(launches, maps[chart].launches);
            QCOMPARE(landings, maps[chart].landings);
            QCOMPARE(int(circles.size()), maps[chart].circles);
            // Each circle around a predicted landing: its points' mean at the marker.
            for (const std::vector<QPointF>& ring : circles) {
                QPointF sum;
                for (std::size_t k = 0; k + 1 < ring.size(); ++k)  // the first point closes the ring
                    sum += ring[k];
                const QPointF centre = sum / double(ring.size() - 1);
                QVERIFY(std::any_of(predictedAt.begin(), predictedAt.end(), [&](QPointF p) {
                    return std::hypot(p.x() - centre.x(), p.y() - centre.y()) < 1.5;
                }));
            }
            const std::vector<MapLabel> labels = mapLabels(parsed, chart, QStringLiteral("maplabel"));
            QStringList texts;
            for (const MapLabel& l : labels)
                texts << l.text;
            texts.sort();
            QCOMPARE(texts, maps[chart].labels);
            const QString fault = labelFault(labels, plotFrame(parsed, chart));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
};

QTEST_GUILESS_MAIN(TestSeasonModel)
#include "tst_season_model.moc"
