// GPX 1.1, KML and the reports of small realistic flights: golden files under
// every test locale, and the documents read back by gpsbabel and GDAL.
// TARNWICK_REGENERATE_GOLDEN=1 writes the golden files instead of comparing.

#include "flight/flight_events.h"
#include "flight/flight_facts.h"
#include "flight/page/html_report.h"
#include "flight/flight_time.h"
#include "flight/landing/flight_ends.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/read/read_flight.h"
#include "flight/write/report_json.h"
#include "flight/write/report_text.h"
#include "flight/write/flight_naming.h"
#include "support/flight_fixtures.h"
#include "support/flight_outputs.h"
#include "support/golden_files.h"
#include "support/locale_guard.h"
#include "support/test_files.h"
#include "text/number_text.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

using namespace tarnwick;
using namespace tarnwick::flight;

Q_DECLARE_METATYPE(tarnwick::flight::Source)
Q_DECLARE_METATYPE(tarnwick::flight::Quantity)
Q_DECLARE_METATYPE(tarnwick::flight::Flight)

namespace {

const QString dataDir = flightDataDir();

// As the converter reports: with the estimated ends on sea level.
QByteArray reportBytes(const Flight& flight) { return convertedOutputs(flight).reportText; }

// Compares `actual` with the golden file `golden` among the fixtures.
void compareFlightGolden(const QByteArray& actual, const QString& golden) { compareGolden(actual, dataDir + golden); }

// Standard output of `program` with `arguments`; fails the test when it does
// not run cleanly, and gives the standard error in `errors`.
QByteArray run(const QString& program, const QStringList& arguments, QByteArray* errors = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    // No timeout: it ends by itself, however busy the machine.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << program << arguments << p.readAllStandardError();
    if (errors)
        *errors = p.readAllStandardError();
    return p.readAllStandardOutput();
}

// "lat lon ele" of every track point, as the writers give them.
QStringList trackPoints(const Flight& flight)
{
    QStringList out;
    for (const Fix& fix : flight.fixes) {
        if (!isTrackPoint(fix))
            continue;
        QByteArray t;
        appendPlainDecimal(t, fix.lat);
        t += ' ';
        appendPlainDecimal(t, fix.lon);
        t += ' ';
        appendPlainDecimal(t, fix.altitudeM);
        out << QString::fromLatin1(t);
    }
    return out;
}

// "lat lon ele" of the last `count` rows of gpsbabel's unicsv output (the
// track follows the waypoints), numbers normalised through a double.
QStringList unicsvPoints(const QByteArray& csv, int count, QStringList* times = nullptr)
{
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    const QList<QByteArray> header = lines.value(0).trimmed().split(',');
    const int lat = header.indexOf("Latitude"), lon = header.indexOf("Longitude"), ele = header.indexOf("Altitude");
    const int date = header.indexOf("Date"), time = header.indexOf("Time");
    QStringList out;
    for (int i = std::max(1, int(lines.size()) - count); i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(',');
        QByteArray t;
        for (int column : {lat, lon, ele}) {
            appendPlainDecimal(t, f.value(column).toDouble());
            t += ' ';
        }
        t.chop(1);
        out << QString::fromLatin1(t);
        if (times && date >= 0 && time >= 0)
            *times << QString::fromLatin1(f.value(date) + 'T' + f.value(time));
    }
    return out;
}

// Rounded to what gpsbabel's unicsv writes (6 decimals of degree, 3 of metre).
QStringList rounded(const QStringList& points)
{
    QStringList out;
    for (const QString& p : points) {
        const QStringList v = p.split(' ');
        QByteArray t;
        appendPlainDecimal(t, std::round(v[0].toDouble() * 1e6) / 1e6);
        t += ' ';
        appendPlainDecimal(t, std::round(v[1].toDouble() * 1e6) / 1e6);
        t += ' ';
        appendPlainDecimal(t, std::round(v[2].toDouble() * 1e3) / 1e3);
        out << QString::fromLatin1(t);
    }
    return out;
}

// "Label" -> "text" of the report's lines after the first.
QMap<QString, QString> reportFacts(const Flight& flight, const FlightEvents& events)
{
    QMap<QString, QString> facts;
    const QStringList lines = reportLines(flight, analysisOf(flight, events));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(QLatin1Char(':'));
        facts.insert(lines[i].left(colon), lines[i].mid(colon + 1).trimmed());
    }
    return facts;
}

// "Label" -> "text" of the rows of the page's facts table.
QMap<QString, QString> pageFacts(const QByteArray& page)
{
    QMap<QString, QString> facts;
    static const QRegularExpression row(QStringLiteral("<tr><th>([^<]*)</th><td>(.*?)</td></tr>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));  // the landing's geo: link
    for (auto m = row.globalMatch(QString::fromUtf8(page)); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        facts.insert(r.captured(1), r.captured(2).remove(tag));
    }
    return facts;
}

// A waypoint of the GPX or a placemark of the KML: name -> "time lat lon ele"
// with the numbers rounded as the reports round them (5 decimals of degree,
// whole metres) and the time cut to the second.
QString marked(const QString& time, double lat, double lon, double ele)
{
    QByteArray t = time.left(19).toLatin1() + "Z ";
    appendPlainDecimal(t, std::round(lat * 1e5) / 1e5);
    t += ' ';
    appendPlainDecimal(t, std::round(lon * 1e5) / 1e5);
    t += ' ';
    appendPlainDecimal(t, std::round(ele) + 0.0);
    return QString::fromLatin1(t);
}

QMap<QString, QString> gpxWaypoints(const QByteArray& gpx)
{
    QMap<QString, QString> points;
    QXmlStreamReader xml(gpx);
    double lat = 0, lon = 0, ele = 0;
    QString time, element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("wpt")) {
                lat = xml.attributes().value(QLatin1String("lat")).toDouble();
                lon = xml.attributes().value(QLatin1String("lon")).toDouble();
            } else if (element == QLatin1String("trk")) {
                break;
            }
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            if (element == QLatin1String("ele"))
                ele = xml.text().toDouble();
            else if (element == QLatin1String("time"))
                time = xml.text().toString();
            else if (element == QLatin1String("name"))
                points.insert(xml.text().toString(), marked(time, lat, lon, ele));
        }
    }
    return points;
}

QMap<QString, QString> kmlPlacemarks(const QByteArray& kml)
{
    QMap<QString, QString> points;
    QXmlStreamReader xml(kml);
    QString name, time, element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("LineString"))
                break;
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            if (element == QLatin1String("name"))
                name = xml.text().toString();
            else if (element == QLatin1String("when"))
                time = xml.text().toString();
            else if (element == QLatin1String("coordinates")) {
                const QStringList c = xml.text().toString().split(QLatin1Char(','));
                points.insert(name, marked(time, c.value(1).toDouble(), c.value(0).toDouble(), c.value(2).toDouble()));
            }
        }
    }
    return points;
}

// The same event as the JSON report gives it.
QString jsonPlace(const QJsonObject& o)
{
    return marked(o.value(QLatin1String("time")).toString(), o.value(QLatin1String("lat")).toDouble(),
                  o.value(QLatin1String("lon")).toDouble(), o.value(QLatin1String("alt")).toDouble());
}

// The same event as a line of the text report gives it:
// "2024-03-10T10:30:00Z at 53.22428° N, 6.67996° E, 40 m…" (C locale).
QString textPlace(const QString& text)
{
    static const QRegularExpression place(QStringLiteral(
        "^(\\S+) at ([0-9.]+)\u00b0 ([NS]), ([0-9.]+)\u00b0 ([EW]), (-?[0-9]+) m"));
    const QRegularExpressionMatch m = place.match(text);
    if (!m.hasMatch())
        return QStringLiteral("<no place in \"%1\">").arg(text);
    return marked(m.captured(1), (m.captured(3) == QLatin1String("S") ? -1 : 1) * m.captured(2).toDouble(),
                  (m.captured(5) == QLatin1String("W") ? -1 : 1) * m.captured(4).toDouble(), m.captured(6).toDouble());
}

}  // namespace

class TestFlightOutputs : public QObject {
    Q_OBJECT

private slots:
    // One golden set a kind of flight, for the writers: the burst and the
    // predicted landing, lost while rising, heard on the ground, first heard
    // in the air; the stations' lines of the reports from a download.  The
    // readers' fixtures of other layouts are checked as flights
    // (tst_flight_readers' fixtureFlights).
    void golden_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("track");  // GPX 1.1 and KML compared as well as the reports
        QTest::newRow("flight with burst, sentinels, spike") << "burst.log" << Source::AutoRx << "burst" << true;
        QTest::newRow("lost while rising") << "rising.log" << Source::AutoRx << "rising" << true;
        QTest::newRow("heard on the ground") << "landed.log" << Source::AutoRx << "landed" << true;
        QTest::newRow("first heard at 5 km") << "midair.log" << Source::AutoRx << "midair" << true;
        QTest::newRow("stations, shuffled array") << "stations.json" << Source::Json << "stations" << false;
    }

    void golden()
    {
        QFETCH(QString, file);
        QFETCH(Source, source);
        QFETCH(QString, golden);
        QFETCH(bool, track);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            // In heights above sea level, with the estimated ends on sea
            // level, as the converter writes them.
            const ConvertedOutputs outputs = convertedOutputs(convertedFlightFixture(file, source));
            if (track) {
                compareFlightGolden(outputs.gpx11, golden + ".gpx");
                compareFlightGolden(outputs.kml, golden + ".kml");
            }
            compareFlightGolden(outputs.reportJson, golden + ".report.json");
            if (QByteArray(locale) == "C")
                compareFlightGolden(outputs.reportText, golden + ".report.txt");
        }
    }

    // What a flight does not tell is said so in both reports: a launch not
    // heard (first heard at 23.6 km), no ascent without a burst or a rise
    // heard, no parcel without humidity (the old auto_rx layout has no such
    // column), no type (nor has it one the reader takes); no temperature at
    // all and a descent of three fixes (the SD-card log).
    void littleHeard_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("label");  // of the text report's line; empty: its first line
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");    // of the JSON report
        QTest::addColumn<QString>("json");   // its value as JSON text
        QTest::newRow("old: no type") << "old.log" << "" << "N3810196, auto_rx log: 6 fixes; left out (no usable time or position): 0"
                                      << "type" << "\"\"";
        QTest::newRow("old: launch not heard") << "old.log" << "Launch" << "not heard (first heard in flight)" << "launch"
                                               << "null";
        QTest::newRow("old: no ascent rate") << "old.log" << "Ascent rate" << "unknown" << "ascent_rate_m_s" << "null";
        QTest::newRow("old: no humidity, no parcel") << "old.log" << "Parcel" << "none (no humidity at the lowest levels)"
                                                     << "parcel" << "null";
        QTest::newRow("SD card: three descent fixes") << "sdcard.log" << "Landing"
                                                      << "not heard; none predicted: too few descent fixes to measure the fall"
                                                      << "landing" << "null";
        QTest::newRow("SD card: no temperature") << "sdcard.log" << "Lowest temperature" << "unknown"
                                                 << "lowest_temperature" << "null";
        QTest::newRow("SD card: no sounding") << "sdcard.log" << "Sounding"
                                              << "no level with height and temperature on the ascent" << "sounding_from_m"
                                              << "null";
    }

    void littleHeard()
    {
        QFETCH(QString, file);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, json);
        LocaleGuard c("C");
        const ConvertedOutputs outputs = fixtureOutputs(file);
        const QStringList lines = QString::fromUtf8(outputs.reportText).split(QLatin1Char('\n'));
        if (label.isEmpty()) {
            QCOMPARE(lines.value(0), text);
        } else {
            const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^%1: +").arg(label)));
            QCOMPARE(found.size(), 1);
            QCOMPARE(found[0].section(QLatin1Char(':'), 1).trimmed(), text);
        }
        const QJsonObject report = QJsonDocument::fromJson(outputs.reportJson).object();
        QVERIFY2(report.contains(key), qPrintable(key));
        const QByteArray value = QJsonDocument(QJsonArray{report.value(key)}).toJson(QJsonDocument::Compact);
        QCOMPARE(QString::fromUtf8(value.mid(1, value.size() - 2)), json);
    }

    // The two flights a hunter meets: heard from launch to the ground, and
    // first heard at 5 km and lost in the air.  The figures by hand from the
    // logs' construction, then every output giving each event and figure alike.
    void outputsAgree_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("launch");   // its time, empty when not heard
        QTest::addColumn<QString>("landing");  // "time at place": the median of the fixes at rest
        QTest::addColumn<double>("ascentRate");
        QTest::addColumn<double>("descentRate");
        QTest::addColumn<double>("duration");
        // Up at 5 m/s from 40 m for 20 min, down at 10 m/s for 10 min, then
        // 5 min on the ground jittering by 3 m.
        QTest::newRow("heard on the ground") << "landed.log" << "2024-03-10T10:00:00Z"
                                             << "2024-03-10T10:30:00Z 53.22428 6.67996 40" << 5.0 << -10.0 << 1800.0;
        // Up at 5 m/s from 5 012 m for 15 min, down at 12 m/s for 7 min.
        QTest::newRow("first heard at 5 km") << "midair.log" << QString() << QString() << 5.0 << -12.0 << 1320.0;
    }

    void outputsAgree()
    {
        QFETCH(QString, file);
        QFETCH(QString, launch);
        QFETCH(QString, landing);
        QFETCH(double, ascentRate);
        QFETCH(double, descentRate);
        QFETCH(double, duration);
        LocaleGuard c("C");
        const Flight flight = readFlightFixture(file, Source::AutoRx);
        const FlightEvents events = findEvents(flight);
        const QMap<QString, QString> text = reportFacts(flight, events);
        const QJsonObject json = QJsonDocument::fromJson(reportJson(flight, analysisOf(flight, events))).object();
        const QMap<QString, QString> gpx = gpxWaypoints(writeGpx11(flight, analysisOf(flight, events)));
        const QMap<QString, QString> kml = kmlPlacemarks(writeKml(flight, analysisOf(flight, events)));

        // The figures, by hand.
        QCOMPARE(json.value(QLatin1String("launch")).isNull(), launch.isEmpty());
        QCOMPARE(json.value(QLatin1String("landing")).isNull(), landing.isEmpty());
        if (!landing.isEmpty())
            QCOMPARE(jsonPlace(json.value(QLatin1String("landing")).toObject()), landing);
        if (!launch.isEmpty())
            QCOMPARE(json.value(QLatin1String("launch")).toObject().value(QLatin1String("time")).toString(), launch);
        QCOMPARE(json.value(QLatin1String("ascent_rate_m_s")).toDouble(), ascentRate);
        QCOMPARE(json.value(QLatin1String("descent_rate_m_s")).toDouble(), descentRate);
        QCOMPARE(json.value(QLatin1String("duration_s")).toDouble(), duration);

        // Each event alike in the text report, JSON, GPX 1.1 and KML.
        const struct {
            const char* key;
            const char* label;  // of the line, the waypoint and the placemark
            const char* unheard;
        } places[] = {{"first", "First fix", nullptr},
                      {"launch", "Launch (heard)", "Launch"},
                      {"burst", "Burst", "Burst"},
                      {"last", "Last fix", nullptr},
                      {"landing", "Landing (heard)", "Landing"}};
        for (const auto& p : places) {
            const QJsonValue value = json.value(QLatin1String(p.key));
            const QString label = QLatin1String(p.label);
            if (value.isNull()) {
                QVERIFY2(p.unheard && text.contains(QLatin1String(p.unheard)), p.key);
                QVERIFY2(!gpx.contains(label) && !kml.contains(label), p.key);
                continue;
            }
            const QString expected = jsonPlace(value.toObject());
            QCOMPARE(textPlace(text.value(label)), expected);
            QCOMPARE(gpx.value(label), expected);
            QCOMPARE(kml.value(label), expected);
        }
        // The figures alike in the text and the JSON.
        const auto leading = [](const QString& t) { return t.section(QLatin1Char(' '), 0, 0).toDouble(); };
        QCOMPARE(leading(text.value(QStringLiteral("Ascent rate"))), ascentRate);
        QCOMPARE(leading(text.value(QStringLiteral("Descent rate"))), descentRate);
        const QRegularExpressionMatch hms = QRegularExpression(QStringLiteral("^(\\d+) h (\\d+) min (\\d+) s"))
                                                .match(text.value(QStringLiteral("Duration")));
        QVERIFY(hms.hasMatch());
        QCOMPARE(hms.captured(1).toDouble() * 3600 + hms.captured(2).toDouble() * 60 + hms.captured(3).toDouble(), duration);
        for (const auto& [label, key] : {std::pair{"First fix to burst", "first_to_burst_m"},
                                         std::pair{"Burst to last fix", "burst_to_last_m"},
                                         std::pair{"First fix to last fix", "first_to_last_m"}})
            QCOMPARE(leading(text.value(QLatin1String(label))) * 1000, json.value(QLatin1String(key)).toDouble());

        // The page's facts are the report's, word for word, in every locale.
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const QByteArray html = htmlReport(flight, analysisOf(flight, events));
            QMap<QString, QString> page = pageFacts(html);
            QVERIFY2(page.remove(QStringLiteral("Fixes")) == 1, locale);
            // Where to look heads the report, and stands in the page's box
            // above the table.
            QMap<QString, QString> report = reportFacts(flight, events);
            if (!landing.isEmpty()) {
                for (const char* label : {"Heard landing", "Where to look", "From the last fix", "Map"})
                    QVERIFY2(report.remove(QLatin1String(label)) == 1, label);
                QVERIFY(html.contains("<section class=\"where\">\n<h2>Heard landing "));
            }
            QCOMPARE(page, report);
        }
    }

    // Values the readers left out as overflowing or impossible are counted
    // in the reports and on the page, as fixes left out are.
    void valuesLeftOutCounted()
    {
        LocaleGuard c("C");
        const QByteArray log = fileBytes(flightDataDir() + QStringLiteral("burst.log"));
        QByteArray hostile = log;
        // An overflowing altitude and temperature in the second data line, an
        // altitude no sonde reaches in the third.
        QList<QByteArray> lines = hostile.split('\n');
        QList<QByteArray> second = lines[2].split(',');
        second[5] = "1e309";
        second[9] = "1e400";
        lines[2] = second.join(',');
        QList<QByteArray> third = lines[3].split(',');
        third[5] = "99999";
        lines[3] = third.join(',');
        hostile = lines.join('\n');
        for (const auto& [bytes, leftOut] : {std::pair<QByteArray, int>{log, 0}, {hostile, 3}}) {
            const Flight flight = readFlight(bytes, Source::AutoRx);
            QCOMPARE(flight.valuesLeftOut, leftOut);
            const FlightEvents events = findEvents(flight);
            const QString first = reportLines(flight, analysisOf(flight, events)).value(0);
            QCOMPARE(first.contains(QStringLiteral("; values left out (overflowing or impossible): 3")), leftOut == 3);
            QCOMPARE(QJsonDocument::fromJson(reportJson(flight, analysisOf(flight, events))).object().value("values_left_out").toInt(-1), leftOut);
            QCOMPARE(QString::fromUtf8(htmlReport(flight, analysisOf(flight, events))).contains(QStringLiteral("3 overflowing or impossible values left out")),
                     leftOut == 3);
        }
    }

    // A launch or landing not heard but worked out is named so in every
    // output, never passed off as heard.
    void estimatesNamedAsSuch()
    {
        LocaleGuard c("C");
        const Flight flight = readFlightFixture("midair.log", Source::AutoRx);
        FlightEvents events = findEvents(flight);
        events.launch = PlaceEvent{flight.fixes.front().timeMs - 1000000, -37.8, 145.0, 20.0, false, -1};
        events.landing = PlaceEvent{flight.fixes.back().timeMs + 400000, -37.85, 144.7, 35.0, false, -1};
        const QMap<QString, QString> text = reportFacts(flight, events);
        QCOMPARE(text.value(QStringLiteral("Launch (estimated)")), QStringLiteral("2024-07-02T22:53:20Z at 37.80000\u00b0 S, 145.00000\u00b0 E, 20 m"));
        QCOMPARE(text.value(QStringLiteral("Landing (predicted)")), QStringLiteral("2024-07-02T23:38:40Z at 37.85000\u00b0 S, 144.70000\u00b0 E, 35 m"));
        QVERIFY(!text.contains(QStringLiteral("Launch (heard)")) && !text.contains(QStringLiteral("Landing (heard)")));
        const QByteArray json = reportJson(flight, analysisOf(flight, events));
        QVERIFY(json.contains("\"launch\":{\"time\":\"2024-07-02T22:53:20Z\",\"lat\":-37.8,\"lon\":145,\"alt\":20,\"heard\":false}"));
        QVERIFY(json.contains("\"landing\":{\"time\":\"2024-07-02T23:38:40Z\",\"lat\":-37.85,\"lon\":144.7,\"alt\":35,\"heard\":false}"));
        const QMap<QString, QString> gpx = gpxWaypoints(writeGpx11(flight, analysisOf(flight, events)));
        QCOMPARE(gpx.value(QStringLiteral("Landing (predicted)")), QStringLiteral("2024-07-02T23:38:40Z -37.85 144.7 35"));
        QVERIFY(kmlPlacemarks(writeKml(flight, analysisOf(flight, events))).contains(QStringLiteral("Launch (estimated)")));
    }

    // One rounding rule a quantity: the number a person reads is the number
    // a script reads, and the same in every locale but for its separators;
    // coordinates never follow the locale.
    void factRules_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("de");
        QTest::newRow("59.6 s is a minute") << 59.6 << Quantity::DurationS << 60.0 << "0 h 1 min 0 s" << "0 h 1 min 0 s";
        QTest::newRow("hours grouped") << 3723.0 * 1000 + 0.4 << Quantity::DurationS << 3723000.0
                                       << "1034 h 10 min 0 s" << "1.034 h 10 min 0 s";
        QTest::newRow("13 060 m") << 13061.9 << Quantity::DistanceM << 13060.0 << "13.06 km" << "13,06 km";
        QTest::newRow("height to the metre") << 3143.9 << Quantity::HeightM << 3144.0 << "3144 m" << "3.144 m";
        QTest::newRow("negative rate") << -12.1425 << Quantity::SpeedMps << -12.1 << "-12.1 m/s" << "-12,1 m/s";
        QTest::newRow("-0.04 m/s is 0") << -0.04 << Quantity::SpeedMps << 0.0 << "0.0 m/s" << "0,0 m/s";
        QTest::newRow("temperature") << -76.34 << Quantity::TemperatureC << -76.3 << "-76.3 \u00b0C" << "-76,3 \u00b0C";
        QTest::newRow("unknown") << std::numeric_limits<double>::quiet_NaN() << Quantity::HeightM
                                 << std::numeric_limits<double>::quiet_NaN() << "unknown" << "unknown";
    }

    void factRules()
    {
        QFETCH(double, value);
        QFETCH(Quantity, quantity);
        QFETCH(double, rounded);
        QFETCH(QString, c);
        QFETCH(QString, de);
        if (std::isnan(rounded))
            QVERIFY(std::isnan(roundedFact(value, quantity)));
        else
            QCOMPARE(roundedFact(value, quantity), rounded);
        {
            LocaleGuard guard("C");
            QCOMPARE(factText(value, quantity), c);
        }
        LocaleGuard guard("de_DE.UTF-8");
        QVERIFY(guard.ok());
        QCOMPARE(factText(value, quantity), de);
    }

    void positions_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("text");
        QTest::newRow("north west") << 21.023994 << -105.795961 << "21.02399\u00b0 N, 105.79596\u00b0 W";
        QTest::newRow("south east") << -34.93425 << 138.55236 << "34.93425\u00b0 S, 138.55236\u00b0 E";
        QTest::newRow("rounding to the equator") << -0.000004 << -0.000004 << "0.00000\u00b0 N, 0.00000\u00b0 E";
    }

    void positions()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, text);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            QCOMPARE(positionText(lat, lon), text);
        }
    }

    // The report's numbers follow the user's locale.
    void reportLocales_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8");
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8");
    }

    void reportLocales()
    {
        QFETCH(QByteArray, locale);
        LocaleGuard guard(locale.constData());
        QVERIFY(guard.ok());
        compareFlightGolden(reportBytes(convertedFlightFixture("burst.log", Source::AutoRx)), "burst.report." + locale.left(5) + ".txt");
    }

    // GPX 1.1 takes longitudes in [-180, 180): 180° becomes -180°; KML keeps it.
    void antimeridian()
    {
        Flight flight;
        Fix fix;
        fix.lat = -45.5;
        fix.lon = 180.0;
        fix.altitudeM = 1000.0;
        flight.fixes.push_back(fix);
        const QByteArray gpx = writeGpx11(flight, analysisOf(flight, findEvents(flight)));
        QVERIFY(gpx.contains("<trkpt lat=\"-45.5\" lon=\"-180\">"));
        QVERIFY(gpx.contains("minlon=\"-180\" maxlat=\"-45.5\" maxlon=\"-180\""));
        QVERIFY(!gpx.contains("\"180\""));
        QVERIFY(writeKml(flight, analysisOf(flight, findEvents(flight))).contains("\n180,-45.5,1000\n"));
    }

    // Values no sonde reports (infinite, subnormal, beyond any scale) are
    // left out of every output as unknown, and coordinates keep their fixed
    // decimals: no output holds inf or nan or a number of dozens of digits.
    void impossibleValues_data()
    {
        QTest::addColumn<Flight>("flight");
        const double inf = std::numeric_limits<double>::infinity();
        const auto with = [](double Fix::*field, double value) {
            Flight f;
            for (int i = 0; i < 4; ++i) {
                Fix fix;
                fix.timeMs = 1620299533000 + i * 60000;
                fix.lat = 52.1 + 0.01 * i;
                fix.lon = 8.1 + 0.01 * i;
                fix.altitudeM = i == 2 ? 3000 : 1000 + 500 * i;
                fix.temperatureC = -10 - i;
                fix.verticalSpeedMps = 5;
                f.fixes.push_back(fix);
            }
            f.fixes[1].*field = value;
            return f;
        };
        QTest::newRow("altitude inf") << with(&Fix::altitudeM, inf);
        QTest::newRow("altitude -inf") << with(&Fix::altitudeM, -inf);
        QTest::newRow("altitude 1e24") << with(&Fix::altitudeM, 1e24);
        QTest::newRow("altitude subnormal") << with(&Fix::altitudeM, 4.9e-310);
        QTest::newRow("latitude subnormal") << with(&Fix::lat, -4.9e-310);
        QTest::newRow("longitude tiny") << with(&Fix::lon, 1e-300);
        QTest::newRow("temperature inf") << with(&Fix::temperatureC, inf);
        QTest::newRow("temperature -1e300") << with(&Fix::temperatureC, -1e300);
        QTest::newRow("vertical speed -inf") << with(&Fix::verticalSpeedMps, -inf);
    }
    void impossibleValues()
    {
        QFETCH(Flight, flight);
        const QRegularExpression impossible(QStringLiteral("\\b(nan|inf)\\b|\\d{20}"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
            const FlightEvents events = findEvents(flight);
            const QByteArray outputs[] = {writeGpx11(flight, analysisOf(flight, events)), writeKml(flight, analysisOf(flight, events)),
                                          reportJson(flight, analysisOf(flight, events)), reportBytes(flight)};
            for (const QByteArray& out : outputs) {
                const QRegularExpressionMatch m = impossible.match(QString::fromUtf8(out));
                QVERIFY2(!m.hasMatch(), qPrintable(QString::fromUtf8(out).mid(std::max(0, int(m.capturedStart()) - 60), 140)));
            }
            // The fix with the impossible altitude is no track point.
            QCOMPARE(QString::fromUtf8(outputs[0]).count(QStringLiteral("<trkpt ")), trackPointCount(flight));
        }
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Source>("source");
        QTest::newRow("burst") << "burst.log" << Source::AutoRx;
        QTest::newRow("rising") << "rising.log" << Source::AutoRx;
        QTest::newRow("old") << "old.log" << Source::AutoRx;
        QTest::newRow("sdcard") << "sdcard.log" << Source::RdzSdCard;
        QTest::newRow("stations") << "stations.json" << Source::Json;
        QTest::newRow("landed") << "landed.log" << Source::AutoRx;
        QTest::newRow("midair") << "midair.log" << Source::AutoRx;
    }

    // gpsbabel finds the same points, elevations and times in the GPX 1.1 and
    // the same points and elevations in the KML (a LineString has no times).
    void readBack()
    {
        QFETCH(QString, file);
        QFETCH(Source, source);
        const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
        if (gpsbabel.isEmpty())
            QSKIP("gpsbabel is not installed");
        const Flight flight = readFlightFixture(file, source);
        const FlightEvents events = findEvents(flight);
        QTemporaryDir dir;
        const QString gpx = writeFile(dir.filePath("f.gpx"), writeGpx11(flight, analysisOf(flight, events)));
        const QString kml = writeFile(dir.filePath("f.kml"), writeKml(flight, analysisOf(flight, events)));
        const QStringList expected = rounded(trackPoints(flight));

        QStringList times;
        const QByteArray fromGpx = run(gpsbabel, {"-w", "-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
        QCOMPARE(unicsvPoints(fromGpx, int(expected.size()), &times), expected);
        QStringList expectedTimes;
        for (const Fix& fix : flight.fixes)
            if (isTrackPoint(fix))
                expectedTimes << isoTimeText(fix.timeMs).left(19).replace('-', '/');
        for (QString& t : times)
            t = t.left(19);
        QCOMPARE(times, expectedTimes);

        const QByteArray fromKml = run(gpsbabel, {"-w", "-t", "-i", "kml", "-f", kml, "-o", "unicsv", "-F", "-"});
        QCOMPARE(unicsvPoints(fromKml, int(expected.size())), expected);
    }

    // GDAL reads the GPX 1.1 without a warning, with every track point's ele.
    void gdal_data() { readBack_data(); }

    void gdal()
    {
        QFETCH(QString, file);
        QFETCH(Source, source);
        const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
        if (ogrinfo.isEmpty())
            QSKIP("ogrinfo (gdal-bin) is not installed");
        const Flight flight = readFlightFixture(file, source);
        QTemporaryDir dir;
        const QString gpx = writeFile(dir.filePath("f.gpx"), writeGpx11(flight, analysisOf(flight, findEvents(flight))));
        QByteArray errors;
        const QByteArray out = run(ogrinfo, {"-ro", "-al", "-q", gpx, "track_points"}, &errors);
        QCOMPARE(errors, QByteArray());
        QCOMPARE(int(out.count("ele (Real) = ")), trackPointCount(flight));
        QCOMPARE(int(out.count("ele (Real) = (null)")), 0);
    }
};

QTEST_GUILESS_MAIN(TestFlightOutputs)
#include "tst_flight_outputs.moc"
