// Following a log while it is written: the growing flight equals the flight
// of the finished file however its lines arrive; the follower hands on whole
// lines, waits for a file that does not exist yet, and starts again on a
// file cut short or replaced; the converter's --follow prints the estimate
// that --report gives of the finished file, and ends on SIGTERM or once the
// landing is heard with every line whole.
#include "flight/landing/geoid.h"
#include "flight/landing/sea_level_heights.h"
#include "flight/read/read_flight.h"
#include "live/growing_flight.h"
#include "live/log_follower.h"
#include "support/convert_process.h"
#include "support/live_fixture.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace tarnwick;

namespace {

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        qFatal("cannot append to %s", qPrintable(path));
}

// Waits until `spy` has at least `count` signals (or a generous limit: the
// follower polls every LogFollower::pollMs even when no watch fires).
bool waitFor(QSignalSpy& spy, int count = 1)
{
    while (spy.count() < count)
        if (!spy.wait(10'000))
            return false;
    return true;
}

QByteArray joined(const QSignalSpy& spy)
{
    QByteArray all;
    for (const QList<QVariant>& args : spy)
        all += args.at(0).toByteArray();
    return all;
}

}  // namespace

class TestLiveFollow : public QObject {
    Q_OBJECT

private slots:
    void growingFlightIsTheFinishedFiles_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<int>("linesPerBatch");
        const QByteArray plain = live_fixture::log();
        QList<QByteArray> lines = live_fixture::lines();
        // Out of order and copied: the readers sort and merge them.
        QByteArray shuffled(live_fixture::header);
        for (int i = 0; i < lines.size(); ++i)
            shuffled += lines.at(i % 7 == 3 && i + 1 < lines.size() ? i + 1 : (i % 7 == 4 ? i - 1 : i));
        shuffled += lines.at(10) + lines.at(200) + "not,a,line,of,this,log\n";
        // Without a header (auto_rx before 1.3.1 wrote none) and with CRLF.
        QByteArray headerless;
        for (const QByteArray& l : lines)
            headerless += l.left(l.size() - 1) + "\r\n";
        // A second sonde's lines between the flight's, from the first batch
        // on: left out whichever sonde a batch starts with.
        QByteArray twoSondes(live_fixture::header);
        for (int i = 0; i < lines.size(); ++i) {
            twoSondes += lines.at(i);
            if (i % 5 == 0)
                twoSondes += QByteArray(lines.at(lines.size() - 1 - i)).replace("S9100001", "S9100002");
        }
        for (const int batch : {1, 7, 100000}) {
            QTest::addRow("plain, %d lines a batch", batch) << plain << batch;
            QTest::addRow("another sonde between, %d lines a batch", batch) << twoSondes << batch;
            QTest::addRow("out of order and copied, %d lines a batch", batch) << shuffled << batch;
            QTest::addRow("no header, CRLF, %d lines a batch", batch) << headerless << batch;
        }
    }

    void growingFlightIsTheFinishedFiles()
    {
        QFETCH(QByteArray, log);
        QFETCH(int, linesPerBatch);
        // The finished file as the converter reads it: in heights above sea level.
        flight::Flight whole = flight::readFlight(log, flight::Source::AutoRx);
        flight::toSeaLevelHeights(whole);
        // Every row is the fixture's one flight, however its lines come.
        QCOMPARE(whole.fixes.size(), flight::readFlight(live_fixture::log(), flight::Source::AutoRx).fixes.size());
        live::GrowingFlight growing;
        QList<QByteArray> lines = log.split('\n');
        lines.removeLast();  // after the last line break
        for (int i = 0; i < lines.size(); i += linesPerBatch) {
            QByteArray batch;
            for (int k = i; k < std::min<int>(lines.size(), i + linesPerBatch); ++k)
                batch += lines.at(k) + '\n';
            growing.appendLines(batch);
        }
        const flight::Flight& f = growing.flight();
        QVERIFY(growing.failure().isEmpty());
        QCOMPARE(f.fixes.size(), whole.fixes.size());
        QCOMPARE(f.serial, whole.serial);
        QCOMPARE(f.type, whole.type);
        QCOMPARE(f.skipped, whole.skipped);
        for (std::size_t i = 0; i < f.fixes.size(); ++i) {
            QCOMPARE(f.fixes[i].timeMs, whole.fixes[i].timeMs);
            QCOMPARE(f.fixes[i].lat, whole.fixes[i].lat);
            QCOMPARE(f.fixes[i].lon, whole.fixes[i].lon);
            QCOMPARE(f.fixes[i].altitudeM, whole.fixes[i].altitudeM);
            QCOMPARE(f.fixes[i].temperatureC, whole.fixes[i].temperatureC);
        }
    }

    void jsonArrayCannotBeFollowed()
    {
        live::GrowingFlight growing;
        QCOMPARE(growing.appendLines("[{\"datetime\": \"2021-05-06T11:12:14Z\", \"lat\": 50, \"lon\": 8}\n"), 0);
        QVERIFY(growing.failure().contains(QLatin1String("NDJSON")));
    }

    // One file through its life: missing, created, appended to with a line
    // cut in two, cut short, rewritten longer by a rename, replaced by
    // another file (rotated).
    void followerThroughTheFilesLife()
    {
        QTemporaryDir dir;
        const QString path = pathIn(dir.path(), QStringLiteral("sonde.log"));
        live::LogFollower follower(path);
        QSignalSpy lines(&follower, &live::LogFollower::linesRead);
        QSignalSpy restarts(&follower, &live::LogFollower::restarted);
        QSignalSpy notices(&follower, &live::LogFollower::notice);
        follower.start();
        QVERIFY(waitFor(notices));  // missing: said once, waiting
        QVERIFY(notices.at(0).at(0).toString().contains(QLatin1String("waiting")));

        writeFile(path, "first\nsec");
        QVERIFY(waitFor(lines));
        QCOMPARE(joined(lines), QByteArray("first\n"));
        append(path, "ond\nthird\n");
        QVERIFY(waitFor(lines, 2));
        QCOMPARE(joined(lines), QByteArray("first\nsecond\nthird\n"));
        QCOMPARE(restarts.count(), 0);

        // Cut short: read again from its start.
        lines.clear();
        QVERIFY(::truncate(QFile::encodeName(path).constData(), 0) == 0);
        append(path, "new\n");
        QVERIFY(waitFor(restarts));
        QVERIFY(restarts.at(0).at(0).toString().contains(QLatin1String("cut short")));
        QVERIFY(waitFor(lines));
        QCOMPARE(joined(lines), QByteArray("new\n"));

        // Rewritten whole and longer, by a rename over it: only what is new.
        lines.clear();
        writeFile(path + QStringLiteral(".tmp"), "new\nnewer\n");
        QVERIFY(std::rename(QFile::encodeName(path + QStringLiteral(".tmp")).constData(), QFile::encodeName(path).constData()) == 0);
        QVERIFY(waitFor(lines));
        QCOMPARE(joined(lines), QByteArray("newer\n"));
        QCOMPARE(restarts.count(), 1);

        // Rotated: the last lines of the old file first, then the new file
        // from its start.
        lines.clear();
        append(path, "last of the old\n");
        QVERIFY(std::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".1")).constData()) == 0);
        writeFile(path, "other\n");
        QVERIFY(waitFor(restarts, 2));
        QVERIFY(restarts.at(1).at(0).toString().contains(QLatin1String("replaced")));
        QVERIFY(waitFor(lines, 2));
        QCOMPARE(joined(lines), QByteArray("last of the old\nother\n"));
    }

    // A log that grows by more than it could hold: read in pieces, and a
    // "line" without a break longer than any log line is dropped, counted,
    // not held.
    void overlongLineIsDropped()
    {
        QTemporaryDir dir;
        const QString path = pathIn(dir.path(), QStringLiteral("sonde.log"));
        QByteArray bytes = "before\n" + QByteArray(int(live::LogFollower::chunkBytes) + live::LogFollower::longestLine, 'x');
        bytes += "\nafter\n";
        writeFile(path, bytes);
        live::LogFollower follower(path);
        QSignalSpy lines(&follower, &live::LogFollower::linesRead);
        QSignalSpy caughtUp(&follower, &live::LogFollower::caughtUp);
        follower.start();
        QVERIFY(waitFor(caughtUp));
        QCOMPARE(joined(lines), QByteArray("before\nafter\n"));
        QCOMPARE(follower.linesDropped(), 1);
    }

    // --follow through the converter: the last line says what --report-json
    // says of the finished file; SIGTERM ends it with exit status 0.
    void convertFollowEndsAsTheReport_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << QStringLiteral("C");
        QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8");
        QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8");
    }

    void convertFollowEndsAsTheReport()
    {
        QFETCH(QString, locale);
        QTemporaryDir dir;
        const QString path = pathIn(dir.path(), QStringLiteral("sonde.log"));
        // Cut at 1 520 m on the way down: a landing to predict.
        const QList<QByteArray> lines = live_fixture::lines();
        QByteArray log(live_fixture::header);
        for (const QByteArray& l : lines.mid(0, 380))
            log += l;
        writeFile(path, log.left(log.size() / 2));

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TARNWICK_CONVERT),
                      {QStringLiteral("--follow"), path, QStringLiteral("--json-lines"), QStringLiteral("--station"),
                       QStringLiteral("50.1,8.2")});
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForReadyRead(20'000));  // the first half's estimate: still rising
        append(path, log.mid(log.size() / 2));
        QByteArray out = process.readAllStandardOutput();
        // Until the line of the last fix.
        while (!out.contains("\"time\":\"2021-05-06T11:12:38Z\"")) {
            QVERIFY2(process.waitForReadyRead(20'000), out.constData());
            out += process.readAllStandardOutput();
        }
        process.terminate();
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        out += process.readAllStandardOutput();
        QVERIFY(out.endsWith('\n'));
        QVERIFY(process.readAllStandardError().contains("stopped: terminated"));

        const QList<QByteArray> printed = out.trimmed().split('\n');
        const QJsonObject first = QJsonDocument::fromJson(printed.first()).object();
        QVERIFY(first.value(QLatin1String("landing")).isNull());
        QVERIFY(first.value(QLatin1String("no_landing")).toString().contains(QLatin1String("no descent")));
        const QJsonObject last = QJsonDocument::fromJson(printed.last()).object();
        const Run report = convert({QStringLiteral("--report-json"), path}, dir.path());
        QCOMPARE(report.exitCode, 0);
        const QJsonObject reported = QJsonDocument::fromJson(report.out).object().value(QLatin1String("landing")).toObject();
        const QJsonObject landing = last.value(QLatin1String("landing")).toObject();
        QVERIFY(!reported.isEmpty());
        for (const char* key : {"time", "lat", "lon", "alt", "radius_m", "ground"})
            QCOMPARE(landing.value(QLatin1String(key)), reported.value(QLatin1String(key)));
        // 758 s: 3100 m - 158 s at 10 m/s above the ellipsoid, printed above sea level.
        QCOMPARE(last.value(QLatin1String("alt")).toDouble(),
                 std::round(1520.0 - flight::geoidUndulationM(last.value(QLatin1String("lat")).toDouble(),
                                                              last.value(QLatin1String("lon")).toDouble())));
        QCOMPARE(last.value(QLatin1String("vel_v")).toDouble(), -10.0);
        // The hunter 0.1° north and 0.2° east of the start: the landing lies
        // to its south-west, within the fixture's few kilometres of drift.
        const QJsonObject hunter = last.value(QLatin1String("hunter")).toObject();
        QVERIFY(hunter.value(QLatin1String("bearing_deg")).toDouble() > 180);
        QVERIFY(hunter.value(QLatin1String("bearing_deg")).toDouble() < 270);
        QVERIFY(hunter.value(QLatin1String("distance_m")).toDouble() > 10'000);
        QVERIFY(hunter.value(QLatin1String("distance_m")).toDouble() < 20'000);
    }

    // --until-landed: the run ends by itself once the sonde is heard on the
    // ground; a log that does not exist yet is waited for.
    void convertFollowUntilLanded()
    {
        QTemporaryDir dir;
        const QString path = pathIn(dir.path(), QStringLiteral("later.log"));
        QProcess process;
        process.start(QStringLiteral(TARNWICK_CONVERT),
                      {QStringLiteral("--follow"), path, QStringLiteral("--until-landed"), QStringLiteral("--ground-alt"),
                       QStringLiteral("100")});
        QVERIFY(process.waitForStarted());
        process.setReadChannel(QProcess::StandardError);
        QVERIFY(process.waitForReadyRead(20'000));  // the notice that it waits
        QVERIFY(process.readAllStandardError().contains("waiting for it"));
        writeFile(path, live_fixture::log(600));
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        // Landed at 100 m above the ellipsoid, printed above sea level.
        const QByteArray landed = "; landed 2021-05-06T11:15:00Z 50.00000 8.06276 "
            + QByteArray::number(qlonglong(std::lround(100.0 - flight::geoidUndulationM(50.0, 8.06276)))) + " m";
        QVERIFY2(out.trimmed().split('\n').last().contains(landed), out.constData());
        QVERIFY(process.readAllStandardError().contains("stopped: the landing was heard"));
    }
};

QTEST_GUILESS_MAIN(TestLiveFollow)
#include "tst_live_follow.moc"
