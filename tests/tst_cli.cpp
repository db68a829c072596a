// tarnwick-convert, run as a process on fixture files: batches with a failing
// file among good ones, the output option, the flight summary in two locales,
// usage errors, and a batch of 300 logs.  The files it writes must be the
// window's export of the same input, byte for byte.

#include "support/test_files.h"
#include "analysis/flight_summary.h"
#include "cli/command_line.h"
#include "cli/output_formats.h"
#include "gpx/convert.h"
#include "state/load.h"
#include "cli/converter_status.h"
#include "state/status_messages.h"
#include "support/convert_process.h"
#include "support/flight_outputs.h"
#include "support/sanitizer.h"
#include "support/locale_guard.h"
#include "support/special_files.h"

#include <algorithm>

#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tarnwick;

namespace {

const QString program = QStringLiteral(TARNWICK_CONVERT);

QString fixture(const QString& name)
{
    return QStringLiteral(TARNWICK_TEST_DATA "/gpx/") + name;
}

// A file of the flight model's fixtures and golden files.
QString flightFixture(const QString& name)
{
    return QStringLiteral(TARNWICK_TEST_DATA "/flight/") + name;
}

// strace is there and can trace the converter (not the sanitizer build's).
bool haveStrace()
{
    return !builtWithAddressSanitizer() && !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
}

// tarnwick-convert run under strace, with `inject` (strace's -e inject=)
// making a system call fail or kill it.
QStringList underStrace(const QString& inject)
{
    return {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
            QStringLiteral("-e"), QStringLiteral("inject=") + inject, program};
}

// The names in `dir` of temporary files that export leaves.
QStringList temporaries(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral(".tarnwick-*.tmp")}, QDir::Files | QDir::Hidden);
}

// An auto_rx log of a header and `points` lines that each become a point.
QByteArray generatedLog(int points)
{
    QByteArray log = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp\n";
    for (int i = 0; i < points + 1; ++i)  // line 1 never becomes a point
        log += "2021-05-06T11:" + QByteArray::number(10 + i / 3600 % 50) + ':' + QByteArray::number(10 + i / 60 % 50)
            + ".000Z,S1234567," + QByteArray::number(1000 + i) + ",52." + QByteArray::number(10000 + i % 90000)
            + ",8." + QByteArray::number(20000 + i % 70000) + ",1234.5,5.1,3.2,123.4,-12.3\n";
    return log;
}

// The least address space in bytes, to 4 MB, in which tarnwick-convert
// converts a small log: what the idle converter takes.
rlim_t idleAddressSpace(const QString& jobs = QStringLiteral("1"), int files = 1)
{
    // The threads of a run of several files have stacks of their own, so the
    // idle converter is measured on as many small files as the run has.
    static QMap<QString, rlim_t> idle;
    const QString key = jobs + QLatin1Char('/') + QString::number(files);
    if (idle.contains(key))
        return idle.value(key);
    QTemporaryDir dir;
    QStringList arguments{"-j", jobs};
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("a%1.log").arg(i);
        QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(name));
        arguments << name;
    }
    rlim_t low = rlim_t(16) << 20;  // fails
    rlim_t high = rlim_t(4) << 30;  // converts
    while (high - low > (rlim_t(4) << 20)) {
        const rlim_t middle = low + (high - low) / 2;
        const Run run = convert(arguments, dir.path(), QStringLiteral("C"), -1, QByteArray(), middle);
        (run.exitCode == 0 ? high : low) = middle;
    }
    idle.insert(key, high);
    return high;
}

// `bytes` compressed by gzip(1).
QByteArray gzipped(const QByteArray& bytes)
{
    const Run run = execute({QStringLiteral("gzip"), QStringLiteral("-c")}, QDir::tempPath(), QStringLiteral("C"), QString(),
                            -1, bytes);
    if (run.exitCode != 0)
        qFatal("gzip failed: %s", run.err.constData());
    return run.out;
}

// A JSON array of `count` telemetry records, one second apart.
QByteArray recordArray(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\n" : "") + QByteArray(R"({"datetime": "2021-05-06T11:)") + QByteArray::number(10 + i / 60 % 50)
            + ':' + QByteArray::number(10 + i % 50) + R"(Z", "lat": 52.12351, "lon": 8.12362, "alt": )"
            + QByteArray::number(1000 + i % 30000) + R"(, "subtype": "RS41", "serial": "S1"})";
    return json + "]";
}

// The lines of standard error.
QStringList lines(const QByteArray& text)
{
    QStringList result = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (result.constLast().isEmpty())
        result.removeLast();
    return result;
}

// What the window makes of the file at `path`: Load, Convert and Export on a
// fresh program state, the document written to a buffer.
struct WindowResult {
    QString failure;      // the status message of the step that failed; empty: none
    QByteArray document;  // the bytes exported
};

WindowResult windowResult(const QString& path, LoadRequest request)
{
    ProgramState state;
    state.logFileName = path;
    const LoadOutcome loaded = loadInput(state, request);
    if (!loaded.succeeded())
        return {statusMessage(loaded.status), {}};
    if (loaded.inputText.isEmpty())
        return {statusMessage(ConvertStatus::nothingLoaded), {}};
    const ConvertStatus converted = convertLoaded(state);
    if (converted != ConvertStatus::converted)
        return {statusMessage(converted), {}};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExportStatus written = writeDocument(buffer, state);
    if (written != ExportStatus::written)
        return {statusMessage(written), {}};
    return {QString(), buffer.data()};
}

// The file the window exports for `path`, which must convert.
QByteArray windowExport(const QString& path, LoadRequest request)
{
    const WindowResult result = windowResult(path, request);
    if (!result.failure.isEmpty())
        qFatal("%s does not convert: %s", qPrintable(path), qPrintable(result.failure));
    return result.document;
}

// The window's flight summary of the JSON file at `path` under `locale`, one
// line feed after each line.
QByteArray windowSummary(const QString& path, const char* locale)
{
    const LocaleGuard guard(locale);
    if (!guard.ok())
        qFatal("locale %s is not installed", locale);
    ProgramState state;
    state.logFileName = path;
    if (!loadInput(state, {true, false}).succeeded())
        qFatal("%s does not load", qPrintable(path));
    QByteArray text;
    for (const QString& line : runFlightSummary(state).lines)
        text += line.toUtf8() + '\n';
    return text;
}

// What the progress line says of the input type: recognised without --rdz
// or --json, not named when forced.
QString recognised(const QStringList& options)
{
    return options.isEmpty() ? QStringLiteral("auto_rx log, ") : QString();
}

QStringList options(const char* option)
{
    return *option ? QStringList{QString::fromLatin1(option)} : QStringList();
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void goldenFiles_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("points");
        QTest::newRow("auto_rx") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4;
        QTest::newRow("rdzTTGOsonde") << options("--rdz") << "rdz.log" << "rdz.gpx" << 3;
        QTest::newRow("JSON") << options("--json") << "records.json" << "records.gpx" << 5;
    }
    void goldenFiles()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, golden);
        QFETCH(int, points);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(input), dir.filePath(input)));
        const Run run = convert(QStringList(options) << input, dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
        const QString output = QFileInfo(input).completeBaseName() + QStringLiteral(".gpx");
        QCOMPARE(lines(run.err), (QStringList{QStringLiteral("%1 -> %2 (%3%4 points)").arg(input, output, recognised(options)).arg(points),
                                              QStringLiteral("1 file: 1 converted, 0 failed")}));
        QCOMPARE(fileBytes(dir.filePath(output)), fileBytes(fixture(golden)));
    }

    // A failing file between two good ones: reported with the window's
    // message, and the run goes on.
    void batchWithBadFile_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<QString>("message");

        QByteArray autoRx = fileBytes(fixture(QStringLiteral("auto_rx.log")));
        const QByteArray twoLines = autoRx.left(autoRx.indexOf('\n', autoRx.indexOf('\n') + 1) + 1);
        const QByteArray fiveFields = "Date/Time,Type,ID,Frame,Lat\n2022-08-14T09:30:01Z,RS41,T1,5012,48.4,11.7\n"
                                      "2022-08-14T09:30:02Z,RS41,T1,5013,48.4,11.7\n2022-08-14T09:30:03Z,RS41,T1,5014,48.4\n";
        const QByteArray noDatetime = R"([{"datetime": "T1", "lat": 1, "lon": 2, "subtype": "RS41", "serial": "S1"},
                                          {"lat": 3, "lon": 4}])";

        QTest::newRow("missing file") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4
                                      << "missing.log" << QByteArray()
                                      << statusMessage(LoadStatus::failed) + " (No such file or directory)";
        QTest::newRow("empty name") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4
                                    << "" << QByteArray() << statusMessage(LoadStatus::noFileName);
        QTest::newRow("empty file") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4
                                    << "empty.log" << QByteArray("") << statusMessage(ConvertStatus::nothingLoaded);
        QTest::newRow("byte above 0x7F") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4
                                         << "latin1.log" << QByteArray("h\n\xe9t\n") << statusMessage(LoadStatus::failed);
        QTest::newRow("two lines") << options("") << "auto_rx.log" << "auto_rx.gpx" << 4
                                   << "short.log" << twoLines << statusMessage(ConvertStatus::failed);
        QTest::newRow("rdz, five fields") << options("--rdz") << "rdz.log" << "rdz.gpx" << 3
                                          << "five.log" << fiveFields << statusMessage(ConvertStatus::failed);
        QTest::newRow("JSON, a log") << options("--json") << "records.json" << "records.gpx" << 5
                                     << "log.json" << autoRx
                                     << "It looks like an auto_rx log, not what --json says: leave out --json.";
        QTest::newRow("JSON, empty array") << options("--json") << "records.json" << "records.gpx" << 5
                                           << "empty.json" << QByteArray("[]") << statusMessage(LoadStatus::failed);
        QTest::newRow("JSON, record without datetime") << options("--json") << "records.json" << "records.gpx" << 5
                                                       << "partial.json" << noDatetime << statusMessage(ConvertStatus::failed);
    }
    void batchWithBadFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, golden);
        QFETCH(int, points);
        QFETCH(QString, bad);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString suffix = QLatin1Char('.') + QFileInfo(input).suffix();
        const QString first = QStringLiteral("a") + suffix;
        const QString last = QStringLiteral("b") + suffix;
        QVERIFY(QFile::copy(fixture(input), dir.filePath(first)));
        QVERIFY(QFile::copy(fixture(input), dir.filePath(last)));
        if (!content.isNull())
            writeFile(dir.filePath(bad), content);
        const QStringList before = entries(dir.path());

        const Run run = convert(QStringList(options) << first << bad << last, dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        const QString written = QStringLiteral("%1 -> %2 (%3%4 points)");
        QCOMPARE(lines(run.err), (QStringList{written.arg(first, QStringLiteral("a.gpx"), recognised(options)).arg(points),
                                              bad + QStringLiteral(": ") + message,
                                              written.arg(last, QStringLiteral("b.gpx"), recognised(options)).arg(points),
                                              QStringLiteral("3 files: 2 converted, 1 failed")}));
        const QByteArray expected = fileBytes(fixture(golden));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("a.gpx"))), expected);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("b.gpx"))), expected);
        QStringList after = before + QStringList{"a.gpx", "b.gpx"};  // nothing for the bad file
        after.sort();
        QCOMPARE(entries(dir.path()), after);
    }

    // A log without a track point (a header alone, say) fails in every
    // format with a message that says what to try, and writes nothing.
    void noTrackPoint_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("gpx") << QStringList();
        QTest::newRow("gpx11") << QStringList{"--format", "gpx11"};
        QTest::newRow("kml") << QStringList{"--format", "kml"};
        QTest::newRow("report") << QStringList{"--report"};
        QTest::newRow("-o over a good file") << QStringList{"-o", "one.gpx"};
    }
    void noTrackPoint()
    {
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("one.log")), "timestamp,serial,frame,lat,lon\n");
        const QByteArray good = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));
        writeFile(dir.filePath(QStringLiteral("one.gpx")), good);
        writeFile(dir.filePath(QStringLiteral("one.kml")), good);
        const Run run = convert(options << QStringLiteral("one.log"), dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        const QStringList err = lines(run.err);
        QCOMPARE(err.size(), 2);
        QVERIFY2(err[0].startsWith("one.log: No track point read as auto_rx log"), qPrintable(err[0]));
        QVERIFY2(err[0].endsWith("Is it another type? Try --rdz or --json."), qPrintable(err[0]));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("one.gpx"))), good);  // nothing replaced
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("one.kml"))), good);
        QCOMPARE(entries(dir.path()), (QStringList{"one.gpx", "one.kml", "one.log"}));
    }

    void standardOutput_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("golden");  // empty: the file fails
        QTest::addColumn<QStringList>("report");
        QTest::newRow("auto_rx") << options("") << "auto_rx.log" << "auto_rx.gpx"
                                 << QStringList{"auto_rx.log -> standard output (auto_rx log, 4 points)", "1 file: 1 converted, 0 failed"};
        QTest::newRow("JSON") << options("--json") << "records.json" << "records.gpx"
                              << QStringList{"records.json -> standard output (5 points)", "1 file: 1 converted, 0 failed"};
        QTest::newRow("fails") << options("--json") << "auto_rx.log" << ""
                               << QStringList{"auto_rx.log: It looks like an auto_rx log, not what --json says: leave out --json.",
                                              "1 file: 0 converted, 1 failed"};
    }
    void standardOutput()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, golden);
        QFETCH(QStringList, report);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(input), dir.filePath(input)));
        const Run run = convert(options << QStringLiteral("-o") << QStringLiteral("-") << input, dir.path());
        QCOMPARE(run.exitCode, golden.isEmpty() ? 1 : 0);
        QCOMPARE(run.out, golden.isEmpty() ? QByteArray() : fileBytes(fixture(golden)));
        QCOMPARE(lines(run.err), report);
        QCOMPARE(entries(dir.path()), QStringList{input});
    }

    void outputFile_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("existing");  // null: none
        QTest::addColumn<QString>("failure");      // empty: written
        QTest::newRow("new file") << "track.gpx" << QByteArray() << "";
        QTest::newRow("in a directory") << "out/flight.gpx" << QByteArray() << "";
        QTest::newRow("any extension") << "flight.txt" << QByteArray() << "";
        QTest::newRow("replaces a file") << "track.gpx" << QByteArray("earlier\n") << "";
        QTest::newRow("absolute path") << "@/abs.gpx" << QByteArray() << "";
        QTest::newRow("the input itself") << "auto_rx.log" << QByteArray()
                                          << statusMessage(ExportStatus::failed)
                + " (auto_rx.log is the file read: its output would replace it; -o names another file)";
        QTest::newRow("missing directory") << "missing/flight.gpx" << QByteArray()
                                           << statusMessage(ExportStatus::failed) + " (No such file or directory)";
        QTest::newRow("a directory") << "out" << QByteArray() << statusMessage(ExportStatus::failed) + " (Is a directory)";
        QTest::newRow("a directory, trailing slash") << "out/" << QByteArray() << statusMessage(ExportStatus::failed) + " (Is a directory)";
    }
    void outputFile()
    {
        QFETCH(QString, output);
        QFETCH(QByteArray, existing);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        output.replace(QLatin1Char('@'), dir.path());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        const QByteArray input = fileBytes(fixture(QStringLiteral("auto_rx.log")));
        writeFile(dir.filePath(QStringLiteral("auto_rx.log")), input);
        if (!existing.isNull())
            writeFile(dir.filePath(output), existing);

        const Run run = convert({QStringLiteral("auto_rx.log"), QStringLiteral("-o"), output}, dir.path());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("auto_rx.log"))), input);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("auto_rx.gpx"))));
        if (failure.isEmpty()) {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(lines(run.err), (QStringList{"auto_rx.log -> " + output + " (auto_rx log, 4 points)",
                                                  "1 file: 1 converted, 0 failed"}));
            QCOMPARE(fileBytes(QDir(dir.path()).filePath(output)), fileBytes(fixture(QStringLiteral("auto_rx.gpx"))));
        } else {
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(lines(run.err), (QStringList{"auto_rx.log: " + failure, "1 file: 0 converted, 1 failed"}));
        }
    }

    // A system call of the export that fails, or a file size limit: the
    // failure and its reason are reported, the earlier file stays, and no
    // temporary file is left.
    void failedWrite_data()
    {
        QTest::addColumn<QString>("inject");  // for strace; empty: a file size limit instead
        QTest::addColumn<bool>("existing");   // a file of an earlier export is there
        QTest::addColumn<QString>("reason");
        const struct {
            const char* name;
            const char* inject;
            const char* reason;
        } faults[] = {
            {"data sync fails", "fdatasync:error=EIO", "Input/output error"},
            {"write fails", "write:error=ENOSPC:when=1", "No space left on device"},
            {"temporary file not linked", "linkat:error=EDQUOT", "Disk quota exceeded"},
            {"rename fails", "/^renameat2?$:error=EROFS", "Read-only file system"},
            {"file size limit", "", "File too large"},
        };
        for (const auto& fault : faults) {
            QTest::addRow("%s, replacing", fault.name) << fault.inject << true << fault.reason;
            QTest::addRow("%s, new file", fault.name) << fault.inject << false << fault.reason;
        }
    }
    void failedWrite()
    {
        QFETCH(QString, inject);
        QFETCH(bool, existing);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
        if (existing)
            writeFile(dir.filePath(QStringLiteral("f.gpx")), "earlier export\n");
        const QStringList before = entries(dir.path());
        QStringList command;
        if (inject.isEmpty()) {
            // A limit of 0 blocks: the first write fails (standard error is a pipe).
            command = QStringList{QStringLiteral("bash"), QStringLiteral("-c"),
                                  QStringLiteral("ulimit -f 0 && exec \"$0\" \"$@\""), program};
        } else {
            if (!haveStrace())
                QSKIP("strace is not installed, or cannot trace this build");
            command = underStrace(inject);
        }
        const Run run = execute(command << QStringLiteral("f.log"), dir.path());
        QVERIFY2(!run.killed, run.err.constData());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{"f.log: File open/write failed! (" + reason + ")",
                                              "1 file: 0 converted, 1 failed"}));
        QCOMPARE(entries(dir.path()), before);
        if (existing)
            QCOMPARE(fileBytes(dir.filePath(QStringLiteral("f.gpx"))), QByteArray("earlier export\n"));
    }

    // A temporary file a kill at the rename left is removed by the next
    // export into that folder once it is stale (unchanged for a minute, no
    // live writer); a fresh one may be a running export's and stays.
    void staleTemporaryRemoved_data()
    {
        QTest::addColumn<int>("ageS");
        QTest::addColumn<int>("left");
        QTest::newRow("stale") << 120 << 0;
        QTest::newRow("fresh") << 0 << 1;
    }
    void staleTemporaryRemoved()
    {
        if (!haveStrace())
            QSKIP("strace is not installed, or cannot trace this build");
        QFETCH(int, ageS);
        QFETCH(int, left);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("g.log"))));
        const Run killed = execute(underStrace(QStringLiteral("/^renameat2?$:signal=SIGKILL")) << QStringLiteral("f.log"),
                                   dir.path());
        QVERIFY(killed.killed);
        const QStringList before = ::temporaries(dir.path());
        QCOMPARE(before.size(), 1);
        // A file of another name pattern is never touched.
        const QString other = dir.filePath(QStringLiteral(".tarnwick-ABCDEF.tmp"));
        writeFile(other, "not ours\n");
        for (const QString& name : {dir.filePath(before.first()), other}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QDateTime then = QDateTime::currentDateTimeUtc().addSecs(-ageS);
            QVERIFY(file.setFileTime(then, QFileDevice::FileModificationTime));
        }
        const Run run = execute({program, QStringLiteral("g.log")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(int(::temporaries(dir.path()).size()), left + 1);
        QVERIFY(QFile::exists(other));
    }

    // Killed at any moment of the export, the converter leaves the earlier
    // file or the new one, each whole, and at most one temporary file.
    void killedWhileWriting_data()
    {
        QTest::addColumn<QString>("syscall");   // killed as it makes this call
        QTest::addColumn<bool>("replaced");     // the new file has taken the old one's place
        QTest::addColumn<int>("temporaries");   // left behind, each holding the whole new file
        QTest::newRow("first write") << "write" << false << 0;
        QTest::newRow("data sync") << "fdatasync" << false << 0;
        QTest::newRow("rename") << "/^renameat2?$" << false << 1;
        QTest::newRow("folder sync") << "fsync" << true << 0;
    }
    void killedWhileWriting()
    {
        if (!haveStrace())
            QSKIP("strace is not installed, or cannot trace this build");
        QFETCH(QString, syscall);
        QFETCH(bool, replaced);
        QFETCH(int, temporaries);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
        writeFile(dir.filePath(QStringLiteral("f.gpx")), "earlier export\n");
        const Run run = execute(underStrace(syscall + QStringLiteral(":signal=SIGKILL")) << QStringLiteral("f.log"),
                                dir.path());
        QVERIFY(run.killed);
        const QByteArray golden = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("f.gpx"))), replaced ? golden : QByteArray("earlier export\n"));
        const QStringList left = ::temporaries(dir.path());
        QCOMPARE(int(left.size()), temporaries);
        for (const QString& name : left)
            QCOMPARE(fileBytes(dir.filePath(name)), golden);
        QCOMPARE(entries(dir.path()).size(), 2 + temporaries);
    }

    // /dev/stdout and /dev/fd/1 write to the converter's standard output as
    // it was given: appended to a file, or into a pipe.
    void standardStreams_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("appendToFile");
        QTest::newRow("/dev/stdout, appended to a file") << "/dev/stdout" << true;
        QTest::newRow("/dev/fd/1, appended to a file") << "/dev/fd/1" << true;
        QTest::newRow("/dev/stdout, a pipe") << "/dev/stdout" << false;
    }
    void standardStreams()
    {
        QFETCH(QString, target);
        QFETCH(bool, appendToFile);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
        const QString output = writeFile(dir.filePath(QStringLiteral("out.txt")), "earlier\n");
        const Run run = execute({program, QStringLiteral("-o"), target, QStringLiteral("f.log")}, dir.path(),
                                QStringLiteral("C"), appendToFile ? output : QString());
        QVERIFY(!run.killed);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.err), (QStringList{"f.log -> " + target + " (auto_rx log, 4 points)", "1 file: 1 converted, 0 failed"}));
        const QByteArray golden = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));
        QCOMPARE(fileBytes(output), appendToFile ? "earlier\n" + golden : QByteArray("earlier\n"));
        QCOMPARE(run.out, appendToFile ? QByteArray() : golden);
        QCOMPARE(entries(dir.path()), (QStringList{"f.log", "out.txt"}));
    }

    // A device is written into and stays a device: -o /dev/null works.  A
    // copy of /dev/null stands for it, so that a faulty converter cannot
    // replace the system's own.
    void deviceTarget()
    {
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
        const QString node = dir.filePath(QStringLiteral("null"));
        QCOMPARE(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        const Run run = convert({QStringLiteral("-o"), node, QStringLiteral("f.log")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.err), (QStringList{"f.log -> " + node + " (auto_rx log, 4 points)", "1 file: 1 converted, 0 failed"}));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(node).constData(), &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
        QCOMPARE(st.st_rdev, makedev(1, 3));
        QCOMPARE(entries(dir.path()), (QStringList{"f.log", "null"}));
    }

    void summary_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("altitude");  // the first detection's, as the locale writes it
        QTest::newRow("C") << "C" << " at 1239.7 meters ";
        QTest::newRow("de_DE") << "de_DE.UTF-8" << " at 1.239,7 meters ";
    }
    void summary()
    {
        QFETCH(QString, locale);
        QFETCH(QString, altitude);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("records.json")), dir.filePath(QStringLiteral("records.json"))));
        const Run run = convert({QStringLiteral("--json"), QStringLiteral("--summary"), QStringLiteral("records.json")},
                                dir.path(), locale);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, windowSummary(dir.filePath(QStringLiteral("records.json")), qPrintable(locale)));
        QVERIFY(run.out.contains(altitude.toUtf8()));
        QCOMPARE(lines(run.err), QStringList{"1 file: 1 summarised, 0 failed"});
        QCOMPARE(entries(dir.path()), QStringList{"records.json"});  // nothing converted
    }

    void summaryLocalesDiffer()
    {
        const QString dir = QStringLiteral(TARNWICK_TEST_DATA "/gpx");
        const QStringList args{QStringLiteral("--json"), QStringLiteral("--summary"), QStringLiteral("records.json")};
        QVERIFY(convert(args, dir, QStringLiteral("C")).out != convert(args, dir, QStringLiteral("de_DE.UTF-8")).out);
    }

    void summaryOfSeveralFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("records.json")), dir.filePath(QStringLiteral("a.json"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("b.log"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("records.json")), dir.filePath(QStringLiteral("c.json"))));
        const Run run = convert({"--json", "--summary", "a.json", "b.log", "c.json"}, dir.path());
        QCOMPARE(run.exitCode, 1);
        const QByteArray summary = windowSummary(dir.filePath(QStringLiteral("a.json")), "C");
        QCOMPARE(run.out, "==> a.json <==\n" + summary + "\n==> c.json <==\n" + summary);
        QCOMPARE(lines(run.err), (QStringList{"b.log: " + statusMessage(LoadStatus::failed), "3 files: 2 summarised, 1 failed"}));
    }

    // Inputs that are not plain files, or too large to hold, fail at once
    // with their reason, in English in every locale, in every format; a
    // named pipe does not make the run wait for a writer.  None is read: in
    // little more memory than the idle converter's (where a limit can be set)
    // a file over 2 GiB is refused by its size, not read until memory ends.
    void unreadableInputs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << "No such file or directory";
        QTest::newRow("directory") << "directory" << "Is a directory";
        QTest::newRow("named pipe") << "fifo" << "Is a named pipe";
        QTest::newRow("socket") << "socket" << "Is a socket";
        QTest::newRow("/dev/zero") << "zero" << "Is a character device";
        QTest::newRow("device node") << "device" << "Is a character device";
        QTest::newRow("over 2 GiB") << "huge" << "File too large";
    }
    void unreadableInputs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("input.log"));
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("input.log")));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(makeFifo(path));
        else if (kind == QLatin1String("socket") && !makeSocketNode(path))
            QSKIP("cannot make a socket node here");
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == QLatin1String("device") && (::geteuid() != 0 || !makeDeviceNode(path, S_IFCHR)))
            QSKIP("only root makes device nodes, where the system lets it");
        else if (kind == QLatin1String("huge"))
            QVERIFY(makeSparseFile(path, hugeFileSize));
        const QStringList before = entries(dir.path());

        const rlim_t addressSpace = builtWithAddressSanitizer() ? 0 : idleAddressSpace() + (24 << 20);
        for (const char* locale : {"C", "de_DE.UTF-8"}) {
            for (const QStringList& type : {QStringList(), QStringList{"--json"}, QStringList{"--format", "gpx11"}}) {
                const Run run = convert(type + QStringList{"input.log"}, dir.path(), QString::fromLatin1(locale), -1,
                                        QByteArray(), addressSpace);
                // A folder stands for the flight files in it; this one has none.
                const QString failure = kind == QLatin1String("directory")
                    ? QStringLiteral("No flight file (*.log, *.csv, *.json, *.ndjson, or *.log.gz, *.csv.gz, *.json.gz) in this folder; "
                                     "-r searches its subfolders too.")
                    : statusMessage(LoadStatus::failed) + " (" + reason + ")";
                QCOMPARE(run.err, ("input.log: " + failure + "\n" + "1 file: 0 converted, 1 failed\n").toUtf8());
                QCOMPARE(run.exitCode, 1);
                QCOMPARE(entries(dir.path()), before);
            }
        }
    }

    // An empty name is refused as the window's Load refuses an empty field;
    // a name of blanks alone leaves nothing to open.
    void emptyNames_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("done");
        const QString noName = statusMessage(LoadStatus::noFileName);
        QTest::newRow("empty") << QStringList() << "" << noName << "converted";
        QTest::newRow("blanks") << QStringList() << "  " << noName << "converted";
        QTest::newRow("blanks, kml") << QStringList{"--format", "kml"} << "  " << noName << "converted";
        QTest::newRow("blanks, report") << QStringList{"--report"} << "  " << noName << "reported";
        QTest::newRow("empty, summary") << QStringList{"--json", "--summary"} << "" << noName << "summarised";
        QTest::newRow("blanks, summary") << QStringList{"--json", "--summary"} << "  "
                                         << statusMessage(LoadStatus::failed) + " (No such file or directory)" << "summarised";
    }
    void emptyNames()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QFETCH(QString, failure);
        QFETCH(QString, done);
        QTemporaryDir dir;
        const Run run = convert(options << name, dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{name + ": " + failure, "1 file: 0 " + done + ", 1 failed"}));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // Names that Qt would read as a resource, or as a file in the folders of a
    // search-path prefix, are plain files in the working directory, read and
    // written (twice: the second run replaces the first's file).
    void namesQtReadsOtherwise_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("output");  // -o and its value; none: beside the input
        QTest::addColumn<QString>("written");
        QTest::newRow("input") << ":f.log" << QStringList() << ":f.gpx";
        QTest::newRow("input in a resource-like folder") << ":/f.log" << QStringList() << ":/f.gpx";
        QTest::newRow("-o") << "f.log" << QStringList{"-o", ":out.gpx"} << ":out.gpx";
        QTest::newRow("search-path form") << "logs:f.log" << QStringList() << "logs:f.gpx";
    }
    void namesQtReadsOtherwise()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, output);
        QFETCH(QString, written);
        QTemporaryDir dir;
        if (input.contains(QLatin1Char('/')))
            QVERIFY(QDir().mkdir(pathIn(dir.path(), input.section(QLatin1Char('/'), 0, 0))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), pathIn(dir.path(), input)));
        for (int round = 0; round < 2; ++round) {
            const Run run = convert(QStringList{input} + output, dir.path());
            QCOMPARE(lines(run.err), (QStringList{input + " -> " + written + " (auto_rx log, 4 points)", "1 file: 1 converted, 0 failed"}));
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(fileBytes(pathIn(dir.path(), written)), fileBytes(fixture(QStringLiteral("auto_rx.gpx"))));
        }
        QCOMPARE(entries(dir.path()).size(), input.contains(QLatin1Char('/')) ? 1 : 2);
    }

    // A usage error reaches standard error with a pointer to --help, exit
    // status 2, and nothing read or written; every rule has its row in
    // tst_command_line, the parser's and the ones the disk answers are here.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no FILE") << QStringList() << "No FILE given.";
        QTest::newRow("unknown option") << QStringList{"--gpx", "auto_rx.log"} << "Unknown option 'gpx'.";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << "Unknown option 'help-all'.";
        QTest::newRow("-o with two FILEs") << QStringList{"-o", "out.gpx", "auto_rx.log", "rdz.log"}
                                           << "-o takes one FILE; without it each FILE is written beside itself.";
        QTest::newRow("--dem with the sounding") << QStringList{"--format", "sounding", "--dem", ".", "auto_rx.log"}
                                                 << "--ground-alt and --dem serve the landing estimate of the reports and "
                                                    "of --format gpx11, kml and html; they do not apply here.";
        QTest::newRow("--dem missing") << QStringList{"--report", "--dem", "nowhere.tif", "auto_rx.log"}
                                       << "--dem: nowhere.tif does not exist.";
        QTest::newRow("--dem not a raster") << QStringList{"--report", "--dem", "records.json", "auto_rx.log"}
                                            << "--dem: cannot read records.json as a terrain model";
        QTest::newRow("--dem folder without tiles") << QStringList{"--report", "--dem", ".", "auto_rx.log"}
                                                    << "--dem: no terrain tiles (.hgt, .tif, ...) in ..";
        // The rules are looked at before the terrain model is.
        QTest::newRow("--dem missing, --no-header") << QStringList{"--report", "--dem", "nowhere.tif", "--no-header", "auto_rx.log"}
                                                    << "--no-header needs --table.";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        for (const char* name : {"auto_rx.log", "rdz.log", "records.json"})
            QVERIFY(QFile::copy(fixture(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name))));
        const QStringList before = entries(dir.path());
        const Run run = convert(arguments, dir.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("tarnwick-convert: " + message.toUtf8()), run.err.constData());
        QVERIFY(run.err.endsWith(".\nTry 'tarnwick-convert --help' for more information.\n"));
        QCOMPARE(run.err.count('\n'), 2);
        QCOMPARE(entries(dir.path()), before);
    }

    // The help, checked once: --help (whatever else is given) prints the text
    // made of the option and format tables, each option at the start of a
    // line and each format in the column of --format, the exit statuses and
    // examples, nothing of Qt's own options or of the build's paths, no line
    // over 80 characters; -h prints the same, --version the version.
    // The modules a run loads for --listen and --dem are looked for beside
    // the program, in ../lib/tarnwick, as installed: a copy of the
    // converter without them, or with the other one under a module's name,
    // refuses the option with the reason (exit 2); with the right one, the
    // run works.
    void modulesBesideTheProgram_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("placed");   // the module file put under `name`; empty: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");  // on standard error; empty: no word of a module
        const QStringList listen{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:9")};
        const QStringList dem{QStringLiteral("--report"), QStringLiteral("--dem"), QStringLiteral("flat.asc"),
                              QStringLiteral("burst.log")};
        const QString udp = QStringLiteral(TARNWICK_UDP_MODULE_FILE);
        const QString terrain = QStringLiteral(TARNWICK_TERRAIN_MODULE_FILE);
        QTest::newRow("--listen, no module") << listen << QString() << QString() << 2
                                            << "--listen: the UDP module is not installed (looked for ";
        QTest::newRow("--listen, another module") << listen << terrain << "tarnwick-udp.so" << 2
                                                 << "tarnwick-udp.so is not this program's UDP module.";
        QTest::newRow("--dem, no module") << dem << QString() << QString() << 2
                                         << "--dem: the terrain module is not installed (looked for ";
        QTest::newRow("--dem, another module") << dem << udp << "tarnwick-terrain.so" << 2
                                              << "tarnwick-terrain.so is not this program's terrain module.";
        QTest::newRow("--dem, its module") << dem << terrain << "tarnwick-terrain.so" << 0 << QString();
    }
    void modulesBesideTheProgram()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, placed);
        QFETCH(QString, name);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bin = dir.filePath(QStringLiteral("bin/tarnwick-convert"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")) && QDir(dir.path()).mkpath(QStringLiteral("lib/tarnwick")));
        QVERIFY(QFile::copy(QStringLiteral(TARNWICK_CONVERT), bin));
        QVERIFY(QFile::setPermissions(bin, QFile::permissions(bin) | QFileDevice::ExeOwner));
        if (!placed.isEmpty())
            QVERIFY(QFile::copy(placed, dir.filePath(QStringLiteral("lib/tarnwick/") + name)));
        QVERIFY(QFile::copy(flightFixture(QStringLiteral("burst.log")), dir.filePath(QStringLiteral("burst.log"))));
        // 100 m over 40-80° N, 0-40° E, where burst.log comes down.
        writeFile(dir.filePath(QStringLiteral("flat.asc")),
                  "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 40\ncellsize 20\nNODATA_value -9999\n100 100\n100 100\n");
        const Run run = execute(QStringList{bin} + options, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        const QString err = QString::fromUtf8(run.err);
        if (message.isEmpty())
            QVERIFY2(!err.contains(QLatin1String("module")), qPrintable(err));
        else
            QVERIFY2(err.contains(message), qPrintable(err));
        if (exitCode == 0)
            QVERIFY2(run.out.contains("ground: terrain model"), run.out.constData());
    }

    void helpAndVersion()
    {
        const Run help = convert({QStringLiteral("--help"), QStringLiteral("--json"), QStringLiteral("--rdz")}, QDir::tempPath());
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QByteArray());
        QCOMPARE(QString::fromUtf8(help.out), cli::helpText(QThread::idealThreadCount()));
        const QByteArray& text = help.out;
        QVERIFY(text.startsWith("Usage: tarnwick-convert [options] FILE...\n"));
        for (const cli::OptionRow& row : cli::optionTable())
            QVERIFY2(text.contains('\n' + cli::optionSynopsis(row).toUtf8() + ' '), row.longName.latin1());
        for (const cli::OutputFormat& format : cli::outputFormats()) {
            // Its text beside it, or below it when the name is longer than the column.
            const QByteArray row = "\n                      " + QByteArray(format.name.latin1());
            QVERIFY2(text.contains(row + ' ') || text.contains(row + '\n'), format.name.latin1());
        }
        for (const char* part : {"A FILE of - is standard input", "\n  0  every file was converted", "\n  1  any file failed",
                                 "\n  2  wrong command line", "\nExamples:\n  tarnwick-convert "})
            QVERIFY2(text.contains(part), part);
        for (const QByteArray& absent : {QByteArray("help-all"), QByteArray("Qt"), QFile::encodeName(program),
                                         QByteArray("to GPX 1.0 tracks")})
            QVERIFY2(!text.contains(absent), absent.constData());
        for (const QByteArray& line : text.split('\n'))
            QVERIFY2(line.size() <= 80, line.constData());
        // One example a mode, and the landing named as a reader looks for it.
        QVERIFY(text.contains("predicted landing"));
        QByteArrayList examples;
        for (const QByteArray& line : text.split('\n'))
            if (line.startsWith("  tarnwick-convert "))
                examples << line;
        for (const char* mode : {"--format kml", "--format html", "--format sounding", "--report", "--summary", "--table",
                                 "--season-page", "--landing-replay", "--follow", "--listen"}) {
            const bool shown = std::any_of(examples.begin(), examples.end(),
                                           [&](const QByteArray& e) { return e.contains(QByteArray(" ") + mode + ' '); });
            QVERIFY2(shown, mode);
        }

        const Run shortHelp = convert({QStringLiteral("-h")}, QDir::tempPath());
        QCOMPARE(shortHelp.exitCode, 0);
        QCOMPARE(shortHelp.out, help.out);
        const Run version = convert({QStringLiteral("--version"), QStringLiteral("--json"), QStringLiteral("--rdz")}, QDir::tempPath());
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.out.startsWith("tarnwick-convert ") && version.out.endsWith('\n') && version.out.count('\n') == 1,
                 version.out.constData());
        QCOMPARE(version.err, QByteArray());
    }

    // GPX 1.1 and KML beside the input, through -o and to standard output:
    // the flight model's writers' bytes (their golden file where the writers
    // keep one), whatever the locale.
    void formats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");  // "-": standard output
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("progress");
        LocaleGuard c("C");
        QTest::newRow("gpx11 beside") << QStringList{"--format", "gpx11"} << "burst.log" << "burst.gpx"
                                      << fileBytes(flightFixture("burst.gpx"))
                                      << "burst.log -> burst.gpx (auto_rx log, 16 points)";
        QTest::newRow("kml beside, .json.gz") << QStringList{"--format", "kml"} << "stations.json.gz" << "stations.json.kml"
                                              << fixtureOutputs("stations.json.gz").kml
                                              << "stations.json.gz -> stations.json.kml (JSON telemetry, 10 points)";
        QTest::newRow("gpx11 beside, .log.gz") << QStringList{"--format", "gpx11"} << "burst.log.gz" << "burst.log.gpx"
                                               << fileBytes(flightFixture("burst.gpx"))
                                               << "burst.log.gz -> burst.log.gpx (auto_rx log, 16 points)";
        QTest::newRow("kml -o") << QStringList{"--format", "kml", "-o", "out.kml"} << "sdcard.log" << "out.kml"
                                << fixtureOutputs("sdcard.log").kml
                                << "sdcard.log -> out.kml (rdzTTGOsonde SD-card log, 7 points)";
        QTest::newRow("gpx11 -o -, forced") << QStringList{"--json", "--format", "gpx11", "-o", "-"} << "stations.ndjson"
                                            << "-" << fixtureOutputs("stations.ndjson").gpx11
                                            << "stations.ndjson -> standard output (10 points)";
        QTest::newRow("kml -o -, old log") << QStringList{"--format", "kml", "-o", "-"} << "old.log" << "-"
                                           << fixtureOutputs("old.log").kml
                                           << "old.log -> standard output (auto_rx log, 6 points)";
    }
    void formats()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QByteArray, expected);
        QFETCH(QString, progress);
        for (const char* locale : testLocales) {
            QTemporaryDir dir;
            QVERIFY(QFile::copy(flightFixture(input), dir.filePath(input)));
            const Run run = convert(QStringList(options) << input, dir.path(), QString::fromLatin1(locale));
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(lines(run.err), (QStringList{progress, "1 file: 1 converted, 0 failed"}));
            if (output == QLatin1String("-")) {
                QCOMPARE(run.out, expected);
                QCOMPARE(entries(dir.path()), QStringList{input});
            } else {
                QCOMPARE(run.out, QByteArray());
                QCOMPARE(fileBytes(dir.filePath(output)), expected);
            }
        }
    }

    // Without --rdz or --json the type is recognised and named; the default
    // output is the window's export of that type, byte for byte.
    void recognisedTypes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("rdz");
        QTest::addColumn<QString>("type");
        QTest::newRow("auto_rx") << "auto_rx.log" << false << false << "auto_rx log";
        QTest::newRow("rdzTTGOsonde") << "rdz.log" << false << true << "rdzTTGOsonde log";
        QTest::newRow("JSON") << "records.json" << true << false << "JSON telemetry";
    }
    void recognisedTypes()
    {
        QFETCH(QString, input);
        QFETCH(bool, json);
        QFETCH(bool, rdz);
        QFETCH(QString, type);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(input), dir.filePath(input)));
        const Run run = convert({"-o", "-", input}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, windowExport(dir.filePath(input), LoadRequest{json, rdz}));
        QVERIFY2(lines(run.err).value(0).startsWith(input + " -> standard output (" + type + ", "), run.err.constData());
    }

    // A forced type that does not fit the content fails, in every format,
    // and writes nothing; so does the window's GPX for an SD-card log.
    void typeMismatch_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        const QString rdzOnAutoRx = "It looks like an auto_rx log, not what --rdz says: leave out --rdz.";
        QTest::newRow("--rdz on auto_rx") << QStringList{"--rdz"} << "burst.log" << rdzOnAutoRx;
        QTest::newRow("--rdz on auto_rx, kml") << QStringList{"--rdz", "--format", "kml"} << "burst.log" << rdzOnAutoRx;
        QTest::newRow("--json on SD card, gpx11") << QStringList{"--json", "--format", "gpx11"} << "sdcard.log"
                                                 << "It looks like an rdzTTGOsonde SD-card log, not what --json says: leave out --json.";
        QTest::newRow("--rdz on JSON, report") << QStringList{"--rdz", "--report"} << "stations.json"
                                              << "It looks like JSON telemetry, not what --rdz says: leave out --rdz.";
        QTest::newRow("SD card, GPX 1.0") << QStringList() << "sdcard.log"
                                         << "The GPX 1.0 track reads the rdzTTGOsonde log of the window's layout only; "
                                            "for this SD-card log try --format gpx11 or --format kml.";
    }
    void typeMismatch()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(flightFixture(input), dir.filePath(input)));
        const Run run = convert(options << input, dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(lines(run.err).value(0), input + ": " + message);
        QCOMPARE(entries(dir.path()), QStringList{input});
    }

    // The window's GPX 1.0 takes one JSON array whose first record names the
    // track: a download it cannot take fails with the window's message, and
    // the converter says why and what to use instead.
    void windowTrackOfDownloads_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString read = statusMessage(LoadStatus::failed) + " (" + statusMessage(ConverterStatus::notOneJsonArray) + ")";
        const QString named = statusMessage(ConvertStatus::failed) + " (" + statusMessage(ConverterStatus::noSubtype) + ")";
        const QByteArray ndjson = fileBytes(flightFixture("stations.ndjson"));
        QTest::newRow("NDJSON") << QStringList() << "stations.ndjson" << ndjson << read;
        QTest::newRow("NDJSON, --json") << QStringList{"--json"} << "stations.ndjson" << ndjson << read;
        QTest::newRow("gzip") << QStringList() << "stations.json.gz" << fileBytes(flightFixture("stations.json.gz")) << read;
        QTest::newRow("gzip of a log") << QStringList() << "burst.log.gz" << fileBytes(flightFixture("burst.log.gz"))
                                       << statusMessage(LoadStatus::failed) + " ("
                + statusMessage(ConverterStatus::gzipForWindowGpx) + ")";
        QTest::newRow("no subtype first") << QStringList() << "nosub.json"
                                          << QByteArray(R"([{"datetime": "2021-05-06T11:12:14Z", "lat": 52.1, "lon": 8.1, "alt": 900, "serial": "S1"},)"
                                                        R"( {"datetime": "2021-05-06T11:12:15Z", "lat": 52.1, "lon": 8.1, "alt": 905, "serial": "S1",)"
                                                        R"( "subtype": "RS41"}])")
                                          << named;
    }
    void windowTrackOfDownloads()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeFile(dir.filePath(input), content);
        const Run run = convert(options << input, dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{input + ": " + message, "1 file: 0 converted, 1 failed"}));
        QCOMPARE(entries(dir.path()), QStringList{input});
        // What the message suggests works.
        const Run suggested = convert(QStringList{"--format", "gpx11", input}, dir.path());
        QCOMPARE(suggested.exitCode, 0);
    }

    // A file that gives no track point: the hint names only the type
    // options that were not tried, neither the one given nor that of the
    // type the file was read as.
    void noTrackPointHint_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("end");
        const QByteArray noFix = R"([{"serial": "S1"}])";
        const QByteArray rdzHeader = fileBytes(fixture("rdz.log")).split('\n').constFirst() + '\n';
        QTest::newRow("--json, gpx11") << QStringList{"--json", "--format", "gpx11"} << noFix << "Try --rdz.";
        QTest::newRow("--json, report") << QStringList{"--json", "--report"} << noFix << "Try --rdz.";
        QTest::newRow("JSON recognised, kml") << QStringList{"--format", "kml"} << noFix << "Try --rdz.";
        QTest::newRow("--rdz, kml") << QStringList{"--rdz", "--format", "kml"} << rdzHeader << "Try --json.";
        QTest::newRow("rdz recognised, report") << QStringList{"--report"} << rdzHeader << "Try --json.";
        QTest::newRow("auto_rx, nothing forced") << QStringList{"--format", "gpx11"} << QByteArray("timestamp,serial,frame,lat,lon\n")
                                                 << "Try --rdz or --json.";
    }
    void noTrackPointHint()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, content);
        QFETCH(QString, end);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("in.txt")), content);
        const Run run = convert(options << QStringLiteral("in.txt"), dir.path());
        QCOMPARE(run.exitCode, 1);
        const QString line = lines(run.err).value(0);
        QVERIFY2(line.startsWith(QStringLiteral("in.txt: No track point read as ")), qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral(" Is it another type? ") + end), qPrintable(line));
    }

    // The report in the user's number format, and as JSON objects one a line.
    void reports_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("C") << QStringList{"--report"} << "C" << fileBytes(flightFixture("burst.report.txt"));
        QTest::newRow("de_DE") << QStringList{"--report"} << "de_DE.UTF-8" << fileBytes(flightFixture("burst.report.de_DE.txt"));
        QTest::newRow("JSON, de_DE") << QStringList{"--report-json"} << "de_DE.UTF-8" << fileBytes(flightFixture("burst.report.json"));
    }
    void reports()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, locale);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(flightFixture("burst.log"), dir.filePath("burst.log")));
        const Run run = convert(options << "burst.log", dir.path(), locale);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
        QCOMPARE(lines(run.err), QStringList{"1 file: 1 reported, 0 failed"});
        QCOMPARE(entries(dir.path()), QStringList{"burst.log"});
    }

    void reportJsonOfSeveralFiles()
    {
        QTemporaryDir dir;
        for (const char* name : {"burst.log", "sdcard.log", "stations.json.gz"})
            QVERIFY(QFile::copy(flightFixture(name), dir.filePath(name)));
        const Run run = convert({"--report-json", "burst.log", "sdcard.log", "stations.json.gz"}, dir.path());
        QCOMPARE(run.exitCode, 0);
        LocaleGuard c("C");
        QCOMPARE(run.out, fileBytes(flightFixture("burst.report.json")) + fixtureOutputs("sdcard.log").reportJson
                              + fileBytes(flightFixture("stations.report.json")));
    }

    // "-" reads standard input; its track goes to standard output unless -o
    // names a file.
    void standardInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");   // the fixture on standard input
        QTest::addColumn<QString>("stdout");  // golden file on standard output; empty: nothing
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("written");  // files written in the folder, golden of `input`
        const QString tally = QStringLiteral("1 file: 1 converted, 0 failed");
        QTest::newRow("auto_rx") << QStringList{"-"} << "auto_rx.log" << "auto_rx.gpx"
                                 << QStringList{"standard input -> standard output (4 points)", tally} << QStringList();
        QTest::newRow("rdzTTGOsonde") << QStringList{"--rdz", "-"} << "rdz.log" << "rdz.gpx"
                                      << QStringList{"standard input -> standard output (3 points)", tally} << QStringList();
        QTest::newRow("JSON") << QStringList{"--json", "-"} << "records.json" << "records.gpx"
                              << QStringList{"standard input -> standard output (5 points)", tally} << QStringList();
        QTest::newRow("-o -") << QStringList{"-o", "-", "-"} << "auto_rx.log" << "auto_rx.gpx"
                              << QStringList{"standard input -> standard output (4 points)", tally} << QStringList();
        QTest::newRow("-o FILE") << QStringList{"-o", "t.gpx", "-"} << "auto_rx.log" << ""
                                 << QStringList{"standard input -> t.gpx (4 points)", tally} << QStringList{"t.gpx"};
        QTest::newRow("among files") << QStringList{"a.log", "-", "b.log"} << "auto_rx.log" << "auto_rx.gpx"
                                     << QStringList{"a.log -> a.gpx (auto_rx log, 4 points)",
                                                    "standard input -> standard output (4 points)",
                                                    "b.log -> b.gpx (auto_rx log, 4 points)", "3 files: 3 converted, 0 failed"}
                                     << QStringList{"a.gpx", "b.gpx"};
        QTest::newRow("fails") << QStringList{"--json", "-"} << "auto_rx.log" << ""
                               << QStringList{"standard input: " + statusMessage(LoadStatus::failed), "1 file: 0 converted, 1 failed"}
                               << QStringList();
    }
    void standardInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, stdout);
        QFETCH(QStringList, report);
        QFETCH(QStringList, written);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("a.log"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("b.log"))));
        const Run run = convert(arguments, dir.path(), QStringLiteral("C"), -1, fileBytes(fixture(input)));
        QCOMPARE(lines(run.err), report);
        QCOMPARE(run.exitCode, report.constFirst().endsWith(QLatin1String("points)")) ? 0 : 1);
        QCOMPARE(run.out, stdout.isEmpty() ? QByteArray() : fileBytes(fixture(stdout)));
        const QString golden = fixture(QFileInfo(input).completeBaseName() + QStringLiteral(".gpx"));
        QStringList expected = written + QStringList{"a.log", "b.log"};
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
        for (const QString& file : written)
            QCOMPARE(fileBytes(dir.filePath(file)), fileBytes(golden));
    }

    // The flight outputs read standard input whole, recognising its type.
    void flightOutputsOfStandardInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");        // fixture in tests/data/flight on standard input
        QTest::addColumn<QByteArray>("expected");  // what standard output must hold
        LocaleGuard c("C");
        QTest::newRow("gpx11, auto_rx log") << QStringList{"--format", "gpx11", "-"} << "burst.log"
                                            << fileBytes(flightFixture("burst.gpx"));
        QTest::newRow("kml, JSON array") << QStringList{"--format", "kml", "-"} << "stations.json"
                                         << fixtureOutputs("stations.json").kml;
        QTest::newRow("gpx11, SD-card log") << QStringList{"--format", "gpx11", "-o", "-", "-"} << "sdcard.log"
                                            << fixtureOutputs("sdcard.log").gpx11;
        QTest::newRow("report-json, gzip") << QStringList{"--report-json", "-"} << "stations.json.gz"
                                           << fileBytes(flightFixture("stations.report.json"));
    }
    void flightOutputsOfStandardInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const Run run = convert(arguments, dir.path(), QStringLiteral("C"), -1, fileBytes(flightFixture(input)));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
        QCOMPARE(entries(dir.path()), QStringList());  // nothing written beside
    }

    void summaryOfStandardInput()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("records.json")), dir.filePath(QStringLiteral("a.json"))));
        const QByteArray summary = windowSummary(dir.filePath(QStringLiteral("a.json")), "C");
        const Run one = convert({"--json", "--summary", "-"}, dir.path(), QStringLiteral("C"), -1,
                                fileBytes(fixture(QStringLiteral("records.json"))));
        QCOMPARE(one.exitCode, 0);
        QCOMPARE(one.out, summary);
        QCOMPARE(lines(one.err), QStringList{"1 file: 1 summarised, 0 failed"});
        const Run two = convert({"--json", "--summary", "a.json", "-"}, dir.path(), QStringLiteral("C"), -1,
                                fileBytes(fixture(QStringLiteral("records.json"))));
        QCOMPARE(two.exitCode, 0);
        QCOMPARE(two.out, "==> a.json <==\n" + summary + "\n==> standard input <==\n" + summary);
    }

    // -q leaves the failure lines only.
    void quiet_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<bool>("summary");  // the flight summary on standard output
        QTest::newRow("all converted") << QStringList{"-q", "a.log", "b.log"} << 0 << QStringList() << false;
        QTest::newRow("--quiet") << QStringList{"--quiet", "a.log"} << 0 << QStringList() << false;
        QTest::newRow("one fails") << QStringList{"a.log", "-q", "missing.log", "b.log"} << 1
                                   << QStringList{"missing.log: " + statusMessage(LoadStatus::failed)
                                                  + " (No such file or directory)"} << false;
        QTest::newRow("summary") << QStringList{"-q", "--json", "--summary", "c.json"} << 0 << QStringList() << true;
        QTest::newRow("summary fails") << QStringList{"-q", "--json", "--summary", "a.log"} << 1
                                       << QStringList{"a.log: " + statusMessage(LoadStatus::failed)} << false;
    }
    void quiet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, report);
        QFETCH(bool, summary);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("a.log"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("b.log"))));
        QVERIFY(QFile::copy(fixture(QStringLiteral("records.json")), dir.filePath(QStringLiteral("c.json"))));
        const Run run = convert(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(lines(run.err), report);
        QCOMPARE(run.out, summary ? windowSummary(dir.filePath(QStringLiteral("c.json")), "C") : QByteArray());
        if (!summary && arguments.contains(QStringLiteral("b.log")))
            QCOMPARE(fileBytes(dir.filePath(QStringLiteral("b.gpx"))), fileBytes(fixture(QStringLiteral("auto_rx.gpx"))));
    }

    // Files converted in parallel: the same report, in the order of the
    // files, and the same files as one at a time.  The first file is the
    // largest, so that later ones finish before it.
    void jobsMatchOneJob_data()
    {
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("-j 2") << QStringList{"-j", "2"} << QStringList();
        QTest::newRow("--jobs=3") << QStringList{"--jobs=3"} << QStringList();
        QTest::newRow("-j 16, more than files") << QStringList{"-j16"} << QStringList();
        QTest::newRow("default") << QStringList() << QStringList();
        QTest::newRow("JSON") << QStringList{"-j", "2"} << QStringList{"--json"};
        QTest::newRow("summary") << QStringList{"-j", "2"} << QStringList{"--json", "--summary"};
        QTest::newRow("quiet") << QStringList{"-j", "2"} << QStringList{"-q"};
    }
    void jobsMatchOneJob()
    {
        QFETCH(QStringList, jobs);
        QFETCH(QStringList, extra);
        QStringList names;
        const auto make = [&](const QString& dir) {
            names.clear();
            const auto add = [&](const QString& name, const QByteArray& bytes) {
                writeFile(QDir(dir).filePath(name), bytes);
                names << name;
            };
            add(QStringLiteral("large.log"), generatedLog(60000));
            add(QStringLiteral("records.json"), fileBytes(fixture(QStringLiteral("records.json"))));
            for (int i = 0; i < 12; ++i)
                add(QStringLiteral("small%1.log").arg(i), generatedLog(10 * i));
            add(QStringLiteral("latin1.log"), "h\n\xe9t\n");
            add(QStringLiteral("small3.txt"), generatedLog(3));  // the output of small3.log
            add(QStringLiteral("rdz.log"), fileBytes(fixture(QStringLiteral("rdz.log"))));
            names << QStringLiteral("missing.log");
        };
        QTemporaryDir one;
        QTemporaryDir many;
        make(one.path());
        make(many.path());
        const Run serial = convert(QStringList{"-j", "1"} + extra + names, one.path());
        const Run parallel = convert(jobs + extra + names, many.path());
        QCOMPARE(parallel.exitCode, 1);
        QCOMPARE(parallel.exitCode, serial.exitCode);
        QCOMPARE(parallel.err, serial.err);
        QCOMPARE(parallel.out, serial.out);
        if (extra.isEmpty())  // a line for each file, and the count
            QCOMPARE(lines(serial.err).size(), names.size() + 1);
        QCOMPARE(entries(many.path()), entries(one.path()));
        for (const QString& name : entries(one.path()))
            QVERIFY2(fileBytes(one.filePath(name)) == fileBytes(many.filePath(name)), qPrintable(name));
    }

    // Two FILEs of one run that lead to one output: the later fails, naming
    // the earlier, before anything is written.
    void outputClashes_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("written");  // the golden track
        const QString failed = statusMessage(ExportStatus::failed);
        QTest::newRow("f.log f.txt") << QStringList{"f.log", "f.txt"}
                                     << QStringList{"f.log -> f.gpx (auto_rx log, 4 points)", "f.txt: " + failed + " (f.gpx is also the output of f.log)",
                                                    "2 files: 1 converted, 1 failed"}
                                     << QStringList{"f.gpx"};
        QTest::newRow("one file twice") << QStringList{"f.log", "g.log", "f.log"}
                                        << QStringList{"f.log -> f.gpx (auto_rx log, 4 points)", "g.log -> g.gpx (auto_rx log, 4 points)",
                                                       "f.log: " + failed + " (f.gpx is also the output of f.log)",
                                                       "3 files: 2 converted, 1 failed"}
                                        << QStringList{"f.gpx", "g.gpx"};
        QTest::newRow("./f.log f.log") << QStringList{"./f.log", "f.log"}
                                       << QStringList{"./f.log -> ./f.gpx (auto_rx log, 4 points)",
                                                      "f.log: " + failed + " (f.gpx is also the output of ./f.log)",
                                                      "2 files: 1 converted, 1 failed"}
                                       << QStringList{"f.gpx"};
        QTest::newRow("through a linked folder") << QStringList{"f.log", "link/f.txt"}
                                                 << QStringList{"f.log -> f.gpx (auto_rx log, 4 points)",
                                                                "link/f.txt: " + failed + " (link/f.gpx is also the output of f.log)",
                                                                "2 files: 1 converted, 1 failed"}
                                                 << QStringList{"f.gpx"};
        QTest::newRow("a hard link to the output") << QStringList{"f.log", "h.log"}
                                                   << QStringList{"f.log -> f.gpx (auto_rx log, 4 points)",
                                                                  "h.log: " + failed + " (h.gpx is also the output of f.log)",
                                                                  "2 files: 1 converted, 1 failed"}
                                                   << QStringList{"f.gpx"};
        QTest::newRow("the output is an input") << QStringList{"g.log", "g.gpx"}
                                                << QStringList{"g.log: " + failed + " (g.gpx is also an input)",
                                                               "g.gpx: " + failed + " (g.gpx is the file read: its output would "
                                                                                    "replace it; -o names another file)",
                                                               "2 files: 0 converted, 2 failed"}
                                                << QStringList();
        QTest::newRow("the later file fails") << QStringList{"f.txt", "f.log"}
                                              << QStringList{"f.txt -> f.gpx (auto_rx log, 4 points)",
                                                             "f.log: " + failed + " (f.gpx is also the output of f.txt)",
                                                             "2 files: 1 converted, 1 failed"}
                                              << QStringList{"f.gpx"};
    }
    void outputClashes()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, report);
        QFETCH(QStringList, written);
        QTemporaryDir dir;
        for (const char* name : {"f.log", "f.txt", "g.log", "g.gpx", "h.log"})
            QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QString::fromLatin1(name))));
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("link"))));
        const QByteArray input = fileBytes(fixture(QStringLiteral("auto_rx.log")));

        for (const QString& jobs : {QStringLiteral("1"), QStringLiteral("2")}) {
            // f.gpx exists, and h.gpx is another name of it.
            QFile::remove(dir.filePath(QStringLiteral("f.gpx")));
            QFile::remove(dir.filePath(QStringLiteral("h.gpx")));
            writeFile(dir.filePath(QStringLiteral("f.gpx")), "earlier\n");
            QCOMPARE(::link(QFile::encodeName(dir.filePath(QStringLiteral("f.gpx"))).constData(),
                            QFile::encodeName(dir.filePath(QStringLiteral("h.gpx"))).constData()), 0);
            const Run run = convert(QStringList{"-j", jobs} + files, dir.path());
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(lines(run.err), report);
            for (const QString& file : written)
                QCOMPARE(fileBytes(dir.filePath(file)), fileBytes(fixture(QStringLiteral("auto_rx.gpx"))));
            if (files.contains(QStringLiteral("g.gpx")))
                QCOMPARE(fileBytes(dir.filePath(QStringLiteral("g.gpx"))), input);  // an input stays as it was
        }
    }

    // An output name that is a symbolic link, dangling or to a link, is known
    // by the file it leads to: the later input writing through it fails, and
    // the earlier input's file is not overwritten.
    void outputClashThroughLinks_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("links");  // name, target, name, target...
        QTest::addColumn<QString>("output");     // what f.log writes
        QTest::newRow("dangling link, kml") << QStringList{"--format", "kml"} << QStringList{"y.kml", "f.kml"} << "f.kml";
        QTest::newRow("dangling link, gpx") << QStringList() << QStringList{"y.gpx", "f.gpx"} << "f.gpx";
        QTest::newRow("link to a dangling link") << QStringList() << QStringList{"y.gpx", "z.gpx", "z.gpx", "f.gpx"} << "f.gpx";
        QTest::newRow("link into a folder") << QStringList{"--format", "html"} << QStringList{"y.html", "sub/../f.html"} << "f.html";
    }
    void outputClashThroughLinks()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, links);
        QFETCH(QString, output);
        for (const QString& jobs : {QStringLiteral("1"), QStringLiteral("2")}) {
            QTemporaryDir dir;
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
            QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(QStringLiteral("f.log"))));
            QVERIFY(QFile::copy(flightFixture(QStringLiteral("burst.log")), dir.filePath(QStringLiteral("y.log"))));
            for (int i = 0; i + 1 < links.size(); i += 2)
                QCOMPARE(::symlink(QFile::encodeName(links.at(i + 1)).constData(),
                                   QFile::encodeName(dir.filePath(links.at(i))).constData()), 0);
            const QString yOutput = links.first();
            const Run run = convert(QStringList{"-j", jobs} + options + QStringList{"f.log", "y.log"}, dir.path());
            QCOMPARE(run.exitCode, 1);
            const QStringList err = lines(run.err);
            QCOMPARE(err.size(), 3);
            QVERIFY2(err.at(0).startsWith("f.log -> " + output + " ("), qPrintable(err.at(0)));
            QCOMPARE(err.at(1), "y.log: " + statusMessage(ExportStatus::failed) + " (" + yOutput + " is also the output of f.log)");
            // f.log's track, not y.log's: the auto_rx fixture's serial, not burst.log's.
            const QByteArray written = fileBytes(dir.filePath(output));
            QVERIFY(!written.isEmpty());
            const QByteArray ownOutput = convert(options + QStringList{"-o", "-", "f.log"}, dir.path()).out;
            QCOMPARE(written, ownOutput);
            QVERIFY(QFileInfo(dir.filePath(yOutput)).isSymLink());
        }
    }

    // Each input is opened once, whatever is done with it: recognising its
    // type and converting it read the one descriptor.
    void opensEachInputOnce_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::newRow("gpx, auto_rx") << QStringList{"-o", "-"} << "burst.log";
        QTest::newRow("gpx, JSON") << QStringList{"-o", "-"} << "stations.json";
        QTest::newRow("gpx, --json") << QStringList{"--json", "-o", "-"} << "stations.json";
        QTest::newRow("gpx11") << QStringList{"--format", "gpx11", "-o", "-"} << "burst.log";
        QTest::newRow("kml") << QStringList{"--format", "kml", "-o", "-"} << "stations.json.gz";
        QTest::newRow("html") << QStringList{"--format", "html", "-o", "-"} << "sdcard.log";
        QTest::newRow("report") << QStringList{"--report"} << "burst.log";
        QTest::newRow("report-json") << QStringList{"--report-json"} << "stations.ndjson";
        QTest::newRow("summary") << QStringList{"--json", "--summary"} << "stations.json";
    }
    void opensEachInputOnce()
    {
        if (!haveStrace())
            QSKIP("strace cannot trace the converter here");
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(flightFixture(input), dir.filePath(input)));
        const QString trace = dir.filePath(QStringLiteral("trace"));
        const Run run = execute(QStringList{"strace", "-f", "-o", trace, "-e", "trace=open,openat,openat2,creat", program}
                                    + options + QStringList{input},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        int opens = 0;
        for (const QByteArray& line : fileBytes(trace).split('\n'))
            if (line.contains("\"" + QFile::encodeName(input) + "\"") && !line.contains("= -1"))
                ++opens;
        QCOMPARE(opens, 1);
    }

    // The converter reads a log in pieces and writes its document as it
    // goes; the window loads it whole and converts it.  The same bytes, or
    // the same failure, both ways.
    void streamedMatchesWindow_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("content");
        const QByteArray autoRx = fileBytes(fixture(QStringLiteral("auto_rx.log")));
        const QByteArray rdz = fileBytes(fixture(QStringLiteral("rdz.log")));
        const QByteArray records = fileBytes(fixture(QStringLiteral("records.json")));
        const QByteArray large = generatedLog(200000);
        QByteArray crlf = large;
        crlf.replace("\n", "\r\n");
        QByteArray cr = large;
        cr.replace('\n', '\r');
        QByteArray ended = large;
        ended.insert(ended.indexOf('\n', 5000) + 1, "a,b,c\n");
        QByteArray longLine = autoRx;
        longLine.insert(longLine.indexOf("RS41-SG"), QByteArray(100000, 'x'));
        QByteArray rdzFive = rdz + rdz.mid(rdz.indexOf('\n') + 1);
        rdzFive.insert(rdzFive.lastIndexOf('\n', rdzFive.size() - 2) + 1, "1,2,3,4,5\n");
        QTest::newRow("auto_rx.log") << QStringList() << autoRx;
        QTest::newRow("rdz.log") << QStringList{"--rdz"} << rdz;
        QTest::newRow("records.json") << QStringList{"--json"} << records;
        QTest::newRow("generated, 200000 lines") << QStringList() << large;
        QTest::newRow("CR LF") << QStringList() << crlf;
        QTest::newRow("CR") << QStringList() << cr;
        QTest::newRow("short line ends the segment") << QStringList() << ended;
        QTest::newRow("a line of 100000 bytes") << QStringList() << longLine;
        QTest::newRow("no line break at the end") << QStringList() << autoRx.chopped(1);
        QTest::newRow("rdz, five fields late") << QStringList{"--rdz"} << rdzFive;
        QTest::newRow("byte above 0x7F at the end") << QStringList() << large + "\xe9";
        QTest::newRow("byte above 0x7F after a short line") << QStringList() << ended + "\x80\n";
        QTest::newRow("empty") << QStringList() << QByteArray();
        QTest::newRow("one line") << QStringList() << autoRx.left(autoRx.indexOf('\n') + 1);
        QTest::newRow("two lines") << QStringList() << autoRx.left(autoRx.indexOf('\n', autoRx.indexOf('\n') + 1) + 1);
        QTest::newRow("blank line 2") << QStringList() << QByteArray("h,e,a,d\nx,y,z,1,2,3\n\nx\n");
        QTest::newRow("a forbidden character") << QStringList() << QByteArray(autoRx).replace("52.12358", "52.1\x01");
        QTest::newRow("JSON, datetime missing late") << QStringList{"--json"}
                                                     << QByteArray(records).replace(records.lastIndexOf("\"datetime\""), 10, "\"dt\"");
        QTest::newRow("JSON, a string") << QStringList{"--json"} << QByteArray("\"abc\"");
        QTest::newRow("JSON, an object") << QStringList{"--json"} << QByteArray("{\"a\": 1}");
    }
    void streamedMatchesWindow()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString input = writeFile(dir.filePath(QStringLiteral("in.log")), content);
        const LoadRequest request{options.contains(QStringLiteral("--json")), options.contains(QStringLiteral("--rdz"))};
        const WindowResult window = windowResult(input, request);

        const Run toFile = convert(options + QStringList{"-o", "out.gpx", "in.log"}, dir.path());
        const Run toStdout = convert(options + QStringList{"-o", "-", "in.log"}, dir.path());
        const Run fromStdin = convert(options + QStringList{"-"}, dir.path(), QStringLiteral("C"), -1, content);
        if (window.failure.isEmpty() && !window.document.contains("</trkpt>")) {
            // A track without points is not written.
            QCOMPARE(toFile.exitCode, 1);
            QCOMPARE(toStdout.out, QByteArray());
            QCOMPARE(fromStdin.out, QByteArray());
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.gpx"))));
        } else if (window.failure.isEmpty()) {
            QCOMPARE(toFile.exitCode, 0);
            QVERIFY(fileBytes(dir.filePath(QStringLiteral("out.gpx"))) == window.document);
            QVERIFY(toStdout.out == window.document);
            QVERIFY(fromStdin.out == window.document);
        } else {
            QCOMPARE(toFile.exitCode, 1);
            QCOMPARE(lines(toFile.err).constFirst(), QStringLiteral("in.log: ") + window.failure);
            QCOMPARE(lines(fromStdin.err).constFirst(), QStringLiteral("standard input: ") + window.failure);
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.gpx"))));
        }
        QCOMPARE(toStdout.exitCode, toFile.exitCode);
        QCOMPARE(fromStdin.exitCode, toFile.exitCode);
        QCOMPARE(entries(dir.path()), (toFile.exitCode == 0 ? QStringList{"in.log", "out.gpx"} : QStringList{"in.log"}));
    }

    // Memory running out is said as such, not as a wrong file type.
    void outOfMemory_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("summary");
        const QByteArray hugeLine = "timestamp,serial\n" + QByteArray(64 << 20, 'x');
        QByteArray json = "[";
        const QByteArray record = R"({"datetime": "2021-05-06T11:12:14Z", "lat": 52.12351, "lon": 8.12362, "alt": 1239.7, "subtype": "RS41", "serial": "S1"})";
        for (int i = 0; i < 400000; ++i)
            json += (i ? ",\n" : "") + record;
        json += "]";
        QTest::newRow("a log of a huge line") << QStringList{"big.log"} << hugeLine << "";
        QTest::newRow("JSON") << QStringList{"--json", "big.log"} << json << "";
        QTest::newRow("JSON summary") << QStringList{"--json", "--summary", "big.log"} << json << "summarised";
    }
    void outOfMemory()
    {
        if (builtWithAddressSanitizer())
            QSKIP("AddressSanitizer: no address-space limit can be set");
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, content);
        QFETCH(QString, summary);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("big.log")), content);
        // The idle converter's address space, and some room beside it, but
        // far less than the file takes.
        const Run run = convert(QStringList{"-j", "1"} + arguments, dir.path(), QStringLiteral("C"), -1, QByteArray(),
                                rlim_t(idleAddressSpace() + (24 << 20)));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{"big.log: out of memory",
                                              "1 file: 0 " + (summary.isEmpty() ? QStringLiteral("converted") : summary)
                                                  + ", 1 failed"}));
        QCOMPARE(entries(dir.path()), QStringList{"big.log"});
    }

    // Memory running out in a flight command (reading a telemetry download,
    // or uncompressing one) is said as the GPX 1.0 path says it: exit 1,
    // nothing written, an earlier output kept, and the next file of the batch
    // converted.
    void flightOutOfMemory_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("output");  // what the input would be written to; empty: a report
        QTest::addColumn<QString>("burst");   // burst.log's output file, or the golden file of its report
        QTest::addColumn<QString>("jobs");
        // 64 MB when uncompressed, far less in the file; 12 MB that the file
        // holds, but not the records read from it.
        const QByteArray compressed = gzipped(recordArray(500000));
        const QByteArray plain = recordArray(100000);
        struct Format {
            QStringList options;
            const char* extension;  // of the output; empty: a report
            const char* burst;
        };
        for (const Format& format : {Format{{"--format", "gpx11"}, ".gpx", "burst.gpx"},
                                     Format{{"--format", "kml"}, ".kml", "burst.kml"},
                                     Format{{"--format", "html"}, ".html", "burst.html"},
                                     Format{{"--report"}, "", "burst.report.txt"},
                                     Format{{"--report-json"}, "", "burst.report.json"}}) {
            for (const auto& input : {std::pair<QString, QByteArray>{"big.json.gz", compressed}, {"big.json", plain}}) {
                const QString output = *format.extension
                    ? input.first.left(input.first.lastIndexOf(QLatin1Char('.'))) + QLatin1String(format.extension)
                    : QString();
                // Two jobs: the out-of-memory happens on a worker thread.
                for (const char* jobs : {"1", "2"})
                    QTest::newRow(qPrintable(format.options.constLast() + QLatin1String(", ") + input.first
                                             + QLatin1String(", -j ") + QLatin1String(jobs)))
                        << format.options << input.first << input.second << output << QString::fromLatin1(format.burst)
                        << QString::fromLatin1(jobs);
            }
        }
    }
    void flightOutOfMemory()
    {
        if (builtWithAddressSanitizer())
            QSKIP("AddressSanitizer: no address-space limit can be set");
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QByteArray, content);
        QFETCH(QString, output);
        QFETCH(QString, burst);
        QFETCH(QString, jobs);
        QTemporaryDir dir;
        writeFile(dir.filePath(input), content);
        QVERIFY(QFile::copy(flightFixture(QStringLiteral("burst.log")), dir.filePath(QStringLiteral("burst.log"))));
        if (!output.isEmpty())
            writeFile(dir.filePath(output), "earlier\n");
        const QStringList before = entries(dir.path());
        const Run run = convert(QStringList{"-j", jobs} + options + QStringList{input, "burst.log"}, dir.path(), QStringLiteral("C"),
                                -1, QByteArray(), rlim_t(idleAddressSpace(jobs, 2) + (24 << 20)));
        QCOMPARE(run.exitCode, 1);
        const QStringList err = lines(run.err);
        QCOMPARE(err.value(0), input + QStringLiteral(": ") + statusMessage(ConverterStatus::outOfMemory));
        // With two jobs both files are read at once, and the small one may
        // find the memory gone too: then it says so, and nothing is lost.
        const bool burstFailed = jobs != QLatin1String("1")
            && err.value(1) == QStringLiteral("burst.log: ") + statusMessage(ConverterStatus::outOfMemory);
        if (output.isEmpty()) {
            QCOMPARE(err.value(burstFailed ? 2 : 1),
                     burstFailed ? QStringLiteral("2 files: 0 reported, 2 failed") : QStringLiteral("2 files: 1 reported, 1 failed"));
            const QByteArray heading = options.contains(QStringLiteral("--report")) ? "==> burst.log <==\n" : "";
            QCOMPARE(run.out, burstFailed ? QByteArray() : heading + fileBytes(flightFixture(burst)));
            QCOMPARE(entries(dir.path()), before);
        } else {
            QCOMPARE(err.value(2),
                     burstFailed ? QStringLiteral("2 files: 0 converted, 2 failed") : QStringLiteral("2 files: 1 converted, 1 failed"));
            QCOMPARE(fileBytes(dir.filePath(output)), QByteArray("earlier\n"));
            QStringList expected = before;  // burst.log's output beside the others, no temporary left
            if (!burstFailed)
                expected << burst;
            expected.sort();
            QCOMPARE(entries(dir.path()), expected);
            QVERIFY(burstFailed || QFileInfo(dir.filePath(burst)).size() > 0);
        }
    }

    // A compressed download that expands beyond what the converter reads
    // (a "gzip bomb") fails as a file too large, and the batch goes on.
    void gzipBomb_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("tally");
        QTest::newRow("kml") << QStringList{"--format", "kml"} << "2 files: 1 converted, 1 failed";
        QTest::newRow("report-json") << QStringList{"--report-json"} << "2 files: 1 reported, 1 failed";
    }
    void gzipBomb()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, tally);
        // Seventeen gzip members of 64 MiB of blanks each: 1088 MiB, past the
        // 1 GiB cap, from a file of about 1 MB.
        const QByteArray member = gzipped(QByteArray(64 << 20, ' '));
        QByteArray bomb;
        for (int i = 0; i < 17; ++i)
            bomb += member;
        QVERIFY(bomb.size() < (4 << 20));
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("bomb.json.gz")), bomb);
        QVERIFY(QFile::copy(flightFixture(QStringLiteral("burst.log")), dir.filePath(QStringLiteral("burst.log"))));
        const Run run = convert(QStringList{"-j", "1"} + options + QStringList{"bomb.json.gz", "burst.log"}, dir.path());
        QCOMPARE(run.exitCode, 1);
        const QStringList err = lines(run.err);
        QCOMPARE(err.value(0), QStringLiteral("bomb.json.gz: ") + statusMessage(LoadStatus::failed)
                                   + QStringLiteral(" (File too large)"));
        QCOMPARE(err.constLast(), tally);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("bomb.json.kml"))));
    }

    // 300 small logs in one run: each converted, reported in order and
    // written whole (scripts/bench times such a run).
    void manyLogs()
    {
        constexpr int count = 300;
        QTemporaryDir dir;
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names << QStringLiteral("flight%1.log").arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(names.constLast())));
        }
        const Run run = convert(names, dir.path());
        QCOMPARE(run.exitCode, 0);
        QStringList report;
        for (const QString& name : names)
            report << name + QStringLiteral(" -> ") + QString(name).replace(QLatin1String(".log"), QLatin1String(".gpx"))
                    + QStringLiteral(" (auto_rx log, 4 points)");
        report << QStringLiteral("300 files: 300 converted, 0 failed");
        QCOMPARE(lines(run.err), report);
        const QByteArray golden = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));
        for (const QString& name : names)
            QCOMPARE(fileBytes(dir.filePath(QString(name).replace(QLatin1String(".log"), QLatin1String(".gpx")))), golden);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
