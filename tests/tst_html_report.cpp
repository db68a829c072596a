// The flight page: golden pages of two small flights, well-formed XML,
// self-contained, numbers by locale, pages that say what is missing, and a
// long flight reduced to a light page that keeps its burst and ends.
#include "flight/flight_events.h"
#include "flight/page/html_report.h"
#include "flight/read/input_sniffer.h"
#include "flight/read/read_flight.h"
#include "support/golden_files.h"
#include "support/html_flights.h"
#include "support/html_page.h"
#include "support/locale_guard.h"
#include "support/svg_bounds.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(Flight)
Q_DECLARE_METATYPE(FlightEvents)

namespace {

const QString dataDir = QStringLiteral(TARNWICK_TEST_DATA "/html/");
constexpr std::int64_t t0 = 1686566820000;  // 2023-06-12T10:47:00Z

Fix fix(int seconds, double lat, double lon, double alt, double temp, double humidity, double vs)
{
    Fix f;
    f.timeMs = t0 + seconds * 1000LL;
    f.lat = lat;
    f.lon = lon;
    f.altitudeM = alt;
    f.temperatureC = temp;
    f.humidityPct = humidity;
    f.verticalSpeedMps = vs;
    return f;
}

// An auto_rx flight with a burst at 10 620 m, fixes every five minutes.
Flight burstFlight()
{
    Flight f;
    f.source = Source::AutoRx;
    f.serial = QStringLiteral("S3240815");
    f.type = QStringLiteral("RS41-SG");
    f.skipped = 2;
    const double alts[] = {120, 1620, 3120, 4620, 6120, 7620, 9120, 10620, 6000, 2500, 900};
    const double temps[] = {18.2, 8.9, -1.3, -10.8, -21.0, -31.6, -42.4, -50.9, -27.7, 2.4, 12.5};
    const double hums[] = {62, 71, 55, 48, 40, 33, 20, 8, 35, 58, 66};
    for (int i = 0; i < 11; ++i)
        f.fixes.push_back(fix(i * 300, 52.2 + 0.004 * i * (i % 3), 8.0 + 0.045 * i, alts[i], temps[i], hums[i],
                              i <= 7 ? 5 : -12.3));
    return f;
}

FlightEvents burstEvents()
{
    FlightEvents e;
    e.first = 0;
    e.burst = 7;
    e.last = 10;
    e.ascentRateMps = 5.0;
    e.descentRateMps = -5.3;
    e.descentFrom = 9;  // the stretch the rate names
    e.descentTo = 10;
    e.durationS = 3000;
    e.firstToBurstM = 21632.4;
    e.burstToLastM = 9281.7;
    e.firstToLastM = 30911.2;
    e.lowestTemperature = 7;
    return e;
}

// Telemetry of a flight lost while rising, heard by three stations (one of
// them without a position, one with a name that needs escaping), without
// humidity and with one temperature missing.
Flight risingFlight()
{
    Flight f;
    f.source = Source::Json;
    f.serial = QStringLiteral("T1830492");
    f.type = QStringLiteral("RS41-SGP");
    f.stations = {{QStringLiteral("DL1ABC"), 52.05, 8.21},
                  {QStringLiteral("DB0<&>\"X\""), 52.31, 7.70},
                  {QStringLiteral("DO2NOPOS"), unknown, unknown}};
    for (int i = 0; i < 8; ++i) {
        Fix x = fix(i * 120, 52.1 - 0.002 * i, 8.0 - 0.006 * i * i, 300 + 600 * i, 14.0 - 3.9 * i, unknown, 5);
        if (i == 4)
            x.temperatureC = unknown;
        f.fixes.push_back(x);
        setStationsOf(f, f.fixes.size() - 1, i < 3 ? std::vector<int>{0} : std::vector<int>{0, 1, 2});
    }
    return f;
}

FlightEvents risingEvents()
{
    FlightEvents e;
    e.first = 0;
    e.last = 7;
    e.durationS = 840;
    e.firstToLastM = 2523.8;
    e.lowestTemperature = 7;
    e.stationCount = 3;
    e.firstStation = 0;
    e.farthestStation = 1;
    e.farthestFix = 0;
    e.farthestDistanceM = 33102.5;
    return e;
}

// A flight of tests/data/flight/ as the readers make it.
Flight fromFile(const char* name)
{
    const QByteArray bytes = fileBytes(QStringLiteral(TARNWICK_TEST_DATA "/flight/") + QLatin1String(name));
    return readFlight(bytes, sniffSource(bytes).value_or(Source::AutoRx));
}

// The page of `flight` and `events` under the C locale.
QByteArray page(const Flight& flight, const FlightEvents& events)
{
    LocaleGuard guard("C");
    return htmlReport(flight, events);
}

// The elements of chart `chart` named `name` with class `cssClass`.
std::vector<SvgElement> find(const ParsedPage& p, int chart, const QString& name, const QString& cssClass)
{
    std::vector<SvgElement> found;
    for (const SvgElement& e : p.elements)
        if (e.chart == chart && e.name == name && e.attributes.value(QStringLiteral("class")) == cssClass)
            found.push_back(e);
    return found;
}

// Every attribute value of the page's SVG that holds coordinates.
QStringList coordinates(const ParsedPage& p)
{
    QStringList values;
    for (const SvgElement& e : p.elements)
        for (const char* name : {"points", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "width", "height", "transform"})
            if (e.attributes.contains(QLatin1String(name)))
                values << e.attributes.value(QLatin1String(name));
    return values;
}

}  // namespace

class TestHtmlReport : public QObject {
    Q_OBJECT

private slots:
    void golden_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::addColumn<FlightEvents>("events");
        QTest::addColumn<QString>("file");
        QTest::newRow("burst") << burstFlight() << burstEvents() << "burst.html";
        QTest::newRow("lost while rising, stations") << risingFlight() << risingEvents() << "rising.html";
        const Flight landed = fromFile("landed.log");
        QTest::newRow("heard on the ground") << landed << findEvents(landed) << "landed.html";
        const Flight midair = fromFile("midair.log");
        QTest::newRow("first heard at 5 km") << midair << findEvents(midair) << "midair.html";
    }
    void golden()
    {
        QFETCH(Flight, flight);
        QFETCH(FlightEvents, events);
        QFETCH(QString, file);
        compareGoldenPage(page(flight, events), dataDir + file);
    }

    void wellFormedAndSelfContained_data() { golden_data(); }
    void wellFormedAndSelfContained()
    {
        QFETCH(Flight, flight);
        QFETCH(FlightEvents, events);
        const QByteArray bytes = page(flight, events);
        const ParsedPage parsed = parsePage(bytes);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, 4);
        QVERIFY(parsed.missingNotes.isEmpty());
        // No script, nothing fetched: the only URLs are the SVG namespace name
        // and the landing's geo: link (a place for the phone's map app).
        QString text = QString::fromUtf8(bytes);
        text.remove(QStringLiteral("xmlns=\"http://www.w3.org/2000/svg\""));
        text.remove(QRegularExpression(QStringLiteral("<a href=\"geo:-?[0-9.]+,-?[0-9.]+\">")));
        for (const char* word : {"<script", "http:", "https:", "url(", "@import", "src=", "href=", "@font-face"})
            QVERIFY2(!text.contains(QLatin1String(word), Qt::CaseInsensitive), word);
        QVERIFY(text.contains(QStringLiteral("<h1>") + flight.type + QLatin1Char(' ') + flight.serial + QStringLiteral("</h1>")));
        const QString date = QDateTime::fromMSecsSinceEpoch(flight.fixes.front().timeMs, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY(text.contains(QStringLiteral("First fix ") + date + QStringLiteral(" (UTC)")));
        QVERIFY(!text.contains(QStringLiteral("Launched")));
    }

    // The landing heard is marked where the sonde stopped, in the altitude
    // chart and the ground track, with its legend entry; none where it was not heard.
    void landingMarked_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("markers");  // a chart's marker and legend entry
        QTest::newRow("heard on the ground") << "landed.log" << 2;
        QTest::newRow("lost in the air") << "midair.log" << 0;
    }
    void landingMarked()
    {
        QFETCH(QString, file);
        QFETCH(int, markers);
        const Flight flight = fromFile(qPrintable(file));
        const FlightEvents events = findEvents(flight);
        const ParsedPage parsed = parsePage(page(flight, events));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        for (int chart : {0, 2})
            QCOMPARE(int(find(parsed, chart, QStringLiteral("g"), QStringLiteral("marker landing")).size()), markers);
        QCOMPARE(int(find(parsed, 1, QStringLiteral("g"), QStringLiteral("marker landing")).size()), 0);
        if (markers == 0)
            return;
        // In the altitude chart, at the landing's time: 30 of the flight's 35 minutes.
        const std::vector<SvgElement> titles = find(parsed, 0, QStringLiteral("polygon"), QString());
        bool atLanding = false;
        for (const SvgElement& e : titles) {
            const QStringList corners = e.attributes.value(QStringLiteral("points")).split(QLatin1Char(' '));
            atLanding = atLanding || (corners.size() == 3 && std::fabs(corners[0].section(QLatin1Char(','), 0, 0).toDouble() - (64 + 632.0 * 30 / 35)) < 0.1);
        }
        QVERIFY(atLanding);
    }

    // The flights the readers make of real files give well-formed pages
    // with their four charts, the stations' on the ground track.
    void fromFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("stations");
        for (const char* name : {"burst.log", "rising.log", "old.log", "sdcard.log", "sdcard_noheader.log"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0;
        QTest::newRow("stations.json") << QStringLiteral("stations.json") << 1;
        QTest::newRow("stations.json.gz") << QStringLiteral("stations.json.gz") << 1;
    }
    void fromFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, stations);
        const QByteArray bytes = fileBytes(QStringLiteral(TARNWICK_TEST_DATA "/flight/") + file);
        const std::optional<Source> source = sniffSource(bytes);
        QVERIFY(source);
        const Flight flight = readFlight(bytes, *source);
        const ParsedPage parsed = parsePage(page(flight, findEvents(flight)));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts + parsed.missingNotes.size(), 4);
        QVERIFY(parsed.charts >= 2);
        // The ground track: the chart before the Skew-T diagram, or the last when that is missing.
        const bool noSkewT = !parsed.missingNotes.isEmpty() && parsed.missingNotes.last().contains(QLatin1String("Skew-T"));
        const int track = parsed.charts - (noSkewT ? 1 : 2);
        QCOMPARE(!find(parsed, track, QStringLiteral("line"), QStringLiteral("heard")).empty(), stations > 0);
    }

    void inputTextEscaped()
    {
        Flight flight = risingFlight();
        flight.serial = QStringLiteral("<script>alert(1)</script>");
        flight.type = QStringLiteral("RS&41\x01");
        const QByteArray bytes = page(flight, risingEvents());
        const ParsedPage parsed = parsePage(bytes);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QVERIFY(!bytes.contains("<script"));
        QVERIFY(bytes.contains("<h1>RS&amp;41\xEF\xBF\xBD &lt;script&gt;alert(1)&lt;/script&gt;</h1>"));
        QVERIFY(bytes.contains("DB0&lt;&amp;&gt;&quot;X&quot;"));
    }

    // Numbers for the reader follow the locale; coordinates never do.
    void locales()
    {
        const ParsedPage c = parsePage(page(burstFlight(), burstEvents()));
        const QStringList expected = coordinates(c);
        QVERIFY(expected.size() > 100);
        const struct {
            const char* locale;
            const char* burst;  // the burst altitude in the facts table
            const char* tick;   // a tick label of the ground track (km)
        } cases[] = {{"C", "10620 m", ">-5<"}, {"en_US.UTF-8", "10,620 m", ">-5<"}, {"de_DE.UTF-8", "10.620 m", ">-5<"}};
        for (const auto& row : cases) {
            LocaleGuard guard(row.locale);
            QVERIFY2(guard.ok(), row.locale);
            const QByteArray bytes = htmlReport(burstFlight(), burstEvents());
            QVERIFY2(bytes.contains(row.burst), row.locale);
            QVERIFY2(bytes.contains(row.tick), row.locale);
            // The burst's place: coordinates locale-free whatever the locale.
            QVERIFY2(bytes.contains("52.22800\u00b0 N, 8.31500\u00b0 E"), row.locale);
            QCOMPARE(coordinates(parsePage(bytes)), expected);
        }
        LocaleGuard guard("de_DE.UTF-8");
        QVERIFY(htmlReport(burstFlight(), burstEvents()).contains("-50,9 °C"));
    }

    void missing_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::addColumn<FlightEvents>("events");
        QTest::addColumn<int>("charts");
        QTest::addColumn<QStringList>("notes");
        Flight noAltitude = burstFlight();
        for (Fix& f : noAltitude.fixes)
            f.altitudeM = unknown;
        FlightEvents noAltitudeEvents;
        noAltitudeEvents.first = 0;
        noAltitudeEvents.last = 10;
        QTest::newRow("no altitude") << noAltitude << noAltitudeEvents << 1
                                     << QStringList{"No altitude in this file: no chart of altitude over time.",
                                                    "No altitude in this file: no vertical profile.",
                                                    "No altitude in this file: no Skew-T diagram."};
        Flight noTemperature = burstFlight();
        for (Fix& f : noTemperature.fixes)
            f.temperatureC = unknown;
        FlightEvents noTemperatureEvents = burstEvents();
        noTemperatureEvents.lowestTemperature = -1;
        QTest::newRow("no temperature") << noTemperature << noTemperatureEvents << 2
                                        << QStringList{"No temperature in this file: no vertical profile.",
                                                       "No temperature in this file: no Skew-T diagram."};
        Flight one = burstFlight();
        one.fixes.resize(1);
        FlightEvents oneEvents;
        oneEvents.first = 0;
        oneEvents.last = 0;
        oneEvents.lowestTemperature = 0;
        QTest::newRow("one fix") << one << oneEvents << 0
                                 << QStringList{"Only one fix with an altitude: no chart of altitude over time.",
                                                "Fewer than two fixes with both altitude and temperature: no vertical profile.",
                                                "Only one fix: no ground track.",
                                                "Fewer than two levels of the ascent with height and temperature: no Skew-T diagram."};
        Flight none = burstFlight();
        none.fixes.clear();
        QTest::newRow("no fix") << none << FlightEvents{} << 0
                                << QStringList{"No altitude in this file: no chart of altitude over time.",
                                               "No altitude in this file: no vertical profile.",
                                               "No position in this file: no ground track.",
                                               "No altitude in this file: no Skew-T diagram."};
    }
    void missing()
    {
        QFETCH(Flight, flight);
        QFETCH(FlightEvents, events);
        QFETCH(int, charts);
        QFETCH(QStringList, notes);
        const ParsedPage parsed = parsePage(page(flight, events));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, charts);
        QCOMPARE(parsed.missingNotes, notes);
        // A chart that is drawn has lines in it.
        for (int chart = 0; chart < charts; ++chart) {
            int lines = 0;
            for (const SvgElement& e : parsed.elements)
                lines += e.chart == chart && e.name == QLatin1String("polyline") && polylinePoints(e).size() >= 2;
            QVERIFY(lines > 0);
        }
    }

    // Values no sonde reports (infinite, subnormal, beyond any scale) never
    // reach the page as a number: every chart coordinate lies inside its
    // chart, and no label says nan or inf or runs to dozens of digits.
    void degenerateValues_data()
    {
        QTest::addColumn<Flight>("flight");
        const double inf = std::numeric_limits<double>::infinity();
        const auto with = [](double Fix::*field, const std::vector<double>& values) {
            Flight f = burstFlight();
            for (std::size_t i = 0; i < f.fixes.size(); ++i)
                f.fixes[i].*field = values[i % values.size()];
            return f;
        };
        QTest::newRow("altitudes 0 and a subnormal") << with(&Fix::altitudeM, {0.0, 4.9e-310});
        QTest::newRow("all altitudes 1e20") << with(&Fix::altitudeM, {1e20});
        QTest::newRow("altitudes 1e12") << with(&Fix::altitudeM, {1e12});
        QTest::newRow("one altitude infinite") << with(&Fix::altitudeM, {100.0, 200.0, inf});
        QTest::newRow("one altitude minus infinite") << with(&Fix::altitudeM, {100.0, 200.0, -inf});
        QTest::newRow("temperature infinite") << with(&Fix::temperatureC, {-20.0, inf});
        QTest::newRow("humidity minus infinite") << with(&Fix::humidityPct, {50.0, -inf});
        QTest::newRow("latitudes subnormal") << with(&Fix::lat, {4.9e-310, 1e-300});
        // A download heard on the ground by stations with places: the ground
        // track's legend holds every event, the first-heard line and the
        // stations, more than one row of the chart's width takes.
        QTest::newRow("landing heard, stations")
            << readFlight(fileBytes(QStringLiteral(TARNWICK_TEST_DATA "/flight/landed_stations.ndjson")), Source::Json);
    }
    void degenerateValues()
    {
        QFETCH(Flight, flight);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            const QString text = QString::fromUtf8(htmlReport(flight, findEvents(flight)));
            const QString wrong = svgcheck::outsideViewBox(text);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            const QRegularExpression impossible(QStringLiteral("\\b(nan|inf)\\b|\\d{20}"),
                                                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = impossible.match(text);
            QVERIFY2(!m.hasMatch(), qPrintable(text.mid(std::max(0, int(m.capturedStart()) - 60), 140)));
        }
    }

    // 10^5 fixes give a page under 1 MB whose lines still start at the
    // launch, pass through the burst (the highest point drawn) and end at
    // the last fix.
    void longFlight()
    {
        const Flight flight = syntheticFlight(100000);
        const FlightEvents events = syntheticEvents(flight);
        const QByteArray bytes = page(flight, events);
        QVERIFY2(bytes.size() < 1000000, qPrintable(QString::number(bytes.size())));
        const ParsedPage parsed = parsePage(bytes);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, 4);
        for (int chart : {0, 2}) {
            const std::vector<SvgElement> ascent = find(parsed, chart, QStringLiteral("polyline"), QStringLiteral("ascent"));
            const std::vector<SvgElement> descent = find(parsed, chart, QStringLiteral("polyline"), QStringLiteral("descent"));
            QCOMPARE(ascent.size(), std::size_t(1));
            QCOMPARE(descent.size(), std::size_t(1));
            const std::vector<QPointF> up = polylinePoints(ascent[0]);
            const std::vector<QPointF> down = polylinePoints(descent[0]);
            QVERIFY(up.size() >= 2 && down.size() >= 2);
            QVERIFY(up.size() + down.size() < 6000);
            QCOMPARE(up.back(), down.front());
            // The markers of launch, burst and last fix sit on the line's ends and its burst.
            std::vector<SvgElement> circles;
            for (const SvgElement& e : parsed.elements)
                if (e.chart == chart && e.name == QLatin1String("circle"))
                    circles.push_back(e);
            QVERIFY(!circles.empty());
            const QPointF launch(tarnwick::parseDecimal(circles[0].attributes.value(QStringLiteral("cx"))),
                                 tarnwick::parseDecimal(circles[0].attributes.value(QStringLiteral("cy"))));
            QCOMPARE(up.front(), launch);
            if (chart == 0) {
                double highest = up.front().y();
                for (const auto* line : {&up, &down})
                    for (const QPointF& p : *line)
                        highest = std::min(highest, p.y());
                QCOMPARE(up.back().y(), highest);
                QCOMPARE(down.back().x(), 64.0 + 632.0);  // the right end of the time axis
            }
        }
        // The profile's lines reach the burst's altitude and both ends too.
        const std::vector<SvgElement> profileUp = find(parsed, 1, QStringLiteral("polyline"), QStringLiteral("ascent"));
        QCOMPARE(profileUp.size(), std::size_t(2));  // temperature and humidity
    }

    // A silence of 24 minutes on the way up breaks the ascent's line in each
    // chart where it falls, and a note under each says so; fixes five
    // minutes apart all along are no gap.
    void gaps_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::addColumn<FlightEvents>("events");
        QTest::addColumn<int>("ascentLines");  // in the altitude chart and the ground track
        Flight gap = syntheticFlight(2000);
        const std::int64_t from = gap.fixes.front().timeMs + 1000000, to = from + 24 * 60000;
        gap.fixes.erase(std::remove_if(gap.fixes.begin(), gap.fixes.end(),
                                       [&](const Fix& f) { return f.timeMs > from && f.timeMs < to; }),
                        gap.fixes.end());
        QTest::newRow("24 minutes unheard") << gap << syntheticEvents(gap) << 2;
        QTest::newRow("a fix every 5 minutes") << burstFlight() << burstEvents() << 1;
    }
    void gaps()
    {
        QFETCH(Flight, flight);
        QFETCH(FlightEvents, events);
        QFETCH(int, ascentLines);
        const QByteArray bytes = page(flight, events);
        const ParsedPage parsed = parsePage(bytes);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(int(bytes.count("<p class=\"note\">Lines break where no fix was heard for over 60 s.</p>")),
                 ascentLines > 1 ? 3 : 0);
        for (int chart : {0, 2})
            QCOMPARE(int(find(parsed, chart, QStringLiteral("polyline"), QStringLiteral("ascent")).size()), ascentLines);
        QCOMPARE(int(find(parsed, 1, QStringLiteral("polyline"), QStringLiteral("ascent")).size()), 2 * ascentLines);
        if (ascentLines == 1)
            return;
        // The altitude chart's lines end and start at the fixes around the gap.
        const std::vector<SvgElement> lines = find(parsed, 0, QStringLiteral("polyline"), QStringLiteral("ascent"));
        const auto timeX = [&](std::int64_t t) {
            return 64 + 632.0 * double(t - flight.fixes.front().timeMs)
                / double(flight.fixes.back().timeMs - flight.fixes.front().timeMs);
        };
        std::size_t after = 1;  // the first fix after the longest silence
        for (std::size_t i = 1; i < flight.fixes.size(); ++i)
            if (flight.fixes[i].timeMs - flight.fixes[i - 1].timeMs > flight.fixes[after].timeMs - flight.fixes[after - 1].timeMs)
                after = i;
        QVERIFY(std::fabs(polylinePoints(lines[0]).back().x() - timeX(flight.fixes[after - 1].timeMs)) <= 0.05);
        QVERIFY(std::fabs(polylinePoints(lines[1]).front().x() - timeX(flight.fixes[after].timeMs)) <= 0.05);
    }

    // A sonde lying in the field for a day, its position, altitude and
    // temperature jittering at sub-pixel scale, still gives a light page.
    void noisyFlight()
    {
        Flight flight = syntheticFlight(1000);
        const FlightEvents events = syntheticEvents(flight);
        Fix resting = flight.fixes.back();
        for (int i = 1; i <= 99000; ++i) {
            Fix f = resting;
            f.timeMs += i * 1000LL;
            f.lat += 0.00005 * std::sin(i * 1.3);
            f.lon += 0.00005 * std::cos(i * 1.7);
            f.altitudeM += 3 * std::sin(i * 2.1);
            f.temperatureC += 2 * std::sin(i * 0.9);
            f.humidityPct += 5 * std::cos(i * 1.1);
            flight.fixes.push_back(f);
        }
        FlightEvents e = events;
        e.last = static_cast<int>(flight.fixes.size()) - 1;
        const QByteArray bytes = page(flight, e);
        QVERIFY2(bytes.size() < 1000000, qPrintable(QString::number(bytes.size())));
        const ParsedPage parsed = parsePage(bytes);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.charts, 4);
    }
};

QTEST_GUILESS_MAIN(TestHtmlReport)
#include "tst_html_report.moc"
