// The receivers' UDP payload summaries: what a datagram may be (a table of
// the bad ones), several sondes at once, duplicates and disorder, a flood,
// the record that every other mode reads back, and --listen through the
// converter.  All on 127.0.0.1, waiting for signals.
#include "flight/landing/geoid.h"
#include "flight/landing/sea_level_heights.h"
#include "flight/read/read_flight.h"
#include "flight/read/input_sniffer.h"
#include "live/flight_record.h"
#include "live/live_session.h"
#include "live/payload_summary.h"
#include "support/convert_process.h"
#include "support/live_fixture.h"
#include "support/test_files.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstdio>

using namespace tarnwick;
using live::Datagram;

Q_DECLARE_METATYPE(live::Datagram)

namespace {

constexpr std::int64_t receivedMs = 1620299000000;  // 2021-05-06T11:03:20Z

QByteArray valid() { return live_fixture::payloadSummary(live_fixture::points().at(10)); }

QByteArray replaced(QByteArray datagram, const char* from, const char* to) { return datagram.replace(from, to); }

// A session that writes its lines into a temporary file.
struct Session {
    explicit Session(live::LiveSettings settings) : out(std::tmpfile()), err(std::tmpfile())
    {
        session = std::make_unique<live::LiveSession>(settings, out, err);
    }
    ~Session()
    {
        session.reset();
        std::fclose(out);
        std::fclose(err);
    }
    static QByteArray read(std::FILE* f)
    {
        std::fflush(f);
        std::rewind(f);
        QByteArray all;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            all.append(buffer, static_cast<int>(n));
        return all;
    }
    std::FILE* out;
    std::FILE* err;
    std::unique_ptr<live::LiveSession> session;
};

live::LiveSettings listening()
{
    live::LiveSettings s;
    s.listen = true;
    s.listenPort = 0;  // any free port
    s.jsonLines = true;
    return s;
}

}  // namespace

class TestLiveListen : public QObject {
    Q_OBJECT

private slots:
    void datagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<Datagram>("kind");
        QTest::newRow("auto_rx's payload summary") << valid() << Datagram::Accepted;
        QTest::newRow("numbers as strings") << replaced(valid(), "\"altitude\": 200.0", "\"altitude\": \"200.0\"")
                                            << Datagram::Accepted;
        QTest::newRow("not UTF-8") << replaced(valid(), "N0CALL", "N0\xff\xfe") << Datagram::NotUtf8;
        QTest::newRow("cut UTF-8 sequence") << replaced(valid(), "N0CALL", "N0\xc3") << Datagram::NotUtf8;
        QTest::newRow("not JSON") << QByteArray("TELEMETRY,11:03:20,50.0,8.0,1000\n") << Datagram::NotJson;
        QTest::newRow("cut short") << valid().left(100) << Datagram::NotJson;
        QTest::newRow("an array") << QByteArray("[" + valid() + "]") << Datagram::NotJson;
        QTest::newRow("empty") << QByteArray() << Datagram::NotJson;
        QTest::newRow("64 KiB") << QByteArray(valid() + QByteArray(65536 - valid().size(), ' ')) << Datagram::TooLong;
        QTest::newRow("another type") << replaced(valid(), "PAYLOAD_SUMMARY", "MODEM_STATS") << Datagram::OtherType;
        QTest::newRow("no type") << replaced(valid(), "\"type\"", "\"kind\"") << Datagram::OtherType;
        QTest::newRow("latitude 91") << replaced(valid(), "\"latitude\": 50.0", "\"latitude\": 91.0") << Datagram::Impossible;
        live_fixture::Point nowhere = live_fixture::points().at(10);
        nowhere.lat = nowhere.lon = 0;
        QTest::newRow("position 0,0") << live_fixture::payloadSummary(nowhere) << Datagram::Impossible;
        QTest::newRow("no serial") << replaced(valid(), "\"callsign\": \"S9100001\"", "\"callsign\": \"\"") << Datagram::Impossible;
        QTest::newRow("serial with a comma") << replaced(valid(), "S9100001", "S91,0001") << Datagram::Impossible;
        QTest::newRow("serial of a path") << replaced(valid(), "S9100001", "../../x") << Datagram::Impossible;
        QTest::newRow("altitude 99 km") << replaced(valid(), "\"altitude\": 200.0", "\"altitude\": 99000") << Datagram::Impossible;
        QTest::newRow("NaN") << replaced(valid(), "\"altitude\": 200.0", "\"altitude\": NaN") << Datagram::NotJson;
        QTest::newRow("no time") << replaced(replaced(valid(), "\"datetime\"", "\"dt\""), "\"time\"", "\"t\"")
                                 << Datagram::Impossible;
        QTest::newRow("time of day alone") << replaced(valid(), "\"datetime\"", "\"dt\"") << Datagram::Accepted;
        QTest::newRow("time 25:00:00") << replaced(replaced(valid(), "\"datetime\"", "\"dt\""), "11:00:20", "25:00:00")
                                       << Datagram::Impossible;
    }

    void datagrams()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(Datagram, kind);
        live::PayloadSummary s;
        QCOMPARE(live::readPayloadSummary(datagram, receivedMs, s), kind);
        if (kind != Datagram::Accepted)
            return;
        QCOMPARE(s.serial, QStringLiteral("S9100001"));
        QCOMPARE(s.type, QStringLiteral("RS41-SG"));
        QCOMPARE(s.freqMhz, 403.0);
        QCOMPARE(s.fix.timeMs, 1620298820000);  // 11:00:20, the fixture's 11th fix
        QCOMPARE(s.fix.altitudeM, 200.0);  // 20 s at 5 m/s from 100 m
        QCOMPARE(s.fix.verticalSpeedMps, 5.0);
        QCOMPARE(s.fix.humidityPct, 50.0);
    }

    // auto_rx sends the time of day alone: the day is the receipt's, or the
    // one next to it across midnight.
    void timeOfDayNearTheReceipt()
    {
        const std::int64_t midnight = 1620345600000;  // 2021-05-07T00:00:00Z
        QCOMPARE(live::timeOfDayNear(QStringLiteral("23:59:58"), midnight + 5000), std::optional<std::int64_t>(midnight - 2000));
        QCOMPARE(live::timeOfDayNear(QStringLiteral("00:00:03"), midnight - 4000), std::optional<std::int64_t>(midnight + 3000));
        QCOMPARE(live::timeOfDayNear(QStringLiteral("12:00:00.5"), midnight + 1000), std::optional<std::int64_t>(midnight + 43'200'500));
        QVERIFY(!live::timeOfDayNear(QStringLiteral("12:00"), midnight));
        QVERIFY(!live::timeOfDayNear(QStringLiteral("12:61:00"), midnight));
    }

    // Two sondes at once over 127.0.0.1, each its own flight; copies and
    // disorder counted and merged; what is heard is recorded as auto_rx logs
    // that read back as the same flights.
    void twoSondesRecorded()
    {
        QTemporaryDir dir;
        live::LiveSettings settings = listening();
        settings.recordFolder = pathIn(dir.path(), QStringLiteral("heard"));
        Session s(settings);
        QString error;
        QVERIFY2(s.session->start(error), qPrintable(error));
        QVERIFY(s.session->boundPort() != 0);
        QSignalSpy estimated(s.session.get(), &live::LiveSession::estimated);

        const QList<live_fixture::Point> points = live_fixture::points();
        QUdpSocket sender;
        const auto send = [&](const QByteArray& d) {
            QCOMPARE(sender.writeDatagram(d, QHostAddress::LocalHost, s.session->boundPort()), qint64(d.size()));
        };
        // Every datagram sent is counted once received.
        const auto counted = [&] {
            int n = 0;
            for (int k = 0; k < live::datagramKinds; ++k)
                n += s.session->datagramCount(Datagram(k));
            return n;
        };
        int sent = 0;
        for (int i = 0; i < 400; ++i) {
            // Pairs swapped (out of order), every tenth sent twice.
            const int k = i % 2 == 0 && i + 1 < 400 ? i + 1 : (i % 2 == 1 ? i - 1 : i);
            send(live_fixture::payloadSummary(points.at(k), "S9100001", 1000 + k));
            if (i % 10 == 0)
                send(live_fixture::payloadSummary(points.at(k), "S9100001", 1000 + k));
            if (i < 100)
                send(live_fixture::payloadSummary(points.at(i), "T2222222", i));
            send("not json");
            sent += 2 + (i % 10 == 0) + (i < 100);
            // A few at a time: the system's receive buffer holds some
            // hundred datagrams, and drops what comes beyond (UDP).
            if (i % 20 == 19)
                QTRY_COMPARE_WITH_TIMEOUT(counted(), sent, 20'000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(estimated.count() > 0, 20'000);
        s.session->stop(QStringLiteral("test"));
        QCOMPARE(s.session->datagramCount(Datagram::Accepted), 500);
        QCOMPARE(s.session->datagramCount(Datagram::Duplicate), 40);
        QCOMPARE(s.session->datagramCount(Datagram::NotJson), 400);
        QVERIFY(s.session->estimates() >= 2);

        const flight::Flight* first = s.session->flightOf(QStringLiteral("S9100001"));
        const flight::Flight* second = s.session->flightOf(QStringLiteral("T2222222"));
        QVERIFY(first && second);
        QCOMPARE(first->fixes.size(), std::size_t(400));
        QCOMPARE(second->fixes.size(), std::size_t(100));
        for (std::size_t i = 0; i < first->fixes.size(); ++i)
            QCOMPARE(first->fixes[i].timeMs, points.at(int(i)).ms);

        // The record: one auto_rx log a sonde, read back as the same flight.
        const QStringList logs = QDir(settings.recordFolder).entryList(QDir::Files, QDir::Name);
        // Named by the first fix heard: S9100001's second fix came first.
        const QString record = QStringLiteral("20210506-110002_S9100001_RS41-SG_sonde.log");
        QCOMPARE(logs, QStringList({QStringLiteral("20210506-110000_T2222222_RS41-SG_sonde.log"), record}));
        const QByteArray bytes = fileBytes(pathIn(settings.recordFolder, record));
        QCOMPARE(flight::sniffSource(bytes), std::optional<flight::Source>(flight::Source::AutoRx));
        // Read back as the converter reads it, in heights above sea level.
        flight::Flight back = flight::readFlight(bytes, flight::Source::AutoRx);
        flight::toSeaLevelHeights(back);
        QCOMPARE(back.fixes.size(), first->fixes.size());
        QCOMPARE(back.serial, first->serial);
        for (std::size_t i = 0; i < back.fixes.size(); ++i) {
            QCOMPARE(back.fixes[i].timeMs, first->fixes[i].timeMs);
            QCOMPARE(back.fixes[i].lat, first->fixes[i].lat);
            QCOMPARE(back.fixes[i].lon, first->fixes[i].lon);
            QCOMPARE(back.fixes[i].altitudeM, first->fixes[i].altitudeM);
            QCOMPARE(back.fixes[i].temperatureC, first->fixes[i].temperatureC);
            QCOMPARE(back.fixes[i].humidityPct, first->fixes[i].humidityPct);
            QCOMPARE(back.fixes[i].verticalSpeedMps, first->fixes[i].verticalSpeedMps);
        }
        // The last line of each sonde says what the report of its record says.
        const Run report = convert({QStringLiteral("--report-json"), pathIn(settings.recordFolder, record)}, dir.path());
        const QJsonObject reported = QJsonDocument::fromJson(report.out).object().value(QLatin1String("landing")).toObject();
        QJsonObject lastLine;
        for (const QByteArray& line : Session::read(s.out).trimmed().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QLatin1String("serial")).toString() == QLatin1String("S9100001"))
                lastLine = o;
        }
        QVERIFY(!reported.isEmpty());
        QCOMPARE(lastLine.value(QLatin1String("landing")).toObject().value(QLatin1String("lat")),
                 reported.value(QLatin1String("lat")));
        QCOMPARE(lastLine.value(QLatin1String("landing")).toObject().value(QLatin1String("time")),
                 reported.value(QLatin1String("time")));
        QCOMPARE(lastLine.value(QLatin1String("landing")).toObject().value(QLatin1String("radius_m")),
                 reported.value(QLatin1String("radius_m")));
    }

    // A flood of datagrams, each a new fix: memory held to the flight, an
    // estimate at most once a second, every datagram counted.
    void flood()
    {
        Session s(listening());
        QString error;
        QVERIFY(s.session->start(error));
        QElapsedTimer clock;
        clock.start();
        const QList<live_fixture::Point> points = live_fixture::points(3000);
        for (int round = 0; round < 3; ++round)
            for (const live_fixture::Point& p : points)
                s.session->takeDatagram(live_fixture::payloadSummary(p), receivedMs);
        // Made-up serials beyond what a receiver hears: one flight each up
        // to the limit, the rest counted and dropped.
        for (int i = 0; i < 200; ++i)
            s.session->takeDatagram(live_fixture::payloadSummary(points.at(0), qPrintable(QStringLiteral("X%1").arg(i))),
                                    receivedMs);
        s.session->stop(QStringLiteral("test"));
        const double seconds = clock.elapsed() / 1000.0;
        QCOMPARE(s.session->datagramCount(Datagram::Accepted), points.size() + 63);
        QCOMPARE(s.session->datagramCount(Datagram::TooManySondes), 200 - 63);
        QCOMPARE(s.session->datagramCount(Datagram::Duplicate), 2 * points.size());
        QVERIFY2(s.session->estimates() <= int(seconds) + 2 + int(live::LiveSession::maxFlights),
                 qPrintable(QStringLiteral("%1 estimates in %2 s").arg(s.session->estimates()).arg(seconds)));
        QCOMPARE(s.session->flightOf(QStringLiteral("S9100001"))->fixes.size(), std::size_t(points.size()));
        QVERIFY(!s.session->flightOf(QStringLiteral("X199")));
        QVERIFY(Session::read(s.err).contains("137 of more sondes than followed at once (64)"));
    }

    // --listen through the converter: lines for the datagrams, the counts
    // told at the end.
    void convertListen()
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 port = probe.localPort();
        probe.close();
        QProcess process;
        process.start(QStringLiteral(TARNWICK_CONVERT),
                      {QStringLiteral("--listen"), QString::number(port), QStringLiteral("--json-lines")});
        QVERIFY(process.waitForStarted());
        process.setReadChannel(QProcess::StandardError);
        QVERIFY(process.waitForReadyRead(20'000));
        QVERIFY(process.readAllStandardError().contains("listening for payload summaries on 127.0.0.1"));
        process.setReadChannel(QProcess::StandardOutput);
        QUdpSocket sender;
        sender.writeDatagram(valid(), QHostAddress::LocalHost, port);
        sender.writeDatagram("\xff", QHostAddress::LocalHost, port);
        QVERIFY(process.waitForReadyRead(20'000));
        const QJsonObject line = QJsonDocument::fromJson(process.readLine()).object();
        QCOMPARE(line.value(QLatin1String("serial")).toString(), QStringLiteral("S9100001"));
        // The datagram's 200 m above the ellipsoid, above sea level.
        const live_fixture::Point sent = live_fixture::points().at(10);
        QCOMPARE(line.value(QLatin1String("alt")).toDouble(),
                 std::round(sent.alt - flight::geoidUndulationM(sent.lat, sent.lon)));
        process.terminate();
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.contains("datagrams: 1 accepted"), err.constData());
        QVERIFY2(err.contains("1 not UTF-8"), err.constData());
    }
};

QTEST_GUILESS_MAIN(TestLiveListen)
#include "tst_live_listen.moc"
