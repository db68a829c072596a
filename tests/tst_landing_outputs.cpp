// The estimated ends in every flight output: the report's lines under each
// test locale, the JSON report's members, and GPX 1.1 and KML read back by
// gpsbabel and GDAL.  The flight: first heard rising at 3 000 m, last heard
// falling at 8 000 m, in an east wind of 10 m/s (support/closed_form_flight.h).

#include "flight/flight_events.h"
#include "flight/flight_time.h"
#include "flight/landing/flight_ends.h"
#include "flight/write/where_to_look_text.h"
#include "flight/page/html_report.h"
#include "flight/page/html_text.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/flight_facts.h"
#include "flight/write/report_json.h"
#include "flight/write/report_text.h"
#include "support/closed_form_flight.h"
#include "support/convert_process.h"
#include "support/html_page.h"
#include "support/terrain_tile.h"
#include "support/locale_guard.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnwick::flight;
using namespace closed_form;

namespace {

struct Case {
    Flight flight;
    FlightEvents events;
    FlightEnds ends;
};

Case airborneFlight(const GroundOptions& ground = GroundOptions{0.0, {}})
{
    Case c;
    c.flight = closedFormFlight(east10, 3000.0);
    c.flight.serial = QStringLiteral("S1234567");
    const FlightEvents heard = findEvents(c.flight);
    c.ends = estimateEnds(c.flight, heard, ground);
    c.events = withEstimatedEnds(heard, c.ends);
    return c;
}

// The text of the report line labelled `label`.
QString reportLine(const Case& c, const QString& label)
{
    for (const QString& line : reportLines(c.flight, analysisOf(c.flight, c.events, &c.ends)))
        if (line.startsWith(label + QLatin1Char(':')))
            return line.mid(23);
    return QStringLiteral("<no line %1>").arg(label);
}

QJsonObject reportObject(const Case& c)
{
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(reportJson(c.flight, analysisOf(c.flight, c.events, &c.ends)), &error).object();
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString();
    return o;
}

// Standard output of `program` with `arguments`, which must run cleanly;
// its standard error in `errors`.
QByteArray run(const QString& program, const QStringList& arguments, QByteArray* errors = nullptr)
{
    const Run r = execute(QStringList{program} + arguments, QDir::tempPath());
    if (r.exitCode != 0)
        qWarning() << program << arguments << r.err;
    if (errors)
        *errors = r.err;
    return r.out;
}

// The unicsv row of the waypoint named `name`, split at commas, with the
// header's column of `column`.
QString column(const QByteArray& csv, const QByteArray& name, const char* column)
{
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    const int at = lines.value(0).trimmed().split(',').indexOf(column);
    for (const QByteArray& line : lines)
        if (line.contains("\"" + name + "\""))
            return QString::fromUtf8(line.trimmed().split(',').value(at));
    return QStringLiteral("<no %1>").arg(QString::fromUtf8(name));
}

}  // namespace

// The search radius of an estimate with both ways' winds the same (no
// move): its floor, a share of the predicted drift and of the height to fall,
// in words as a hunter reads it, with `decimal` as the decimal separator.
QString floorRadiusWords(const LandingEstimate& e, QChar decimal)
{
    const PathPoint& from = e.path.front();
    const PathPoint& l = e.landing();
    const double floorM = radiusPerDrift * distanceM(from.lat, from.lon, l.lat, l.lon)
        + radiusPerFallM * (from.altitudeM - l.altitudeM);
    if (floorM < 995.0)
        return QStringLiteral("search within %1 m").arg(std::lround(floorM / 10.0) * 10);
    return QStringLiteral("search within ") + QString::number(std::round(floorM / 100.0) / 10.0, 'f', 1).replace(QLatin1Char('.'), decimal)
        + QStringLiteral(" km");
}

class TestLandingOutputs : public QObject {
    Q_OBJECT

private slots:
    // Heights and distances in the user's number format, coordinates and
    // times locale-free.
    void reportLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("decimalSeparator");
        QTest::newRow("C") << "C" << ".";
        QTest::newRow("en_US") << "en_US.UTF-8" << ".";
        QTest::newRow("de_DE") << "de_DE.UTF-8" << ",";
    }
    void reportLines()
    {
        QFETCH(QString, locale);
        QFETCH(QString, decimalSeparator);
        const LocaleGuard guard(locale.toLatin1().constData());
        if (!guard.ok())
            QSKIP("locale not installed");
        const Case c = airborneFlight();
        const QString landing = reportLine(c, QStringLiteral("Landing (predicted)"));
        const PathPoint& l = c.ends.landing.landing();
        // The radius: its floor here, the winds of both ways being the same
        // (no move): a share of the predicted drift and of the height to fall.
        // It follows the height, never as a "\u00b1" it could be read as.
        const LandingEstimate& e = c.ends.landing;
        const double floorM = radiusPerDrift * distanceM(e.path.front().lat, e.path.front().lon, l.lat, l.lon)
            + radiusPerFallM * (e.path.front().altitudeM - l.altitudeM);
        QVERIFY2(std::fabs(e.radiusM - floorM) < 1.0, qPrintable(QString::number(e.radiusM)));
        const QString start = factTimeText(l.timeMs) + QStringLiteral(" at ") + QString::number(l.lat, 'f', 5)
            + QStringLiteral("\u00b0 N, ") + QString::number(l.lon, 'f', 5) + QStringLiteral("\u00b0 E, 0 m; ")
            + searchRadiusText(floorM) + QStringLiteral("; ");
        QVERIFY2(landing.startsWith(start), qPrintable(landing));
        // The last fix at 6 999 m, with the thousands separator of the locale.
        const QString thousands = locale.startsWith(QLatin1String("de")) ? QStringLiteral(".")
            : locale == QLatin1String("C")                             ? QString()
                                                                       : QStringLiteral(",");
        QCOMPARE(std::lround(c.flight.fixes.back().altitudeM), 6999L);
        QVERIFY2(landing.contains(QStringLiteral("from the last fix at 6") + thousands + QStringLiteral("999 m, ")),
                 qPrintable(landing));
        QVERIFY(landing.endsWith(QLatin1String(" of fall; ground: given")));
        const QString launch = reportLine(c, QStringLiteral("Launch (estimated)"));
        QVERIFY2(launch.endsWith(QStringLiteral(" (the first fix carried down at 5") + decimalSeparator + QStringLiteral("0 m/s)")),
                 qPrintable(launch));
        // Rates and duration stay those of the flight heard.
        QVERIFY(reportLine(c, QStringLiteral("Duration")).endsWith(QLatin1String(" (first fix to last fix)")));
    }

    void noLandingInWords()
    {
        Case c = airborneFlight();
        c.flight.fixes.resize(1000);
        c.ends = estimateEnds(c.flight, findEvents(c.flight), GroundOptions{0.0, {}});
        c.events = withEstimatedEnds(findEvents(c.flight), c.ends);
        QCOMPARE(reportLine(c, QStringLiteral("Landing")),
                 QStringLiteral("not heard; none predicted: no descent heard (still rising when last heard)"));
        QVERIFY(reportObject(c).value("landing").isNull());
    }

    // Sea level names the tile that would cover the landing.
    void seaLevelNamesTheTile()
    {
        const Case c = airborneFlight(GroundOptions{});
        const PathPoint& l = c.ends.landing.landing();
        // On 50 N: the tiles on either side of it.
        const QString text = reportLine(c, QStringLiteral("Landing (predicted)"));
        QVERIFY2(text.contains(QLatin1String("; ground: sea level (SRTM tile")) && text.contains(srtmTileName(l.lat, l.lon))
                     && text.endsWith(QLatin1String(" would cover it)")),
                 qPrintable(text));
        QCOMPARE(reportObject(c).value("landing").toObject().value("ground").toString(), QStringLiteral("sea level"));
    }

    // first, launch and landing, each {time, lat, lon, alt, heard}; the
    // predicted landing with its radius, ground and start; numbers rounded as
    // in every report, in any locale.
    void json()
    {
        const LocaleGuard guard("de_DE.UTF-8");
        const Case c = airborneFlight();
        const QJsonObject report = reportObject(c);
        const QJsonObject landing = report.value("landing").toObject();
        const PathPoint& l = c.ends.landing.landing();
        QCOMPARE(landing.value("time").toString(), factTimeText(l.timeMs));
        QCOMPARE(landing.value("lat").toDouble(), roundedFact(l.lat, Quantity::Degrees));
        QCOMPARE(landing.value("lon").toDouble(), roundedFact(l.lon, Quantity::Degrees));
        QCOMPARE(landing.value("alt").toDouble(), 0.0);
        QCOMPARE(landing.value("heard").toBool(true), false);
        QCOMPARE(landing.value("radius_m").toDouble(), std::round(c.ends.landing.radiusM));
        QCOMPARE(landing.value("ground").toString(), QStringLiteral("given"));
        const QJsonObject from = landing.value("from").toObject();
        QCOMPARE(from.value("time").toString(), factTimeText(c.flight.fixes.back().timeMs));
        QCOMPARE(from.value("alt").toDouble(), 6999.0);
        const QJsonObject launch = report.value("launch").toObject();
        QCOMPARE(launch.value("heard").toBool(true), false);
        QCOMPARE(launch.value("time").toString(), factTimeText(c.ends.launch.launch.timeMs));
        QCOMPARE(launch.value("alt").toDouble(), 0.0);
        QCOMPARE(report.value("first").toObject().value("alt").toDouble(), 3000.0);
    }

    // gpsbabel finds the two estimated waypoints at their places, and the
    // predicted descent as a route of every path point; GDAL reads the GPX
    // without a word, with one route.
    void gpxReadBack()
    {
        const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
        const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
        if (gpsbabel.isEmpty() || ogrinfo.isEmpty())
            QSKIP("gpsbabel or ogrinfo is not installed");
        const Case c = airborneFlight();
        QTemporaryDir dir;
        const QString gpx = writeFile(dir.filePath("f.gpx"), writeGpx11(c.flight, analysisOf(c.flight, c.events, &c.ends)));
        const QByteArray waypoints = run(gpsbabel, {"-w", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
        const PathPoint& l = c.ends.landing.landing();
        QCOMPARE(column(waypoints, "Landing (predicted)", "Latitude").toDouble(), std::round(l.lat * 1e6) / 1e6);
        QCOMPARE(column(waypoints, "Landing (predicted)", "Longitude").toDouble(), std::round(l.lon * 1e6) / 1e6);
        QCOMPARE(column(waypoints, "Landing (predicted)", "Altitude").toDouble(), 0.0);
        QCOMPARE(column(waypoints, "Launch (estimated)", "Latitude").toDouble(),
                 std::round(c.ends.launch.launch.lat * 1e6) / 1e6);
        const QByteArray route = run(gpsbabel, {"-r", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
        QCOMPARE(int(route.trimmed().count('\n')), int(c.ends.landing.path.size()));
        QByteArray errors;
        const QByteArray layers = run(ogrinfo, {"-ro", "-al", "-so", gpx}, &errors);
        QCOMPARE(errors, QByteArray());
        QVERIFY(layers.contains("Layer name: routes\nGeometry: Line String\nFeature Count: 1\n"));
        QVERIFY(layers.contains(QStringLiteral("Layer name: route_points\nGeometry: Point\nFeature Count: %1\n")
                                    .arg(c.ends.landing.path.size())
                                    .toUtf8()));
    }

    // The KML: gpsbabel finds the placemarks; GDAL finds the dashed path as
    // lines and the search circle as a polygon of the radius.
    void kmlReadBack()
    {
        const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
        const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
        if (gpsbabel.isEmpty() || ogrinfo.isEmpty())
            QSKIP("gpsbabel or ogrinfo is not installed");
        const Case c = airborneFlight();
        QVERIFY(c.ends.landing.radiusM > 0);
        QTemporaryDir dir;
        const QString kml = writeFile(dir.filePath("f.kml"), writeKml(c.flight, analysisOf(c.flight, c.events, &c.ends)));
        const QByteArray waypoints = run(gpsbabel, {"-w", "-i", "kml", "-f", kml, "-o", "unicsv", "-F", "-"});
        const PathPoint& l = c.ends.landing.landing();
        QCOMPARE(column(waypoints, "Landing (predicted)", "Latitude").toDouble(), std::round(l.lat * 1e6) / 1e6);
        QVERIFY(waypoints.contains("\"Launch (estimated)\""));
        QByteArray errors;
        const QByteArray features = run(ogrinfo, {"-ro", "-al", kml}, &errors);
        QCOMPARE(errors, QByteArray());
        QVERIFY(features.contains("Name (String) = Predicted descent\n"));
        QVERIFY(features.contains("MULTILINESTRING"));
        const int circle = int(features.indexOf("POLYGON (("));
        QVERIFY(circle > 0);
        // Its first point lies the radius north of the landing.
        const QList<QByteArray> first = features.mid(circle + 10, 60).split(',').value(0).split(' ');
        double s = 0;
        GeographicLib::Geodesic::WGS84().Inverse(l.lat, l.lon, first.value(1).toDouble(), first.value(0).toDouble(), s);
        QVERIFY2(std::fabs(s - c.ends.landing.radiusM) < 1.0, qPrintable(QString::number(s)));
    }

    // The page: the facts rows, the landing's geo: link, the predicted fall
    // dotted on the altitude chart and the ground track (ending where the
    // landing marker is), the search circle on the ground track.
    void page()
    {
        const LocaleGuard guard("de_DE.UTF-8");
        const Case c = airborneFlight();
        const QByteArray page = htmlReport(c.flight, analysisOf(c.flight, c.events, &c.ends));
        const ParsedPage parsed = parsePage(page);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        const PathPoint& l = c.ends.landing.landing();
        const QString link = QStringLiteral("<a href=\"geo:%1,%2\">%3</a>")
                                 .arg(QString::number(l.lat, 'f', 6), QString::number(l.lon, 'f', 6), positionText(l.lat, l.lon));
        QVERIFY2(page.contains(QStringLiteral("<tr><th>Landing (predicted)</th><td>%1 at %2, 0 m; search within ")
                                   .arg(factTimeText(l.timeMs), link)
                                   .toUtf8()),
                 page.constData());
        QVERIFY(page.contains("<tr><th>Launch (estimated)</th><td>"));
        // The flight has no temperature: the altitude chart and the ground
        // track are the page's two charts.
        QCOMPARE(parsed.charts, 2);
        QList<int> fallCharts, circleCharts;
        for (const SvgElement& e : parsed.elements) {
            const QString cls = e.attributes.value(QStringLiteral("class"));
            if (e.name == QLatin1String("polyline") && cls == QLatin1String("predicted")) {
                fallCharts << e.chart;
                QCOMPARE(int(polylinePoints(e).size()), int(c.ends.landing.path.size()));
            }
            if (e.name == QLatin1String("polygon") && cls == QLatin1String("search"))
                circleCharts << e.chart;
        }
        QCOMPARE(fallCharts, (QList<int>{0, 1}));
        QCOMPARE(circleCharts, c.ends.landing.radiusM > 0 ? QList<int>{1} : QList<int>{});
        // Without the ends, none of it.
        const QByteArray plain = htmlReport(c.flight, analysisOf(c.flight, findEvents(c.flight)));
        QVERIFY(!plain.contains("class=\"predicted\"") && !plain.contains("geo:"));
    }

    // Where to look first, the same facts at the top of every output: the
    // time, the coordinates to copy, the search radius, the height above sea
    // level, the way from the last fix (measured here with GeographicLib) and
    // the map links built from the coordinates.
    void whereToLookFirst()
    {
        const LocaleGuard guard("de_DE.UTF-8");
        const Case c = airborneFlight();
        const PathPoint& l = c.ends.landing.landing();
        const Fix& last = c.flight.fixes.back();
        double s12 = 0, azi1 = 0, azi2 = 0;
        GeographicLib::Geodesic::WGS84().Inverse(last.lat, last.lon, l.lat, l.lon, s12, azi1, azi2);
        QVERIFY(s12 > 8'000.0 && std::fabs(azi1 - 90.0) < 2.0);  // carried east by the wind
        const QString coordinates = QString::number(l.lat, 'f', 5) + QStringLiteral(", ") + QString::number(l.lon, 'f', 5);
        const QString lat6 = QString::number(l.lat, 'f', 6), lon6 = QString::number(l.lon, 'f', 6);
        const QString osm = QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2").arg(lat6, lon6);
        const QString google = QStringLiteral("https://www.google.com/maps/search/?api=1&query=%1,%2").arg(lat6, lon6);
        const QString distance = QString::number(std::round(s12 / 10.0) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
            + QStringLiteral(" km, bearing %1\u00b0 (E)").arg(std::lround(azi1));

        // The text report: its first lines after the flight's name.
        const QStringList lines = tarnwick::flight::reportLines(c.flight, tarnwick::flight::analysisOf(c.flight, c.events, &c.ends));
        QCOMPARE(lines.value(1), QStringLiteral("Predicted landing:     ") + factTimeText(l.timeMs) + QStringLiteral(", 0 m above sea level"));
        QCOMPARE(lines.value(2), QStringLiteral("Where to look:         ") + coordinates + QStringLiteral(" (")
                     + positionText(l.lat, l.lon) + QStringLiteral("); ") + floorRadiusWords(c.ends.landing, QLatin1Char(',')));
        QCOMPARE(lines.value(3), QStringLiteral("From the last fix:     ") + distance);
        QCOMPARE(lines.value(4), QStringLiteral("Map:                   ") + osm);

        // The page: the box before the facts table, its links.
        const QByteArray page = htmlReport(c.flight, analysisOf(c.flight, c.events, &c.ends));
        QVERIFY(parsePage(page).error.isEmpty());
        const int box = int(page.indexOf("<section class=\"where\">"));
        QVERIFY(box > 0 && box < page.indexOf("<table class=\"facts\">"));
        const QByteArray boxHtml = page.mid(box, page.indexOf("</section>", box) - box);
        for (const QString& part : {QStringLiteral("<h2>Predicted landing <span class=\"when\">") + factTimeText(l.timeMs),
                                    QStringLiteral("<code class=\"coordinates\">") + coordinates + QStringLiteral("</code>"),
                                    floorRadiusWords(c.ends.landing, QLatin1Char(',')) + QStringLiteral("<br/>"), QStringLiteral("0 m above sea level<br/>"),
                                    distance + QStringLiteral(" from the last fix"),
                                    QStringLiteral("<a href=\"") + osm.toHtmlEscaped() + QStringLiteral("\">OpenStreetMap</a>"),
                                    QStringLiteral("<a href=\"") + google.toHtmlEscaped() + QStringLiteral("\">Google Maps</a>"),
                                    QStringLiteral("<a href=\"geo:%1,%2\">").arg(lat6, lon6)})
            QVERIFY2(boxHtml.contains(part.toUtf8()), qPrintable(part + QStringLiteral(" in ") + QString::fromUtf8(boxHtml)));
        // Nothing fetched: no source, stylesheet or script from elsewhere.
        QVERIFY(!page.contains("src=") && !page.contains("<link") && !page.contains("<script"));

        // A heard landing: no search radius.
        Case heard = c;
        heard.events.landing->heard = true;
        const QByteArray heardPage = htmlReport(heard.flight, analysisOf(heard.flight, heard.events, &heard.ends));
        QVERIFY(heardPage.contains("<h2>Heard landing ") && !heardPage.contains("search within"));
    }

    // The KML placemark of the landing and the GPX waypoint, read back by
    // GDAL: the same facts in their descriptions, the map link, and a symbol
    // of the landing's own.
    void whereToLookReadBack()
    {
        const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
        const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
        if (ogrinfo.isEmpty() || gpsbabel.isEmpty())
            QSKIP("gpsbabel or ogrinfo is not installed");
        const Case c = airborneFlight();
        const PathPoint& l = c.ends.landing.landing();
        const QByteArray coordinates = QString(QString::number(l.lat, 'f', 5) + QStringLiteral(", ") + QString::number(l.lon, 'f', 5)).toUtf8();
        const QByteArray osm = QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2")
                                   .arg(QString::number(l.lat, 'f', 6), QString::number(l.lon, 'f', 6))
                                   .toUtf8();
        QTemporaryDir dir;
        QByteArray errors;

        const QString kml = writeFile(dir.filePath("f.kml"), writeKml(c.flight, analysisOf(c.flight, c.events, &c.ends)));
        const QByteArray placemarks = run(ogrinfo, {"-ro", "-al", "-where", "Name = 'Landing (predicted)'", kml}, &errors);
        QCOMPARE(errors, QByteArray());
        QVERIFY2(placemarks.contains("description (String) = Predicted landing: " + factTimeText(l.timeMs).toUtf8()
                                     + ", 0 m above sea level<br/>"),
                 placemarks.constData());
        QVERIFY(placemarks.contains("Where to look: " + coordinates));
        QVERIFY(placemarks.contains("<a href=\"" + QByteArray(osm).replace("&", "&amp;") + "\">OpenStreetMap</a>"));
        QVERIFY(placemarks.contains("Google Maps</a>"));

        const QString gpx = writeFile(dir.filePath("f.gpx"), writeGpx11(c.flight, analysisOf(c.flight, c.events, &c.ends)));
        const QByteArray waypoints = run(ogrinfo, {"-ro", "-al", gpx, "waypoints"}, &errors);
        QCOMPARE(errors, QByteArray());
        const int landing = int(waypoints.indexOf("name (String) = Landing (predicted)"));
        const int last = int(waypoints.indexOf("name (String) = Last fix"));
        QVERIFY(landing > 0 && last > 0);
        const QByteArray landingFeature = waypoints.mid(landing, waypoints.indexOf("OGRFeature", landing) - landing);
        QVERIFY2(landingFeature.contains("Where to look: " + coordinates), landingFeature.constData());
        QVERIFY(landingFeature.contains(floorRadiusWords(c.ends.landing, QLatin1Char('.')).toUtf8()));
        QVERIFY(landingFeature.contains("link1_href (String) = " + QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2")
                                                                   .arg(QString::number(l.lat, 'f', 6), QString::number(l.lon, 'f', 6))
                                                                   .toUtf8()));
        QVERIFY(landingFeature.contains("sym (String) = Parachute Area"));
        QVERIFY(waypoints.mid(last, 600).contains("sym (String) = Flag, Blue"));
        // gpsbabel reads it too, the landing with its own symbol.
        const QByteArray csv = run(gpsbabel, {"-w", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
        QVERIFY(csv.contains("\"Landing (predicted)\"") && csv.contains("Parachute Area"));
    }

    // The converter: the ground given, a terrain model, and the GPX 1.1 it
    // writes with the estimate.
    void converter_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--ground-alt") << QStringList{"--report", "--ground-alt", "0"} << "ground: given";
        QTest::newRow("--dem") << QStringList{"--report", "--dem", "hill.tif"} << "ground: terrain model";
        QTest::newRow("sea level") << QStringList{"--report"} << "ground: sea level (SRTM tile";
        QTest::newRow("--format gpx11") << QStringList{"--format", "gpx11", "-o", "-", "--ground-alt", "0"}
                                        << "<name>Predicted descent</name>\n<desc>search radius ";
    }
    void converter()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const Case c = airborneFlight();
        writeFile(dir.filePath("f.log"), autoRxLog(c.flight));
        QVERIFY(writeHill(dir.filePath("hill.tif"), c.flight.fixes.back().lon + 0.05, 1200.0));
        const Run r = convert(options + QStringList{"f.log"}, dir.path(), QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(expected.toUtf8()), r.out.constData());
        if (options.first() == QLatin1String("--report"))
            QVERIFY(r.out.contains("\nLaunch (estimated):  "));
    }

    // --landing-replay on a flight to the ground and on one still rising.
    void replay()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("down.log"), autoRxLog(closedFormFlight(east10, 0.0, 10'500.0, 0.0)));
        Flight rising = closedFormFlight(east10);
        rising.fixes.resize(1000);
        writeFile(dir.filePath("up.log"), autoRxLog(rising));
        const Run r = convert({"--landing-replay", "down.log", "up.log"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.value(0), QByteArray("==> down.log <=="));
        const QByteArray header = "cut above end  drift     estimate  error/drift  dead reckoning  time error  radius    held";
        QCOMPARE(lines.value(1), header);
        QVERIFY(lines.value(2).startsWith("1 km "));
        QVERIFY(lines.value(2).endsWith(" yes"));
        QVERIFY(lines.value(6).startsWith("10 km "));
        QVERIFY(r.out.contains("==> up.log <==\n" + header + "\nno cut: no descent heard\n"));
        QVERIFY(r.out.contains("\nAll cuts:\n5 cuts of 1 flight: error/drift median "));
        QVERIFY(r.out.contains("\n5 cuts drifted 1 km or more: "));
        QCOMPARE(r.err, QByteArray("2 files: 2 reported, 0 failed\n"));
    }

    // A radiosondy.info export of a flight to the ground (two stations
    // interleaved, newest row first) and telemetry naming its stations: every
    // flight output takes them, and the replay cuts both (telemetry with
    // stations once crashed it).
    void stationReportsInEveryOutput()
    {
        const Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 0.0);
        QByteArray csv = "STATION;SONDE;DateTime;Latitude;Longitude;Course;Speed;Altitude;Description\n";
        QByteArray json = "[";
        for (std::size_t i = flight.fixes.size(); i-- > 0;) {
            const Fix& f = flight.fixes[i];
            const QByteArray time = QDateTime::fromMSecsSinceEpoch(f.timeMs, Qt::UTC).toString(Qt::ISODate).toLatin1();
            const QByteArray station = i % 2 ? "AA1AA-14" : "BB2BB";
            csv += station + ";S1000001;" + QByteArray(time).replace('T', ' ').replace("Z", "") + ';'
                + QByteArray::number(f.lat, 'f', 6) + ';' + QByteArray::number(f.lon, 'f', 6) + ";90;36;"
                + QByteArray::number(qlonglong(std::lround(f.altitudeM))) + ";Clb=-5.0m/s t=-20.0C Type=RS41-SGP\n";
            json += QByteArray(json.size() > 1 ? "," : "") + "{\"datetime\":\"" + time + "\",\"lat\":"
                + QByteArray::number(f.lat, 'f', 6) + ",\"lon\":" + QByteArray::number(f.lon, 'f', 6)
                + ",\"alt\":" + QByteArray::number(f.altitudeM, 'f', 1) + ",\"serial\":\"S1000001\","
                + "\"uploader_callsign\":\"" + station + "\",\"uploader_position\":\"50.1,8.1\"}\n";
        }
        json += "]";
        QTemporaryDir dir;
        writeFile(dir.filePath("export.csv"), csv);
        writeFile(dir.filePath("telemetry.json"), json);
        for (const QStringList& options : {QStringList{"--format", "gpx11"}, QStringList{"--format", "kml"},
                                           QStringList{"--format", "html"}, QStringList{"--report"},
                                           QStringList{"--report-json"}, QStringList{"--table"}}) {
            const Run r = convert(options + QStringList{"--ground-alt", "0", "export.csv"}, dir.path());
            QVERIFY2(r.exitCode == 0, qPrintable(options.join(' ') + ": " + r.err));
        }
        const Run report = convert({"--report", "export.csv"}, dir.path());
        QVERIFY2(report.out.contains("radiosondy.info export"), report.out.constData());
        QVERIFY2(report.out.contains("\nStations:              2\nFirst heard by:        BB2BB\n"), report.out.constData());
        const Run r = convert({"--landing-replay", "."}, dir.path());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("\nAll cuts:\n10 cuts of 2 flights: "), r.out.constData());
        QCOMPARE(r.err, QByteArray("2 files: 2 reported, 0 failed\n"));
    }
};

QTEST_GUILESS_MAIN(TestLandingOutputs)
#include "tst_landing_outputs.moc"
