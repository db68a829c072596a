// Reading receiver logs and telemetry into the flight model: times, the
// recognition of the input type, sentinels, left-out reports, copies merged.

#include "flight/flight_events.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/gunzip.h"
#include "flight/flight_time.h"
#include "flight/read/input_sniffer.h"
#include "flight/read/read_flight.h"
#include "support/flight_fixtures.h"
#include "support/locale_guard.h"
#include "support/test_files.h"
#include "text/number_text.h"

#include <QtTest>

#include <cmath>

using namespace tarnwick;
using namespace tarnwick::flight;

Q_DECLARE_METATYPE(tarnwick::flight::Source)

namespace {

const QString dataDir = flightDataDir();

QByteArray plain(double d)
{
    QByteArray out;
    appendPlainDecimal(out, d);
    return out;
}

// The fixes of a flight as text, for comparing two flights.
QStringList fixTexts(const Flight& f)
{
    QStringList out;
    for (const Fix& fix : f.fixes) {
        QStringList stations;
        for (int s : f.stationsOf(fix))
            stations << f.stations[static_cast<std::size_t>(s)].callsign;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 [%8]")
                   .arg(isoTimeText(fix.timeMs), QString::fromLatin1(plain(fix.lat)), QString::fromLatin1(plain(fix.lon)),
                        QString::fromLatin1(plain(fix.altitudeM)), QString::fromLatin1(plain(fix.temperatureC)),
                        QString::fromLatin1(plain(fix.humidityPct)), QString::fromLatin1(plain(fix.verticalSpeedMps)),
                        stations.join(QLatin1Char(' ')));
    }
    return out;
}

}  // namespace

class TestFlightReaders : public QObject {
    Q_OBJECT

private slots:
    void times_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("utc");  // empty: no time
        QTest::newRow("milliseconds") << QByteArray("2021-05-06T11:12:45.001Z") << "2021-05-06T11:12:45.001Z";
        QTest::newRow("whole seconds") << QByteArray("2021-05-06T11:12:45Z") << "2021-05-06T11:12:45Z";
        QTest::newRow("microseconds, +00:00") << QByteArray("2021-05-06T11:12:45.123456+00:00") << "2021-05-06T11:12:45.123Z";
        QTest::newRow("offset east") << QByteArray("2021-05-06T01:12:45+02:00") << "2021-05-05T23:12:45Z";
        QTest::newRow("offset west, no colon") << QByteArray("2021-12-31T23:30:00-0100") << "2022-01-01T00:30:00Z";
        QTest::newRow("no zone: UTC") << QByteArray("2017-12-14T22:53:03.000") << "2017-12-14T22:53:03Z";
        QTest::newRow("blank for T") << QByteArray("2017-12-14 22:53:03") << "2017-12-14T22:53:03Z";
        QTest::newRow("leap day") << QByteArray("2024-02-29T00:00:00Z") << "2024-02-29T00:00:00Z";
        QTest::newRow("no leap day") << QByteArray("2023-02-29T00:00:00Z") << "";
        QTest::newRow("month 13") << QByteArray("2021-13-06T11:12:45Z") << "";
        QTest::newRow("hour 24") << QByteArray("2021-05-06T24:00:00Z") << "";
        QTest::newRow("date alone") << QByteArray("2021-05-06") << "";
        QTest::newRow("trailing text") << QByteArray("2021-05-06T11:12:45Zx") << "";
        QTest::newRow("empty fraction") << QByteArray("2021-05-06T11:12:45.Z") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("first usable") << QByteArray("1900-01-01T00:00:00Z") << "1900-01-01T00:00:00Z";
        QTest::newRow("last usable") << QByteArray("9999-12-31T23:59:59.999Z") << "9999-12-31T23:59:59.999Z";
        QTest::newRow("offset past 9999") << QByteArray("9999-12-31T23:00:00-01:00") << "";
        QTest::newRow("offset before 1900") << QByteArray("1900-01-01T00:30:00+01:00") << "";
        QTest::newRow("year 1899") << QByteArray("1899-12-31T23:59:59Z") << "";
        QTest::newRow("year 0000") << QByteArray("0000-01-01T00:00:00Z") << "";
    }

    void times()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, utc);
        const std::optional<std::int64_t> ms = parseIsoTimeMs(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(ms.has_value(), !utc.isEmpty());
        if (ms)
            QCOMPARE(isoTimeText(*ms), utc);
    }

    void epoch() { QCOMPARE(isoTimeText(0), QStringLiteral("1970-01-01T00:00:00Z")); }

    void plainDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 52.0 << QByteArray("52");
        QTest::newRow("fraction") << 1234.5 << QByteArray("1234.5");
        QTest::newRow("shortest") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
        QTest::newRow("small, no exponent") << 1e-5 << QByteArray("0.00001");
        QTest::newRow("large, no exponent") << 1.5e16 << QByteArray("15000000000000000");
        QTest::newRow("negative") << -12.3 << QByteArray("-12.3");
    }

    void plainDecimals()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QCOMPARE(plain(value), text);
        }
    }

    void sniff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("source");  // -1: none
        QTest::newRow("JSON array") << QByteArray(" \n[{\"a\":1}]") << int(Source::Json);
        QTest::newRow("NDJSON") << QByteArray("{\"a\":1}\n{\"a\":2}\n") << int(Source::Json);
        QTest::newRow("gzip") << fileBytes(dataDir + "stations.json.gz") << int(Source::Json);
        // A compressed log is that log, compressed prose no flight; data
        // cut before anything inflates goes to the JSON reader, which says
        // what is wrong with it.
        QTest::newRow("gzip of an auto_rx log") << fileBytes(dataDir + "burst.log.gz") << int(Source::AutoRx);
        QTest::newRow("gzip of a log, its first 200 bytes") << fileBytes(dataDir + "burst.log.gz").left(200)
                                                            << int(Source::AutoRx);
        QTest::newRow("gzip cut in its header") << fileBytes(dataDir + "burst.log.gz").left(8) << int(Source::Json);
        QTest::newRow("gzip of prose") << fileBytes(dataDir + "prose.txt.gz") << -1;
        QTest::newRow("auto_rx header") << fileBytes(dataDir + "burst.log") << int(Source::AutoRx);
        QTest::newRow("auto_rx 1.3.2 header") << fileBytes(dataDir + "rising.log") << int(Source::AutoRx);
        QTest::newRow("auto_rx old layout") << fileBytes(dataDir + "old.log") << int(Source::AutoRx);
        QTest::newRow("rdz header") << fileBytes(TARNWICK_TEST_DATA "/gpx/rdz.log") << int(Source::Rdz);
        QTest::newRow("rdz without header")
            << QByteArray("2022-08-14T09:30:01Z,RS41,T1830492,5012,48.41234,11.73456,3012.3,5.4\n") << int(Source::Rdz);
        QTest::newRow("SD card with header") << fileBytes(dataDir + "sdcard.log") << int(Source::RdzSdCard);
        QTest::newRow("SD card without header") << fileBytes(dataDir + "sdcard_noheader.log") << int(Source::RdzSdCard);
        QTest::newRow("byte-order mark, JSON") << QByteArray("\xEF\xBB\xBF[{\"a\":1}]") << int(Source::Json);
        QTest::newRow("byte-order mark, SD-card header")
            << "\xEF\xBB\xBF" + fileBytes(dataDir + "sdcard.log") << int(Source::RdzSdCard);
        QTest::newRow("prose") << QByteArray("Dear diary, today, I saw, a balloon, rise\n") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }

    void sniff()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, source);
        const std::optional<Source> found = sniffSource(bytes);
        QCOMPARE(found ? int(*found) : -1, source);
    }

    // temp -273, humidity -1 and velocities -9999 are unknown; 0,0 and an
    // unreadable position are left out and counted; a spike is kept (it is a
    // report; the events leave it aside); times in three forms.
    void autoRxSentinels()
    {
        const Flight f = readFlightFixture("burst.log", Source::AutoRx);
        QCOMPARE(f.serial, QStringLiteral("S1234567"));
        QCOMPARE(f.type, QStringLiteral("RS41-SG"));
        QCOMPARE(f.skipped, 1);
        QCOMPARE(int(f.fixes.size()), 16);
        QCOMPARE(isoTimeText(f.fixes[3].timeMs), QStringLiteral("2021-05-06T11:15:13.001Z"));
        QVERIFY(std::isnan(f.fixes[6].temperatureC));
        QVERIFY(std::isnan(f.fixes[7].humidityPct));
        QVERIFY(std::isnan(f.fixes[8].verticalSpeedMps));
        QCOMPARE(f.fixes[5].temperatureC, -44.3);
        for (const Fix& fix : f.fixes)
            QVERIFY(!(fix.lat == 0 && fix.lon == 0));
    }

    // The fixture of each layout read as the converter reads it: its type
    // recognised from the content, then the flight, its values as the
    // fixture's lines give them (the reader's heights, above the ellipsoid).
    void fixtureFlights_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("fixes");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("first");  // time lat lon alt temp humidity vel_v [stations]
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("stations");
        // Eight lines of a header with 19 columns, CRLF.
        QTest::newRow("auto_rx 1.3.2, CRLF")
            << "rising.log" << Source::AutoRx << 8 << 0 << "T3240815" << "RS41-SGP"
            << "2023-07-12T07:40:00Z 47.81234 -3.45678 150 11.2 70 5.5 []"
            << "2023-07-12T07:43:30Z 47.82704 -3.42668 1307.1 3.5 56 5.5 []" << 0;
        // No header: time, serial, frame, lat, lon, alt, temp, then the type
        // column, which is not read; no humidity, no vertical speed.
        QTest::newRow("auto_rx old layout")
            << "old.log" << Source::AutoRx << 6 << 0 << "N3810196" << ""
            << "2017-12-14T22:53:03Z -34.93425 138.55236 23591.4 -53.7 nan nan []"
            << "2017-12-14T22:53:53Z -34.94025 138.55686 22988.9 -51.7 nan nan []" << 0;
        // Nine lines: validTime 0 (the third) and validPos 0 (the fifth) left
        // out; Unix seconds, the fourth line earlier than the third; no
        // temperature or humidity.
        const QString sdFirst = "2022-08-14T09:30:01Z 48.41234 11.73456 800 nan nan 5.4 []";
        const QString sdLast = "2022-08-14T09:44:01Z 48.42634 11.75626 420.9 nan nan -18.3 []";
        QTest::newRow("SD card: validPos, validTime 0")
            << "sdcard.log" << Source::RdzSdCard << 7 << 2 << "T1830492" << "RS41" << sdFirst << sdLast << 0;
        QTest::newRow("SD card without header")
            << "sdcard_noheader.log" << Source::RdzSdCard << 7 << 2 << "T1830492" << "RS41" << sdFirst << sdLast << 0;
        // 32 records, shuffled: 10 frames a minute apart, each from two to
        // four of the stations DL1ABC, DO2XYZ, ON4GHI and PA3DEF; one record
        // at 0,0 and one with an unreadable longitude left out.
        const QString jsonFirst = "2021-05-06T11:12:13Z 52.2 8.6 300 10 55.5 5.1 [DL1ABC ON4GHI PA3DEF]";
        const QString jsonLast = "2021-05-06T11:21:13Z 52.2279 8.6468 200 5.5 55.5 -6.7 [DL1ABC ON4GHI PA3DEF]";
        for (const char* file : {"stations.json", "stations.ndjson", "stations.json.gz"})
            QTest::newRow(file) << QString::fromLatin1(file) << Source::Json << 10 << 2 << "S7654321" << "RS41-SGP"
                                << jsonFirst << jsonLast << 4;
    }

    void fixtureFlights()
    {
        QFETCH(QString, file);
        QFETCH(Source, source);
        QFETCH(int, fixes);
        QFETCH(int, skipped);
        QFETCH(QString, serial);
        QFETCH(QString, type);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, stations);
        const QByteArray bytes = fileBytes(dataDir + file);
        const std::optional<Source> found = sniffSource(bytes);
        QVERIFY(found.has_value());
        QCOMPARE(int(*found), int(source));
        const Flight f = readFlight(bytes, *found);
        QCOMPARE(int(f.fixes.size()), fixes);
        QCOMPARE(f.skipped, skipped);
        QCOMPARE(f.valuesLeftOut, 0);
        QCOMPARE(f.serial, serial);
        QCOMPARE(f.type, type);
        QCOMPARE(int(f.heightDatum), int(HeightDatum::Ellipsoid));
        const QStringList texts = fixTexts(f);
        QCOMPARE(texts.constFirst(), first);
        QCOMPARE(texts.constLast(), last);
        QCOMPARE(int(f.stations.size()), stations);
        for (std::size_t i = 1; i < f.fixes.size(); ++i)
            QVERIFY(f.fixes[i - 1].timeMs < f.fixes[i].timeMs);
    }

    void rdzWindowLayout()
    {
        const Flight f = readFlight(fileBytes(TARNWICK_TEST_DATA "/gpx/rdz.log"), Source::Rdz);
        QCOMPARE(f.serial, QStringLiteral("T1830492"));
        QCOMPARE(int(f.fixes.size()), 5);
        QCOMPARE(f.fixes[3].lat, -0.5);
        QCOMPARE(f.fixes[4].verticalSpeedMps, 5.5);
    }

    // The same download as an array, as NDJSON and gzip-compressed: one flight,
    // the stations of every copy of a frame kept with its fix.
    void jsonForms()
    {
        const Flight array = readFlightFixture("stations.json", Source::Json);
        QCOMPARE(fixTexts(readFlightFixture("stations.ndjson", Source::Json)), fixTexts(array));
        QCOMPARE(fixTexts(readFlightFixture("stations.json.gz", Source::Json)), fixTexts(array));
        QCOMPARE(int(array.stations.size()), 4);
        QCOMPARE(array.stations[0].callsign, QStringLiteral("DL1ABC"));
        QCOMPARE(array.stations[1].lat, 52.31);
        QVERIFY(std::isnan(array.stations[2].lat));  // ON4GHI gives no position
        QCOMPARE(int(array.stationsOf(array.fixes[0]).size()), 3);
    }

    void jsonOtherSerialLeftOut()
    {
        const Flight f = readFlight(
            "{\"datetime\":\"2021-05-06T11:12:13Z\",\"serial\":\"A\",\"lat\":1,\"lon\":2}\n"
            "{\"datetime\":\"2021-05-06T11:12:14Z\",\"serial\":\"B\",\"lat\":1,\"lon\":2}\n"
            "not json\n"
            "{\"datetime\":\"2021-05-06T11:12:15Z\",\"serial\":\"A\",\"lat\":\"1.5\",\"lon\":2,\"temp\":-273.0}\n",
            Source::Json);
        QCOMPARE(int(f.fixes.size()), 2);
        QCOMPARE(f.skipped, 2);
        QCOMPARE(f.fixes[1].lat, 1.5);
        QVERIFY(std::isnan(f.fixes[1].temperatureC));
    }

    // Telemetry as the service and live feeds write it: members in any order,
    // the nested shape, UTF-8 in strings, a byte-order mark, CR-only line
    // ends; empty objects and far years are records without a fix.
    void jsonRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("fixes");
        QTest::addColumn<int>("skipped");
        const QByteArray a = R"({"serial":"V1","datetime":"2024-03-01T10:00:00Z","lat":52.1,"lon":8.2,"alt":1000})";
        const QByteArray b = R"({"datetime":"2024-03-01T10:00:01Z","alt":1005,"lon":8.2,"serial":"V1","lat":52.1})";
        const QByteArray c = R"({"lat":52.1,"lon":8.2,"datetime":"2024-03-01T10:00:02Z","serial":"V1"})";
        QTest::newRow("NDJSON, members reordered") << a + "\n" + b + "\n" + c + "\n" << 3 << 0;
        QTest::newRow("array, members reordered") << "[" + a + "," + b + "," + c + "]" << 3 << 0;
        QTest::newRow("NDJSON, members added") << a + "\n" + b.left(b.size() - 1) + R"(,"temp":-5})" << 2 << 0;
        QTest::newRow("nested shape") << R"({"V1":{"2024-03-01T10:00:00Z":)" + a + R"(,"2024-03-01T10:00:01Z":)" + b
                                             + "}}"
                                      << 2 << 0;
        QTest::newRow("one record over lines") << QByteArray(a).replace(",", ",\n") << 1 << 0;
        QTest::newRow("[{}]") << QByteArray("[{}]") << 0 << 1;
        QTest::newRow("[1,{}]") << QByteArray("[1,{}]") << 0 << 2;
        QTest::newRow("{} line") << "{}\n" + a + "\n{}" << 1 << 2;
        QTest::newRow("{} alone") << QByteArray("{}") << 0 << 1;
        QTest::newRow("array of arrays") << QByteArray("[[1],[]]") << 0 << 2;
        QTest::newRow("UTF-8 comment") << "[" + a.left(a.size() - 1) + ",\"comment\":\"caf\xC3\xA9 \xF0\x9F\x8E\x88\"}]"
                                       << 1 << 0;
        QTest::newRow("UTF-8 name") << a.left(a.size() - 1) + ",\"h\xC3\xB6he\":1}\n" + b << 2 << 0;
        QTest::newRow("invalid UTF-8 line") << a.left(a.size() - 1) + ",\"c\":\"caf\xE9\"}\n" + b << 1 << 1;
        QTest::newRow("overlong UTF-8") << a.left(a.size() - 1) + ",\"c\":\"\xC0\xAF\"}\n" + b << 1 << 1;
        QTest::newRow("byte-order mark, array") << "\xEF\xBB\xBF[" + a + "]" << 1 << 0;
        QTest::newRow("byte-order mark, NDJSON") << "\xEF\xBB\xBF" + a + "\n" + b << 2 << 0;
        QTest::newRow("CR-only line ends") << a + "\r" + b + "\r" + c << 3 << 0;
        QTest::newRow("year past 9999 after offset")
            << QByteArray(a).replace("2024-03-01T10:00:00Z", "9999-12-31T23:00:00-01:00") + "\n" + b << 1 << 1;
        QTest::newRow("year before 1900") << QByteArray(a).replace("2024", "1899") + "\n" + b << 1 << 1;
    }

    void jsonRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, fixes);
        QFETCH(int, skipped);
        const Flight f = readFlight(bytes, Source::Json);
        QCOMPARE(int(f.fixes.size()), fixes);
        QCOMPARE(f.skipped, skipped);
        for (const Fix& fix : f.fixes)
            QCOMPARE(fix.lat, 52.1);
    }

    // A log copied while the receiver was writing it ends in half a line: its
    // last number cut short ("1261" of "12613.4") would be a fall of 12 km in
    // a second.  That line is left out; a whole last line without its line
    // break, and a short line inside the log, are read.
    void cutShortLastLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("fixes");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<double>("lastAltitudeM");
        const QByteArray old = "2021-03-14T09:15:20.001Z,N4107233,5292,52.41025,9.71395,12605.0,-51.8,RS41,403.500\n"
                               "2021-03-14T09:15:21.001Z,N4107233,5293,52.41017,9.71409,12609.1,-51.9,RS41,403.500\n";
        const QByteArray withHeader =
            "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type\n"
            "2023-07-12T07:40:00Z,T3240815,100,47.8,-3.4,12605.0,5.5,3.1,90.0,-51.8,-1.0,-1.0,RS41-SGP\n"
            "2023-07-12T07:40:01Z,T3240815,101,47.8,-3.4,12609.1,5.5,3.1,90.0,-51.9,-1.0,-1.0,RS41-SGP\n";
        QTest::newRow("old layout, cut in the height")
            << old + "2021-03-14T09:15:22.001Z,N4107233,5294,52.41010,9.71423,1261" << 2 << 1 << 12609.1;
        QTest::newRow("old layout, cut after the temperature")
            << old + "2021-03-14T09:15:22.001Z,N4107233,5294,52.41010,9.71423,12613.4,-52" << 2 << 1 << 12609.1;
        QTest::newRow("header, cut in the vertical speed")
            << withHeader + "2023-07-12T07:40:02Z,T3240815,102,47.8,-3.4,12613.4,5" << 2 << 1 << 12609.1;
        QTest::newRow("whole last line without its line break")
            << old + "2021-03-14T09:15:22.001Z,N4107233,5294,52.41010,9.71423,12613.4,-52.0,RS41,403.500" << 3 << 0
            << 12613.4;
        QTest::newRow("short line with its line break")
            << old + "2021-03-14T09:15:22.001Z,N4107233,5294,52.41010,9.71423,12613.4\n" << 3 << 0 << 12613.4;
    }

    void cutShortLastLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, fixes);
        QFETCH(int, skipped);
        QFETCH(double, lastAltitudeM);
        const Flight f = readFlight(bytes, Source::AutoRx);
        QCOMPARE(int(f.fixes.size()), fixes);
        QCOMPARE(f.skipped, skipped);
        QCOMPARE(f.fixes.back().altitudeM, lastAltitudeM);
        const FlightEvents events = findEvents(f);
        QCOMPARE(events.burst, -1);  // still rising: no fall heard
    }

    // Two sondes in one log (two logs joined, or a receiver that logs every
    // sonde it hears in one file): the lines of the first serial are the
    // flight, those of another left out and counted, as for telemetry
    // (jsonOtherSerialLeftOut).  A line without a serial is the flight's.
    void otherSerialLeftOut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("fixes");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("serial");
        QTest::newRow("auto_rx old layout, two logs joined")
            << QByteArray("2019-06-01T08:00:00.000Z,N4107233,4250,51.50000,10.20000,7300.0,-273.0,RS41,403.500\n"
                          "2019-06-01T08:00:01.000Z,N4107233,4251,51.50003,10.20010,7305.2,-273.0,RS41,403.500\n"
                          "2019-06-01T20:15:00.000Z,N5220481,1416,53.10000,15.40000,1580.0,-273.0,RS41,404.100\n"
                          "2019-06-01T20:15:01.000Z,N5220481,1417,53.09998,15.40000,1586.0,-273.0,RS41,404.100\n")
            << Source::AutoRx << 2 << 2 << "N4107233";
        QTest::newRow("auto_rx header, interleaved, one line without a serial")
            << QByteArray("timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type\n"
                          "2023-07-12T07:40:00Z,T3240815,100,47.8,-3.4,1500.0,5.5,3.1,90.0,3.5,-1.0,-1.0,RS41-SGP\n"
                          "2023-07-12T07:40:01Z,M2000001,200,45.1,6.2,9000.0,5.1,3.1,90.0,-40.0,-1.0,-1.0,M10\n"
                          "2023-07-12T07:40:02Z,,102,47.8,-3.4,1511.0,5.5,3.1,90.0,3.4,-1.0,-1.0,RS41-SGP\n"
                          "2023-07-12T07:40:03Z,M2000001,202,45.1,6.2,9010.0,5.1,3.1,90.0,-40.1,-1.0,-1.0,M10\n")
            << Source::AutoRx << 2 << 2 << "T3240815";
        QTest::newRow("radiosondy.info exports joined")
            << QByteArray("STATION;SONDE;DateTime;Latitude;Longitude;Course;Speed;Altitude;Description\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:10;50.1;8.1;90;10;960;Clb=-6.5m/s\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;90;10;1025;Clb=-6.5m/s\n"
                          "BB2BB;S2000002;2021-04-28 07:10:44;49.9;8.7;270;11;276;Clb=-6.4m/s\n")
            << Source::Radiosondy << 2 << 1 << "S1000001";
        // A DFM sends its position before its serial: the lines before the
        // serial is decoded (validID 0, whatever "ser" holds) are the
        // flight's, and do not name it.
        const QByteArray sdCard = "validID,ser,typestr,subtype,lat,lon,alt,vs,hs,dir,sats,validPos,time,frame,vframe,validTime\n"
                                  "0,,DFM,,48.41000,11.73000,900.0,5.2,7.0,230,8,127,1660469400,100,100,1\n"
                                  "0,DFM-00000,DFM,,48.41010,11.73010,905.2,5.2,7.0,230,8,127,1660469401,101,101,1\n"
                                  "1,D2215043,DFM,DFM17,48.41020,11.73020,910.4,5.2,7.0,230,8,127,1660469402,102,102,1\n"
                                  "1,D2215043,DFM,DFM17,48.41030,11.73030,915.6,5.2,7.0,230,8,127,1660469403,103,103,1\n";
        QTest::newRow("SD card, the serial decoded after the position")
            << sdCard << Source::RdzSdCard << 4 << 0 << "D2215043";
        QTest::newRow("SD card, the serial decoded, then another sonde")
            << sdCard + "1,M2000001,M10,,45.10000,6.20000,9000.0,5.1,7.0,230,8,127,1660469404,200,200,1\n"
            << Source::RdzSdCard << 4 << 1 << "D2215043";
    }

    void otherSerialLeftOut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Source, source);
        QFETCH(int, fixes);
        QFETCH(int, skipped);
        QFETCH(QString, serial);
        const Flight f = readFlight(bytes, source);
        QCOMPARE(f.serial, serial);
        QCOMPARE(int(f.fixes.size()), fixes);
        QCOMPARE(f.skipped, skipped);
        QVERIFY(f.fixes.back().timeMs - f.fixes.front().timeMs < 60000);  // none of the other sonde's fixes
    }


    // counted; values at the ends of the ranges and the "not measured"
    // sentinels are not counted.
    void implausibleValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Source>("source");
        QTest::addColumn<double>("altitudeM");  // NaN: unknown
        QTest::addColumn<double>("temperatureC");
        QTest::addColumn<double>("humidityPct");
        QTest::addColumn<double>("verticalSpeedMps");
        QTest::addColumn<int>("leftOut");
        const double u = unknown;
        const auto json = [](const char* members) {
            return QByteArray(R"([{"datetime":"2024-03-01T10:00:00Z","lat":52.1,"lon":8.2,)") + members + "}]";
        };
        const auto autoRx = [](const char* alt, const char* vel, const char* temp, const char* hum) {
            return QByteArray("timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity\n"
                              "2024-03-01T10:00:00Z,S1,1,52.1,8.2,")
                + alt + "," + vel + ",1,1," + temp + "," + hum + "\n";
        };
        QTest::newRow("JSON 1e309") << json(R"("alt":1e309,"temp":-20)") << Source::Json << u << -20.0 << u << u << 1;
        QTest::newRow("JSON -1e309") << json(R"("alt":-1e309)") << Source::Json << u << u << u << u << 1;
        QTest::newRow("JSON Infinity") << json(R"("alt":100,"temp":Infinity,"humidity":-Infinity)") << Source::Json
                                       << 100.0 << u << u << u << 2;
        QTest::newRow("JSON \"1e400\"") << json(R"("alt":"1e400","vel_v":"5")") << Source::Json << u << u << u << 5.0
                                         << 1;
        QTest::newRow("JSON out of range") << json(R"("alt":60001,"temp":61,"humidity":110.5,"vel_v":-300.5)")
                                           << Source::Json << u << u << u << u << 4;
        QTest::newRow("JSON range ends") << json(R"("alt":-500,"temp":-120,"humidity":110,"vel_v":-300)")
                                         << Source::Json << -500.0 << -120.0 << 110.0 << -300.0 << 0;
        QTest::newRow("JSON sentinels") << json(R"("temp":-273,"humidity":-1,"vel_v":-9999)") << Source::Json << u
                                        << u << u << u << 0;
        QTest::newRow("JSON NaN is no value") << json(R"("alt":NaN)") << Source::Json << u << u << u << u << 0;
        QTest::newRow("auto_rx 1e400, inf") << autoRx("1e400", "inf", "-25.5", "40") << Source::AutoRx << u << -25.5
                                            << 40.0 << u << 2;
        QTest::newRow("auto_rx out of range") << autoRx("70000", "301", "-121", "111") << Source::AutoRx << u << u
                                              << u << u << 4;
        QTest::newRow("auto_rx underflow is 0") << autoRx("1e-400", "-9999", "-273", "-1") << Source::AutoRx << 0.0
                                                << u << u << u << 0;
    }

    void implausibleValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Source, source);
        QFETCH(double, altitudeM);
        QFETCH(double, temperatureC);
        QFETCH(double, humidityPct);
        QFETCH(double, verticalSpeedMps);
        QFETCH(int, leftOut);
        const Flight f = readFlight(bytes, source);
        QCOMPARE(int(f.fixes.size()), 1);
        const Fix& fix = f.fixes[0];
        const auto same = [](double got, double want) { return std::isnan(want) ? std::isnan(got) : got == want; };
        QVERIFY2(same(fix.altitudeM, altitudeM), plain(fix.altitudeM).constData());
        QVERIFY2(same(fix.temperatureC, temperatureC), plain(fix.temperatureC).constData());
        QVERIFY2(same(fix.humidityPct, humidityPct), plain(fix.humidityPct).constData());
        QVERIFY2(same(fix.verticalSpeedMps, verticalSpeedMps), plain(fix.verticalSpeedMps).constData());
        QCOMPARE(f.valuesLeftOut, leftOut);
    }

    // The first heard is the station that received the earliest fix first
    // (time_received); without receipt times the first callsign.  Each
    // station's copies are kept once, with the earliest receipt.
    void firstHeard_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        const auto copy = [](const char* time, const char* station, const char* received) {
            QByteArray r = QByteArray(R"({"datetime":")") + time + R"(","lat":52.1,"lon":8.2,"uploader_callsign":")"
                + station + "\"";
            if (received)
                r += QByteArray(R"(,"time_received":")") + received + "\"";
            return r + "}\n";
        };
        QTest::newRow("received first, later callsign")
            << copy("2024-03-01T10:00:05Z", "AA1", "2024-03-01T10:00:07.200Z")
                   + copy("2024-03-01T10:00:05Z", "ZZ9", "2024-03-01T10:00:06.900Z")
                   + copy("2024-03-01T10:00:06Z", "AA1", "2024-03-01T10:00:06.100Z")
            << "ZZ9";
        QTest::newRow("an offset in the receipt time")
            << copy("2024-03-01T10:00:05Z", "AA1", "2024-03-01T10:00:07Z")
                   + copy("2024-03-01T10:00:05Z", "ZZ9", "2024-03-01T12:00:06+02:00")
            << "ZZ9";
        QTest::newRow("no receipt times: first callsign")
            << copy("2024-03-01T10:00:05Z", "ZZ9", nullptr) + copy("2024-03-01T10:00:05Z", "AA1", nullptr) << "AA1";
        QTest::newRow("a receipt time before none")
            << copy("2024-03-01T10:00:05Z", "AA1", nullptr) + copy("2024-03-01T10:00:05Z", "ZZ9", "2024-03-01T10:00:07Z")
            << "ZZ9";
        QTest::newRow("a station's earliest copy counts")
            << copy("2024-03-01T10:00:05Z", "AA1", "2024-03-01T10:00:09Z")
                   + copy("2024-03-01T10:00:05Z", "ZZ9", "2024-03-01T10:00:08Z")
                   + copy("2024-03-01T10:00:05Z", "AA1", "2024-03-01T10:00:07Z")
            << "AA1";
        QTest::newRow("earliest fix, not earliest receipt")
            << copy("2024-03-01T10:00:06Z", "AA1", "2024-03-01T10:00:06Z")
                   + copy("2024-03-01T10:00:05Z", "ZZ9", "2024-03-01T10:00:09Z")
            << "ZZ9";
    }

    void firstHeard()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first);
        const Flight f = readFlight(bytes, Source::Json);
        const int station = findEvents(f).firstStation;
        QVERIFY(station >= 0);
        QCOMPARE(f.stations[static_cast<std::size_t>(station)].callsign, first);
        for (const Fix& fix : f.fixes)
            QVERIFY(std::is_sorted(f.stationsOf(fix).begin(), f.stationsOf(fix).end()));
    }

    // Compressed input expands up to a limit and is refused as too large
    // beyond it; the default limit leaves a real download alone.
    void gzipLimit_data()
    {
        QTest::addColumn<int>("slack");  // bytes of the limit beyond the expanded size
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("exactly the size") << 0 << false;
        QTest::newRow("one byte short") << -1 << true;
        QTest::newRow("far short") << -1000 << true;
    }

    void gzipLimit()
    {
        QFETCH(int, slack);
        QFETCH(bool, tooLarge);
        const QByteArray packed = fileBytes(dataDir + "stations.json.gz");
        const QByteArray expanded = fileBytes(dataDir + "stations.json");
        const qint64 limit = std::max<qint64>(0, expanded.size() + slack);
        if (tooLarge)
            QVERIFY_EXCEPTION_THROWN(gunzip(packed, limit), FlightTooLargeError);
        else
            QCOMPARE(gunzip(packed, limit), expanded);
        QCOMPARE(gunzip(packed), expanded);
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("timestamp,serial\n");
        QTest::newRow("broken array") << QByteArray("[{\"a\":1},");
        QTest::newRow("cut gzip") << fileBytes(dataDir + "stations.json.gz").left(100);
    }

    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_EXCEPTION_THROWN(readFlight(bytes, Source::Json), FlightReadError);
    }
};

QTEST_APPLESS_MAIN(TestFlightReaders)
#include "tst_flight_readers.moc"
