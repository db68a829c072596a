// tarnwick-convert, run as a process on fixture files: batches with a failing
// file among good ones, the output option, the flight summary in two locales,
// usage errors, and a batch of 300 logs.  The files it writes must be the
// window's export of the same input, byte for byte.

#include "support/test_files.h"
#include "analysis/flight_summary.h"
#include "gpx/convert.h"
#include "state/load.h"
#include "state/status_messages.h"
#include "support/convert_process.h"
#include "support/locale_guard.h"
#include "support/special_files.h"

#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

bool haveStrace()
{
    return !QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty();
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

// The lines of standard error.
QStringList lines(const QByteArray& text)
{
    QStringList result = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (result.constLast().isEmpty())
        result.removeLast();
    return result;
}

// The file the window exports for `path`: Load, Convert and Export on a
// fresh program state, the document written to a buffer instead.
QByteArray windowExport(const QString& path, LoadRequest request)
{
    ProgramState state;
    state.logFileName = path;
    if (!loadInput(state, request).succeeded() || convertLoaded(state) != ConvertStatus::converted)
        qFatal("%s does not convert", qPrintable(path));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (statusMessage(writeDocument(buffer, state)) != statusMessage(ExportStatus::written))
        qFatal("%s is not written", qPrintable(path));
    return buffer.data();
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
        QTest::newRow("the input itself") << "auto_rx.log" << QByteArray() << statusMessage(ExportStatus::failed);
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
                QSKIP("strace is not installed");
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
            QSKIP("strace is not installed");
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
    // with their reason, in English in every locale; a named pipe does not
    // make the run wait for a writer.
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

        for (const char* locale : {"C", "de_DE.UTF-8"}) {
            for (const char* type : {"", "--json"}) {
                const Run run = convert(options(type) << QStringLiteral("input.log"), dir.path(),
                                        QString::fromLatin1(locale), 30000);
                QCOMPARE(run.err, ("input.log: " + statusMessage(LoadStatus::failed) + " (" + reason + ")\n"
                                   + "1 file: 0 converted, 1 failed\n").toUtf8());
                QCOMPARE(run.exitCode, 1);
                QCOMPARE(entries(dir.path()), before);
            }
        }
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

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no FILE") << QStringList();
        QTest::newRow("options but no FILE") << QStringList{"--json", "--summary"};
        QTest::newRow("unknown option") << QStringList{"--gpx", "auto_rx.log"};
        QTest::newRow("unknown short option") << QStringList{"-x", "auto_rx.log"};
        QTest::newRow("-o with two FILEs") << QStringList{"-o", "out.gpx", "auto_rx.log", "rdz.log"};
        QTest::newRow("-o - with two FILEs") << QStringList{"-o", "-", "auto_rx.log", "rdz.log"};
        QTest::newRow("-o without value") << QStringList{"auto_rx.log", "-o"};
        QTest::newRow("-o empty") << QStringList{"-o", "", "auto_rx.log"};
        QTest::newRow("-o twice") << QStringList{"-o", "a.gpx", "-o", "b.gpx", "auto_rx.log"};
        QTest::newRow("--summary without --json") << QStringList{"--summary", "records.json"};
        QTest::newRow("--summary with -o") << QStringList{"--json", "--summary", "-o", "-", "records.json"};
        QTest::newRow("--rdz with --json") << QStringList{"--rdz", "--json", "records.json"};
        QTest::newRow("unknown format") << QStringList{"--format", "gpx10", "auto_rx.log"};
        QTest::newRow("--report with --format") << QStringList{"--report", "--format", "kml", "auto_rx.log"};
        QTest::newRow("--report with -o") << QStringList{"--report", "-o", "-", "auto_rx.log"};
        QTest::newRow("--report with --report-json") << QStringList{"--report", "--report-json", "auto_rx.log"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        for (const char* name : {"auto_rx.log", "rdz.log", "records.json"})
            QVERIFY(QFile::copy(fixture(QString::fromLatin1(name)), dir.filePath(QString::fromLatin1(name))));
        const QStringList before = entries(dir.path());
        const Run run = convert(arguments, dir.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("tarnwick-convert: "), run.err.constData());
        QVERIFY(run.err.endsWith("Try 'tarnwick-convert --help' for more information.\n"));
        QCOMPARE(entries(dir.path()), before);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("--help") << "--help" << QByteArray("Usage: ");
        QTest::newRow("-h") << "-h" << QByteArray("Usage: ");
        QTest::newRow("--version") << "--version" << QByteArray("tarnwick-convert ");
    }
    void helpAndVersion()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, start);
        const Run run = convert({option, QStringLiteral("--json"), QStringLiteral("--rdz")}, QDir::tempPath());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(start), run.out.constData());
        QCOMPARE(run.err, QByteArray());
    }

    // GPX 1.1 and KML beside the input, through -o and to standard output:
    // the golden files of the flight model, whatever the locale.
    void formats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");  // "-": standard output
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("progress");
        QTest::newRow("gpx11 beside") << QStringList{"--format", "gpx11"} << "burst.log" << "burst.gpx" << "burst.gpx"
                                      << "burst.log -> burst.gpx (auto_rx log, 16 points)";
        QTest::newRow("kml beside, .json.gz") << QStringList{"--format", "kml"} << "stations.json.gz" << "stations.json.kml"
                                              << "stations.kml" << "stations.json.gz -> stations.json.kml (JSON telemetry, 10 points)";
        QTest::newRow("kml -o") << QStringList{"--format", "kml", "-o", "out.kml"} << "sdcard.log" << "out.kml"
                                << "sdcard.kml" << "sdcard.log -> out.kml (rdzTTGOsonde SD-card log, 7 points)";
        QTest::newRow("gpx11 -o -, forced") << QStringList{"--json", "--format", "gpx11", "-o", "-"} << "stations.ndjson"
                                            << "-" << "stations.gpx" << "stations.ndjson -> standard output (10 points)";
        QTest::newRow("kml -o -, old log") << QStringList{"--format", "kml", "-o", "-"} << "old.log" << "-" << "old.kml"
                                           << "old.log -> standard output (auto_rx log, 6 points)";
    }
    void formats()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, golden);
        QFETCH(QString, progress);
        for (const char* locale : testLocales) {
            QTemporaryDir dir;
            QVERIFY(QFile::copy(flightFixture(input), dir.filePath(input)));
            const Run run = convert(QStringList(options) << input, dir.path(), QString::fromLatin1(locale));
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(lines(run.err), (QStringList{progress, "1 file: 1 converted, 0 failed"}));
            const QByteArray expected = fileBytes(flightFixture(golden));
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
        QCOMPARE(run.out, fileBytes(flightFixture("burst.report.json")) + fileBytes(flightFixture("sdcard.report.json"))
                              + fileBytes(flightFixture("stations.report.json")));
    }

    void manyLogs()
    {
        constexpr int count = 300;
        QTemporaryDir dir;
        QStringList names;
        for (int i = 0; i < count; ++i) {
            names << QStringLiteral("flight%1.log").arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(names.constLast())));
        }
        QElapsedTimer timer;
        timer.start();
        const Run run = convert(names, dir.path());
        qInfo("%d auto_rx logs converted in %lld ms", count, timer.elapsed());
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
