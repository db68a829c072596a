// Heights above sea level in every output: receiver logs give heights above
// the WGS84 ellipsoid, which the converter turns into heights above the
// EGM96 geoid; --heights overrides the datum assumed; --ground-alt is read
// above sea level; a landing at sea level is at 0 m wherever the ellipsoid
// lies (28 m above sea level near Hanoi, 47 m below it in central Europe).
// Runs the built converter on small logs written here.

#include "flight/landing/geoid.h"
#include "support/closed_form_flight.h"
#include "support/convert_process.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarnwick::flight;
using namespace closed_form;

namespace {

// A two-line auto_rx log at (lat, lon), its heights `altM` and `altM` + 5.
QByteArray twoFixLog(double lat, double lon, double altM)
{
    QByteArray log = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,"
                     "freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n";
    for (int i = 0; i < 2; ++i)
        log += "2024-07-01T10:00:0" + QByteArray::number(i) + ".000Z,S7000001," + QByteArray::number(100 + i) + ','
            + QByteArray::number(lat, 'f', 7) + ',' + QByteArray::number(lon, 'f', 7) + ','
            + QByteArray::number(altM + 5 * i, 'f', 2)
            + ",5.0,1.0,90.0,-10.0,50.0,-1.0,RS41-SG,403.001,12.3,-123,9,2.9,-1,-1\n";
    return log;
}

// The closed-form flight (first heard at 3 000 m, last heard falling at
// 8 000 m) moved to (lat, lon), written as an auto_rx log in heights above
// the ellipsoid: its sea-level heights plus the geoid's undulation there.
QByteArray ellipsoidLogAt(double lat, double lon)
{
    Flight flight = closedFormFlight(east10, 3000.0);
    for (Fix& f : flight.fixes) {
        f.lat += lat - 50.0;
        f.lon += lon - 8.0;
        f.altitudeM += geoidUndulationM(f.lat, f.lon);
    }
    return autoRxLog(flight);
}

QJsonObject reportObject(const Run& r)
{
    return QJsonDocument::fromJson(r.out).object();
}

// The numbers in `text` that stand before " m" (heights, and distances in
// metres), as written.
QStringList metreNumbers(const QString& text)
{
    QStringList numbers;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(-?[0-9][0-9,.]*) m\\b")).globalMatch(text);
    while (it.hasNext())
        numbers << it.next().captured(1);
    return numbers;
}

}  // namespace

class TestHeightDatum : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (geoidGridPath().isEmpty())
            QFAIL("egm96_15.gtx not found: install proj-data (scripts/install-deps)");
    }

    // NGA's test points of its EGM96 interpolation program (undulations of
    // the spherical-harmonic model): a log's ellipsoid height of 1 000 m
    // there is 1 000 m less the undulation above sea level, in KML
    // (altitudeMode absolute) and in GPX <ele>, within the few decimetres of
    // the 15' grid.
    void geoidInKmlAndGpx_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("undulationM");
        QTest::newRow("NGA 38.628N 90.221W") << 38.6281550 << 269.7791550 - 360.0 << -31.629;
        QTest::newRow("NGA 46.874N 102.449E") << 46.8743190 << 102.4487290 << -43.572;
        QTest::newRow("NGA 23.617S 133.875E") << -23.6174460 << 133.8747120 << 15.868;
        QTest::newRow("NGA 0.467S 0.0023E") << -0.4667440 << 0.0023000 << 17.330;
    }
    void geoidInKmlAndGpx()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, undulationM);
        QTemporaryDir dir;
        writeFile(dir.filePath("f.log"), twoFixLog(lat, lon, 1000.0));
        const double expected = 1000.0 - undulationM;

        const Run kml = convert({"--format", "kml", "-o", "-", "f.log"}, dir.path());
        QCOMPARE(kml.exitCode, 0);
        // The track's first point: "lon,lat,alt" on the line after <coordinates>.
        const int track = int(kml.out.indexOf("<coordinates>\n"));
        QVERIFY(track > 0);
        const QList<QByteArray> point = kml.out.mid(track + 14, 80).split('\n').value(0).split(',');
        QVERIFY2(std::fabs(point.value(2).toDouble() - expected) < 0.3, point.value(2).constData());
        QVERIFY(kml.out.contains("<altitudeMode>absolute</altitudeMode>"));

        const Run gpx = convert({"--format", "gpx11", "-o", "-", "f.log"}, dir.path());
        QCOMPARE(gpx.exitCode, 0);
        const int trkpt = int(gpx.out.indexOf("<trkpt "));
        const int ele = int(gpx.out.indexOf("<ele>", trkpt));
        QVERIFY(trkpt > 0 && ele > trkpt);
        const double eleM = gpx.out.mid(ele + 5, gpx.out.indexOf("</ele>", ele) - ele - 5).toDouble();
        QVERIFY2(std::fabs(eleM - expected) < 0.3, qPrintable(QString::number(eleM)));
    }

    // A landing at sea level lies at 0 m, and no height a person reads of it
    // is below 0: near Hanoi, where sea level is 28 m below the ellipsoid,
    // and in central Europe, where it is 47 m above.  Every output says so;
    // the first fix keeps its height above sea level.
    void seaLevelLanding_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("near Hanoi") << 21.03 << 105.85;
        QTest::newRow("central Europe") << 50.0 << 8.0;
    }
    void seaLevelLanding()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QVERIFY(std::fabs(geoidUndulationM(lat, lon)) > 20.0);  // the geoid matters here
        QTemporaryDir dir;
        writeFile(dir.filePath("f.log"), ellipsoidLogAt(lat, lon));

        const Run json = convert({"--report-json", "f.log"}, dir.path());
        QCOMPARE(json.exitCode, 0);
        const QJsonObject report = reportObject(json);
        QCOMPARE(report.value("height_reference").toString(), QStringLiteral("EGM96"));
        QCOMPARE(report.value("first").toObject().value("alt").toDouble(), 3000.0);
        QCOMPARE(report.value("landing").toObject().value("alt").toDouble(), 0.0);
        QCOMPARE(report.value("landing").toObject().value("ground").toString(), QStringLiteral("sea level"));
        QCOMPARE(report.value("launch").toObject().value("alt").toDouble(), 0.0);

        const Run text = convert({"--report", "f.log"}, dir.path(), QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(text.exitCode, 0);
        const QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(1).left(23), QStringLiteral("Predicted landing:     "));
        QVERIFY2(lines.value(1).endsWith(QLatin1String(", 0 m above sea level")), qPrintable(lines.value(1)));
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("Predicted landing")) && !line.startsWith(QLatin1String("Landing"))
                && !line.startsWith(QLatin1String("Launch")) && !line.startsWith(QLatin1String("Where to look")))
                continue;
            for (const QString& number : metreNumbers(line))
                QVERIFY2(!number.startsWith(QLatin1Char('-')), qPrintable(line));
        }

        const Run kml = convert({"--format", "kml", "-o", "-", "f.log"}, dir.path());
        QCOMPARE(kml.exitCode, 0);
        const int landing = int(kml.out.indexOf("<name>Landing (predicted)</name>"));
        QVERIFY(landing > 0);
        const int coordinates = int(kml.out.indexOf("<coordinates>", landing));
        const QByteArray point = kml.out.mid(coordinates + 13, kml.out.indexOf("</coordinates>", coordinates) - coordinates - 13);
        QCOMPARE(point.split(',').value(2).toDouble(), 0.0);

        const Run gpx = convert({"--format", "gpx11", "-o", "-", "f.log"}, dir.path());
        QCOMPARE(gpx.exitCode, 0);
        const int wpt = int(gpx.out.lastIndexOf("<wpt ", gpx.out.indexOf("<name>Landing (predicted)</name>")));
        QVERIFY(gpx.out.mid(wpt, 120).contains("<ele>0</ele>") || gpx.out.mid(wpt, 120).contains("<ele>0.00</ele>"));
    }

    // --heights sea-level takes the log's heights as they are; ellipsoid (the
    // auto_rx log's own datum) converts them; anything else is a usage error,
    // and so is --heights where no height is read.
    void heightsOverride_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("converted");
        QTest::newRow("default") << QStringList{} << true;
        QTest::newRow("--heights ellipsoid") << QStringList{"--heights", "ellipsoid"} << true;
        QTest::newRow("--heights sea-level") << QStringList{"--heights", "sea-level"} << false;
    }
    void heightsOverride()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, converted);
        const double lat = 21.03, lon = 105.85;
        QTemporaryDir dir;
        writeFile(dir.filePath("f.log"), twoFixLog(lat, lon, 1000.0));
        const Run r = convert(QStringList{"--report-json"} + options + QStringList{"f.log"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        const double first = reportObject(r).value("first").toObject().value("alt").toDouble();
        QCOMPARE(first, converted ? std::round(1000.0 - geoidUndulationM(lat, lon)) : 1000.0);
    }
    // --ground-alt is a height above sea level, as read from a map: the
    // sonde falls from its last fix (8 000 m above sea level) to 300 m above
    // sea level, in the closed-form time, and lands at 300 m; with the geoid
    // added to the ground (47 m here) it would land some 9 s later.
    void groundAltAboveSeaLevel()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("f.log"), ellipsoidLogAt(50.0, 8.0));
        const Run r = convert({"--report-json", "--ground-alt", "300", "f.log"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        const QJsonObject report = reportObject(r);
        const QJsonObject landing = report.value("landing").toObject();
        QCOMPARE(landing.value("alt").toDouble(), 300.0);
        QCOMPARE(landing.value("ground").toString(), QStringLiteral("given"));
        const QJsonObject last = report.value("last").toObject();
        const auto ms = [](const QJsonValue& v) {
            return QDateTime::fromString(v.toString(), Qt::ISODate).toMSecsSinceEpoch();
        };
        const double fallS = double(ms(landing.value("time")) - ms(last.value("time"))) / 1000.0;
        const double expectedS = fallTimeS(5.0, last.value("alt").toDouble(), 300.0);
        QVERIFY2(std::fabs(fallS - expectedS) < 3.0, qPrintable(QStringLiteral("%1 against %2").arg(fallS).arg(expectedS)));
    }
};

QTEST_GUILESS_MAIN(TestHeightDatum)
#include "tst_height_datum.moc"
