// Reading the radiosondy.info export: ';'-separated station reports, newest
// first, the sonde's readings inside a free-text description; the reports of
// one time joined into one fix with their stations, the fixes in time order.

#include "flight/flight_events.h"
#include "flight/flight_time.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/input_sniffer.h"
#include "flight/read/radiosondy_export.h"
#include "flight/read/read_flight.h"
#include "support/locale_guard.h"
#include "text/number_text.h"

#include <QtTest>

using namespace tarnwick;
using namespace tarnwick::flight;

namespace {

const QByteArray header = "STATION;SONDE;DateTime;Latitude;Longitude;Course;Speed;Altitude;Description\n";

QString plain(double d)
{
    QByteArray out;
    appendPlainDecimal(out, d);
    return QString::fromLatin1(out);
}

// A fix as "time lat lon alt temp hum climb pressure [stations]".
QStringList fixTexts(const Flight& f)
{
    QStringList out;
    for (const Fix& fix : f.fixes) {
        QStringList stations;
        for (int s : f.stationsOf(fix))
            stations << f.stations[std::size_t(s)].callsign;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 [%9]")
                   .arg(isoTimeText(fix.timeMs), plain(fix.lat), plain(fix.lon), plain(fix.altitudeM),
                        plain(fix.temperatureC), plain(fix.humidityPct), plain(fix.verticalSpeedMps), plain(fix.pressureHpa),
                        stations.join(QLatin1Char(' ')));
    }
    return out;
}

}  // namespace

class TestRadiosondyExport : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("fixes");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("type");

        QTest::newRow("newest first, put in time order")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:20;50.2;8.2;90;10;900;Clb=-6.0m/s t=5.0C h=80.0% p=910.0hPa Type=RS41-SGP\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:10;50.1;8.1;90;10;960;Clb=-6.5m/s t=4.5C h=79.0% p=905.0hPa Type=RS41-SGP\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;90;10;1025;Clb=-6.5m/s t=4.0C h=78.0% p=898.0hPa Type=RS41-SGP\n")
            << QStringList{"2021-05-02T10:00:00Z 50 8 1025 4 78 -6.5 898 [AA1AA-1]",
                           "2021-05-02T10:00:10Z 50.1 8.1 960 4.5 79 -6.5 905 [AA1AA-1]",
                           "2021-05-02T10:00:20Z 50.2 8.2 900 5 80 -6 910 [AA1AA-1]"}
            << 0 << "RS41-SGP";
        // Three stations interleaved: the reports of one time are one fix
        // with all its stations (in callsign order), its values the first
        // report's in the file, any it lacks from the next.
        QTest::newRow("interleaved stations joined")
            << QByteArray("ZZ9ZZ-14;S1000001;2021-05-02 10:00:02;50.002;8.002;0;0;990;Clb=-5.0m/s Type=RS41\n"
                          "BB2BB;S1000001;2021-05-02 10:00:01;50.001;8.001;0;0;995;Clb=-5.1m/s\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:02;50.002;8.002;0;0;990;Clb=-5.0m/s t=3.0C\n"
                          "ZZ9ZZ-14;S1000001;2021-05-02 10:00:00;50;8;0;0;1000;Clb=-5.2m/s\n"
                          "BB2BB;S1000001;2021-05-02 10:00:00;50;8;0;0;1000;Clb=-5.2m/s h=60.5%\n")
            << QStringList{"2021-05-02T10:00:00Z 50 8 1000 nan 60.5 -5.2 nan [BB2BB ZZ9ZZ-14]",
                           "2021-05-02T10:00:01Z 50.001 8.001 995 nan nan -5.1 nan [BB2BB]",
                           "2021-05-02T10:00:02Z 50.002 8.002 990 3 nan -5 nan [AA1AA-1 ZZ9ZZ-14]"}
            << 0 << "RS41";
        QTest::newRow("the model from one station, its variant from another")
            << QByteArray("ZZ9ZZ-14;S1000001;2021-05-02 10:00:01;50.001;8.001;0;0;995;Clb=-5.1m/s Type=RS41\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;0;0;1000;Clb=-5.2m/s Type=RS41-SGP\n"
                          "ZZ9ZZ-14;S1000001;2021-05-02 09:59:59;49.999;7.999;0;0;1005;Clb=-5.2m/s Type=RS41\n")
            << QStringList{"2021-05-02T09:59:59Z 49.999 7.999 1005 nan nan -5.2 nan [ZZ9ZZ-14]",
                           "2021-05-02T10:00:00Z 50 8 1000 nan nan -5.2 nan [AA1AA-1]",
                           "2021-05-02T10:00:01Z 50.001 8.001 995 nan nan -5.1 nan [ZZ9ZZ-14]"}
            << 0 << "RS41-SGP";
        QTest::newRow("description fields missing, reordered, with other words")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:10;50;8;0;0;500;p=950.5hPa 403.00 MHz h=40.0% batt=2.7V Clb=-7.0m/s\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;0;0;570;calibration 37% Type=RS41 t=-2.5C\n"
                          "AA1AA-1;S1000001;2021-05-02 09:59:50;50;8;0;0;640;\n")
            << QStringList{"2021-05-02T09:59:50Z 50 8 640 nan nan nan nan [AA1AA-1]",
                           "2021-05-02T10:00:00Z 50 8 570 -2.5 nan nan nan [AA1AA-1]",
                           "2021-05-02T10:00:10Z 50 8 500 nan 40 -7 950.5 [AA1AA-1]"}
            << 0 << "RS41";
        // auto_rx's "not measured": -273 C, -1 %, -1 hPa.
        QTest::newRow("not-measured readings")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 16:50:00;49.7;7.3;46;4;1524;Clb=5.9m/s t=-273.0C h=-1.0% p=-1.0hPa Type=RS41\n")
            << QStringList{"2021-05-02T16:50:00Z 49.7 7.3 1524 nan nan 5.9 nan [AA1AA-1]"} << 0 << "RS41";
        QTest::newRow("';' inside the description")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;0;0;700;Clb=-4.0m/s see; www.example.org;x t=1.5C h=70.0%\n")
            << QStringList{"2021-05-02T10:00:00Z 50 8 700 1.5 70 -4 nan [AA1AA-1]"} << 0 << "";
        QTest::newRow("quotes inside and around the description")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;0;0;700;\"Clb=-4.0m/s 5\"\" yagi; t=1.5C\"\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:05;50;8;0;0;680;Clb=-4.0m/s 5\" yagi t=1.0C Type=M10\n")
            << QStringList{"2021-05-02T10:00:00Z 50 8 700 1.5 nan -4 nan [AA1AA-1]",
                           "2021-05-02T10:00:05Z 50 8 680 1 nan -4 nan [AA1AA-1]"}
            << 0 << "M10";
        QTest::newRow("rows without a time or position left out, line ends of both kinds")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:10;0;0;0;0;500;Clb=-7.0m/s\r\n"
                          "AA1AA-1;S1000001;yesterday;50;8;0;0;500;Clb=-7.0m/s\r\n"
                          "\r\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;0;0;570\r\n")
            << QStringList{"2021-05-02T10:00:00Z 50 8 570 nan nan nan nan [AA1AA-1]"} << 2 << "";
        // The oldest row comes last: a download that broke off cuts it short.
        QTest::newRow("last row cut short in the height")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:10;50.1;8.1;90;10;960;Clb=-6.5m/s t=4.5C Type=RS41\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;90;10;10")
            << QStringList{"2021-05-02T10:00:10Z 50.1 8.1 960 4.5 nan -6.5 nan [AA1AA-1]"} << 1 << "RS41";
        QTest::newRow("whole last row without its line break")
            << QByteArray("AA1AA-1;S1000001;2021-05-02 10:00:10;50.1;8.1;90;10;960;Clb=-6.5m/s t=4.5C Type=RS41\n"
                          "AA1AA-1;S1000001;2021-05-02 10:00:00;50;8;90;10;1025;Clb=-6.5m/s")
            << QStringList{"2021-05-02T10:00:00Z 50 8 1025 nan nan -6.5 nan [AA1AA-1]",
                           "2021-05-02T10:00:10Z 50.1 8.1 960 4.5 nan -6.5 nan [AA1AA-1]"}
            << 0 << "RS41";
        QTest::newRow("no row") << QByteArray() << QStringList{} << 0 << "";
    }

    void rows()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, fixes);
        QFETCH(int, skipped);
        QFETCH(QString, type);
        for (const char* locale : {"C", "de_DE.UTF-8"}) {
            const LocaleGuard guard(locale);
            const QByteArray bytes = header + rows;
            QCOMPARE(sniffSource(bytes), std::optional<Source>(Source::Radiosondy));
            const Flight flight = readFlight(bytes, Source::Radiosondy);
            QCOMPARE(flight.source, Source::Radiosondy);
            QCOMPARE(fixTexts(flight), fixes);
            QCOMPARE(flight.skipped, skipped);
            QCOMPARE(flight.type, type);
            QCOMPARE(flight.serial, fixes.isEmpty() && skipped == 0 ? QString() : QStringLiteral("S1000001"));
        }
    }

    // The first station heard is one that heard the first fix; the count
    // is of all stations.
    void stationsOfTheFlight()
    {
        const Flight flight = readFlight(header
                                             + "CC3CC;S1000001;2021-05-02 10:00:02;50;8;0;0;1010;Clb=5.0m/s\n"
                                               "BB2BB;S1000001;2021-05-02 10:00:01;50;8;0;0;1005;Clb=5.0m/s\n"
                                               "AA1AA;S1000001;2021-05-02 10:00:02;50;8;0;0;1010;Clb=5.0m/s\n",
                                         Source::Radiosondy);
        const FlightEvents events = findEvents(flight);
        QCOMPARE(events.stationCount, 3);
        QVERIFY(events.firstStation >= 0);
        QCOMPARE(flight.stations[std::size_t(events.firstStation)].callsign, QStringLiteral("BB2BB"));
    }

    void descriptionWords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<double>("number");
        QTest::newRow("at the start") << QByteArray("Clb=-8.1m/s t=8.8C") << QByteArray("Clb") << -8.1;
        QTest::newRow("after other words") << QByteArray("Clb=-8.1m/s t=8.8C") << QByteArray("t") << 8.8;
        QTest::newRow("inside another word only") << QByteArray("batt=2.7V") << QByteArray("t") << qQNaN();
        QTest::newRow("a word like it before") << QByteArray("batt=2.7V t=-1.5C") << QByteArray("t") << -1.5;
        QTest::newRow("no number") << QByteArray("t=C h=") << QByteArray("t") << qQNaN();
        QTest::newRow("absent") << QByteArray("Type=RS41") << QByteArray("p") << qQNaN();
    }

    void descriptionWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, key);
        QFETCH(double, number);
        const double found = descriptionNumber(std::string_view(text.constData(), std::size_t(text.size())),
                                               std::string_view(key.constData(), std::size_t(key.size())));
        if (std::isnan(number))
            QVERIFY(std::isnan(found));
        else
            QCOMPARE(found, number);
    }

    // Another site's ';'-separated columns are not taken for the export; read
    // as one all the same, or with nothing at all, they fail with a reason.
    void otherColumns_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("another site's columns")
            << QByteArray("callsign;serial;time;lat;lon;alt\nAA1AA;S1000001;2021-05-02T10:00:00Z;50;8;1000\n");
        QTest::newRow("empty file") << QByteArray();
    }

    void otherColumns()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(sniffSource(bytes) != std::optional<Source>(Source::Radiosondy));
        QVERIFY_EXCEPTION_THROWN(readFlight(bytes, Source::Radiosondy), FlightReadError);
    }
};

QTEST_GUILESS_MAIN(TestRadiosondyExport)
#include "tst_radiosondy_export.moc"
