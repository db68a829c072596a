// The live files: every version a reader finds is whole (ogrinfo and gpsbabel
// read each), the network link beside the KML, the page reloading itself; a
// write that fails (the file size limit standing in for a full disk) leaves
// the last whole file, is told once, and the run goes on.
#include "live/live_files.h"
#include "live/live_session.h"
#include "support/live_fixture.h"
#include "support/test_files.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace tarnwick;

namespace {

bool wellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        qWarning("%s at line %lld", qPrintable(reader.errorString()), reader.lineNumber());
    return !reader.hasError();
}

// Exit status of `program` with `arguments`, its output dropped.
int run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60'000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

class TestLiveFiles : public QObject {
    Q_OBJECT

private slots:
    // The converter following a log fed in batches: after each line printed
    // the KML and the page are whole, read by ogrinfo and gpsbabel, and every
    // version read while they are being replaced is whole too.
    void filesReadWhileRewritten()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gpsbabel")).isEmpty())
            QSKIP("ogrinfo (gdal-bin) and gpsbabel are needed (scripts/install-deps)");
        QTemporaryDir dir;
        const QString log = pathIn(dir.path(), QStringLiteral("sonde.log"));
        const QString kml = pathIn(dir.path(), QStringLiteral("live.kml"));
        const QString page = pathIn(dir.path(), QStringLiteral("live.html"));
        writeFile(log, live_fixture::header);
        QProcess process;
        process.start(QStringLiteral(TARNWICK_CONVERT),
                      {QStringLiteral("--follow"), log, QStringLiteral("--live-kml"), kml, QStringLiteral("--live-page"),
                       page, QStringLiteral("--station"), QStringLiteral("50.05,8.1")});
        QVERIFY(process.waitForStarted());
        const QList<QByteArray> lines = live_fixture::lines();
        int readsWhole = 0;
        for (int batch = 0; batch < 5; ++batch) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::Append));
            for (int i = batch * 80; i < std::min<int>(lines.size(), (batch + 1) * 80); ++i)
                file.write(lines.at(i));
            file.close();
            // Read the files over and over until the line of this batch comes.
            while (!process.canReadLine()) {
                if (QFile::exists(kml)) {
                    const QByteArray bytes = fileBytes(kml);
                    QVERIFY(bytes.endsWith("</kml>\n"));
                    ++readsWhole;
                }
                if (QFile::exists(page))
                    QVERIFY(fileBytes(page).trimmed().endsWith("</html>"));
                process.waitForReadyRead(20);
            }
            while (process.canReadLine())
                process.readLine();
            const QByteArray bytes = fileBytes(kml);
            QVERIFY(wellFormed(bytes));
            QVERIFY(bytes.contains("<name>Hunter</name>"));
            QCOMPARE(run(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-q"), QStringLiteral("-al"), kml}), 0);
            QCOMPARE(run(QStringLiteral("gpsbabel"), {QStringLiteral("-i"), QStringLiteral("kml"), QStringLiteral("-f"), kml,
                                                      QStringLiteral("-o"), QStringLiteral("gpx"), QStringLiteral("-F"),
                                                      pathIn(dir.path(), QStringLiteral("back.gpx"))}),
                     0);
            QVERIFY(fileBytes(pathIn(dir.path(), QStringLiteral("back.gpx"))).contains("<trkpt"));
            const QByteArray html = fileBytes(page);
            QVERIFY(html.contains("<meta http-equiv=\"refresh\" content=\"5\"/>"));
            QVERIFY(wellFormed(html));
        }
        QVERIFY(readsWhole > 0);
        // After the burst: the predicted landing and its circle are in.
        QVERIFY(fileBytes(kml).contains("Landing (predicted)"));
        const QByteArray link = fileBytes(pathIn(dir.path(), QStringLiteral("live-link.kml")));
        QVERIFY(wellFormed(link));
        QVERIFY(link.contains("<href>live.kml</href>"));
        QVERIFY(link.contains("<refreshInterval>5</refreshInterval>"));
        process.terminate();
        QVERIFY(process.waitForFinished(20'000));
        QCOMPARE(process.exitCode(), 0);
        // No temporary file left beside them.
        QCOMPARE(entries(dir.path()), QStringList({QStringLiteral("back.gpx"), QStringLiteral("live-link.kml"),
                                                    QStringLiteral("live.html"), QStringLiteral("live.kml"),
                                                    QStringLiteral("sonde.log")}));
    }

    // A write that fails: the file size limit (EFBIG) stands in for a full
    // disk.  The last whole file stays, the failure is told once within the
    // minute, and the flight goes on growing.
    void failedWriteKeepsTheLastFile()
    {
        QTemporaryDir dir;
        live::LiveSettings settings;
        settings.liveKml = pathIn(dir.path(), QStringLiteral("live.kml"));
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        live::LiveSession session(settings, out, err);
        QString error;
        QVERIFY(session.start(error));
        QSignalSpy estimated(&session, &live::LiveSession::estimated);
        const QList<QByteArray> lines = live_fixture::lines();
        QByteArray first(live_fixture::header);
        for (const QByteArray& l : lines.mid(0, 50))
            first += l;
        session.takeLines(first);
        QCOMPARE(estimated.count(), 1);
        const QByteArray whole = fileBytes(settings.liveKml);
        QVERIFY(whole.endsWith("</kml>\n"));

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Each later version holds more fixes, so is longer than this.
        const rlimit small{rlim_t(whole.size() + 1), before.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        for (int k = 1; k <= 3; ++k) {
            session.takeLines(lines.at(49 + k * 40));
            QVERIFY(estimated.wait(10'000));
            QCOMPARE(fileBytes(settings.liveKml), whole);
        }
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
        session.stop(QStringLiteral("test"));
        std::fflush(err);
        std::rewind(err);
        QByteArray told(4096, '\0');
        told.truncate(int(std::fread(told.data(), 1, std::size_t(told.size()), err)));
        QCOMPARE(told.count("the last whole file stays"), 1);
        QVERIFY(told.contains("File too large"));
        QCOMPARE(entries(dir.path()), QStringList({QStringLiteral("live-link.kml"), QStringLiteral("live.kml")}));
        std::fclose(out);
        std::fclose(err);
    }

    void throttledNotice()
    {
        live::ThrottledNotice notice(60'000);
        QVERIFY(notice.due(1000));
        QVERIFY(!notice.due(2000));
        QVERIFY(!notice.due(60'999));
        QVERIFY(notice.due(61'000));
        QCOMPARE(notice.failures(), 4);
    }
};

QTEST_GUILESS_MAIN(TestLiveFiles)
#include "tst_live_files.moc"
