// Writing the GPX document to a file: the output path, the bytes written, and
// every refusal and failure, which must leave existing files as they were.

#include "support/test_files.h"
#include "gpx/convert.h"
#include "text/json_reader.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tarnwick;

namespace {

const QString written = QStringLiteral("GPX file written!");
const QString writeFailed = QStringLiteral("File open/write failed!");
const QString nothingToExport = QStringLiteral("Please convert a log file. Nothing to export!");




// A state holding a converted auto_rx log of two points.
ProgramState convertedState()
{
    ProgramState state;
    state.logType = LogTypeAutoRx;
    state.rxLog = QStringList{
        "timestamp,serial,frame,lat,lon,alt\n",
        "2021-05-06T11:12:13.000Z,S1234567,1001,52.12345,8.12345,1234.5\n",
        "2021-05-06T11:12:14.000Z,S1234567,1002,52.12351,8.12362,1239.7\n",
        "2021-05-06T11:12:15.000Z,S1234567,1003,52.12358,8.12380\n",
    };
    if (!convertLoaded(state))
        qFatal("test log does not convert");
    return state;
}

// A state holding converted JSON records made from `text`.
ProgramState convertedJson(const char* text)
{
    ProgramState state;
    state.logType = LogTypeJson;
    state.data = *readJson(QByteArray(text));
    if (!convertLoaded(state))
        qFatal("test records do not convert");
    return state;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT

private slots:
    void outputPath_data()
    {
        QTest::addColumn<QString>("logFileName");
        QTest::addColumn<QString>("path");
        QTest::newRow("one extension") << "flight.log" << "flight.gpx";
        QTest::newRow("several dots") << "a.b.log" << "a.b.gpx";
        QTest::newRow("dot in directory") << "dir.v2/flight" << "dir.v2/flight.gpx";
        QTest::newRow("dot in directory and name") << "/home/u/dir.v2/flight.json" << "/home/u/dir.v2/flight.gpx";
        QTest::newRow("no dot") << "flight" << "flight.gpx";
        QTest::newRow("trailing blanks in extension") << "flight.log  " << "flight.gpx";
        QTest::newRow("trailing blanks without dot") << "flight  " << "flight  .gpx";
        QTest::newRow("leading blanks kept") << "  flight.log" << "  flight.gpx";
        QTest::newRow("relative") << "../logs/flight.log" << "../logs/flight.gpx";
        QTest::newRow("already gpx") << "track.gpx" << "track.gpx";
        QTest::newRow("ends in dot") << "flight." << "flight.gpx";
        QTest::newRow("hidden file") << "dir/.flight" << "dir/.gpx";
    }
    void outputPath()
    {
        QFETCH(QString, logFileName);
        QFETCH(QString, path);
        QCOMPARE(gpxOutputPath(logFileName), path);
    }

    void writesDocument()
    {
        QTemporaryDir dir;
        ProgramState state = convertedState();
        state.logFileName = dir.filePath(QStringLiteral("flight.log"));
        const QStringList before = state.xml;
        QCOMPARE(exportDocument(state), written);
        QCOMPARE(state.xml, before);
        const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("flight.gpx")));
        QCOMPARE(bytes, (state.xml.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
        QVERIFY(bytes.endsWith("</trkseg>\n</trk>\n</gpx>\n"));
        // The last log line has five fields: its line break stands in the point line.
        QVERIFY(bytes.contains("<trkpt lat=\"52.12358\" lon=\"8.12380\n\">\n<time>"));
        QCOMPARE(entries(dir.path()), QStringList{"flight.gpx"});
        const QFile::Permissions perms = QFileInfo(dir.filePath(QStringLiteral("flight.gpx"))).permissions();
        QVERIFY(perms & QFile::ReadOther);  // an ordinary file, not a private temporary one
    }

    void writesUtf8WithoutBom()
    {
        QTemporaryDir dir;
        ProgramState state = convertedJson(
            R"([{"datetime": "T\u00fcbingen \ud83c\udf88", "lat": 52.0, "lon": 8.5, "subtype": "RS41", "serial": "\u00c5"}])");
        state.logFileName = dir.filePath(QStringLiteral("records.json"));
        QCOMPARE(exportDocument(state), written);
        const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("records.gpx")));
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(bytes.contains("<name>Track: RS41 #\xc3\x85</name>\n"));
        QVERIFY(bytes.contains("<time>T\xc3\xbc" "bingen \xf0\x9f\x8e\x88</time>\n"));
    }

    void replacesExistingFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("flight.gpx"));
        writeFile(target, QByteArray(100000, 'x'));
        ProgramState state = convertedState();
        state.logFileName = dir.filePath(QStringLiteral("flight.log"));
        QCOMPARE(exportDocument(state), written);
        QCOMPARE(fileBytes(target), (state.xml.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QCOMPARE(entries(dir.path()), QStringList{"flight.gpx"});
    }

    void relativeName()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("logs")));
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        ProgramState state = convertedState();
        state.logFileName = QStringLiteral("logs/flight.log ");
        const QString message = exportDocument(state);
        QDir::setCurrent(saved);
        QCOMPARE(message, written);
        QCOMPARE(entries(dir.filePath(QStringLiteral("logs"))), QStringList{"flight.gpx"});
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("logFileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty document") << false << false << "flight.log" << nothingToExport;
        QTest::newRow("empty document, empty name") << false << false << "" << nothingToExport;
        QTest::newRow("incomplete document") << true << false << "flight.log" << nothingToExport;
        QTest::newRow("empty name") << true << true << "" << QString();
    }
    void refusals()
    {
        QFETCH(bool, convert);
        QFETCH(bool, complete);
        QFETCH(QString, logFileName);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        ProgramState state;
        if (convert) {
            state.logType = LogTypeAutoRx;
            state.rxLog = QStringList{"h\n", "d\n", complete ? "t,S1,1,52.1,8.1,100\n" : "t\x01,S1,1,52.1,8.1,100\n"};
            QCOMPARE(convertLoaded(state), complete);
        }
        state.logFileName = logFileName;
        const QString result = exportDocument(state);
        QDir::setCurrent(saved);
        QCOMPARE(result, message);
        QCOMPARE(entries(dir.path()), QStringList());
    }

    void incompleteDocumentKeepsFile()
    {
        // Records whose second lacks its datetime leave a document of the
        // header, the first point and a point line.
        QTemporaryDir dir;
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = *readJson(R"([{"datetime": "T1", "lat": 1, "lon": 2, "subtype": "RS41", "serial": "S1"},
                                   {"lat": 3, "lon": 4}])");
        QVERIFY(!convertLoaded(state));
        QCOMPARE(state.xml.size(), 12 + 1 + 3 + 1);
        const QString target = dir.filePath(QStringLiteral("flight.gpx"));
        writeFile(target, "earlier export\n");
        state.logFileName = dir.filePath(QStringLiteral("flight.log"));
        QCOMPARE(exportDocument(state), nothingToExport);
        QCOMPARE(fileBytes(target), QByteArray("earlier export\n"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("logFileName");  // relative to the test directory
        QTest::newRow("missing directory") << "missing/flight.log";
        QTest::newRow("missing directories") << "missing/deeper/flight.log";
        QTest::newRow("parent is a regular file") << "file.txt/flight.log";
        QTest::newRow("target is a directory") << "taken.log";
        QTest::newRow("input file itself") << "track.gpx";
        QTest::newRow("input file, trailing blanks") << "track.gpx  ";
        QTest::newRow("input file, other spelling") << "sub/../track.gpx";
        QTest::newRow("input behind a symbolic link") << "linked.log";
        QTest::newRow("input behind a hard link") << "hard.log";
    }
    void failures()
    {
        QFETCH(QString, logFileName);
        QTemporaryDir dir;
        const QDir d(dir.path());
        writeFile(d.filePath(QStringLiteral("file.txt")), "a regular file\n");
        QVERIFY(d.mkpath(QStringLiteral("taken.gpx/inside")));
        writeFile(d.filePath(QStringLiteral("track.gpx")), "the loaded input\n");
        QVERIFY(d.mkdir(QStringLiteral("sub")));
        // Inputs whose output names lead back to them.
        writeFile(d.filePath(QStringLiteral("linked.log")), "input behind a symbolic link\n");
        QVERIFY(QFile::link(QStringLiteral("linked.log"), d.filePath(QStringLiteral("linked.gpx"))));
        writeFile(d.filePath(QStringLiteral("hard.log")), "input behind a hard link\n");
        QCOMPARE(::link(QFile::encodeName(d.filePath(QStringLiteral("hard.log"))).constData(),
                        QFile::encodeName(d.filePath(QStringLiteral("hard.gpx"))).constData()), 0);
        const QStringList before = entries(dir.path());

        ProgramState state = convertedState();
        state.logFileName = d.filePath(logFileName);
        QCOMPARE(exportDocument(state), writeFailed);
        QCOMPARE(entries(dir.path()), before);
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("file.txt"))), QByteArray("a regular file\n"));
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("track.gpx"))), QByteArray("the loaded input\n"));
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("linked.log"))), QByteArray("input behind a symbolic link\n"));
        QCOMPARE(QFileInfo(d.filePath(QStringLiteral("linked.gpx"))).symLinkTarget(), d.filePath(QStringLiteral("linked.log")));
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("hard.log"))), QByteArray("input behind a hard link\n"));
        QCOMPARE(fileBytes(d.filePath(QStringLiteral("hard.gpx"))), QByteArray("input behind a hard link\n"));
        QCOMPARE(entries(d.filePath(QStringLiteral("taken.gpx"))), QStringList{"inside"});
        QCOMPARE(entries(d.filePath(QStringLiteral("sub"))), QStringList());
    }

    void loneSurrogateKeepsFile_data()
    {
        QTest::addColumn<int>("points");  // before the point with the lone surrogate
        QTest::newRow("first point") << 0;
        // More than one chunk of the file has been written when the lone
        // surrogate is met.
        QTest::newRow("after a megabyte") << 40000;
    }
    void loneSurrogateKeepsFile()
    {
        QFETCH(int, points);
        QByteArray text = "[";
        for (int i = 0; i < points; ++i)
            text += R"({"datetime": "2021-05-06T11:12:13.000000Z", "lat": 52.12345, "lon": 8.12345, "subtype": "RS41", "serial": "S1"},)";
        text += R"({"datetime": "2021-05-06T11:12:13\udc00", "lat": 52.5, "lon": 8.5, "subtype": "RS41", "serial": "S1"}])";
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = *readJson(text);
        QVERIFY(convertLoaded(state));  // the document holds it; UTF-8 cannot

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("flight.gpx"));
        writeFile(target, "earlier export\n");
        state.logFileName = dir.filePath(QStringLiteral("flight.json"));
        QCOMPARE(exportDocument(state), writeFailed);
        QCOMPARE(fileBytes(target), QByteArray("earlier export\n"));
        QCOMPARE(entries(dir.path()), QStringList{"flight.gpx"});
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
