// Convert and Export through the window.
#include "state/status_messages.h"
#include "support/window_fixture.h"
#include "support/working_directory.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace tarnwick;

namespace {

// Background a successful conversion must leave on the output area. The tests first paint that
// area with `cream`, so the two colours tell a refreshed area from an untouched one.
const QString white = whiteBackground();
const QString cream = summaryBackground();

// The adjacent literals are joined at compile time, so TARNWICK_TEST_DATA has to be a string
// literal itself. The tests copy inputs out of this directory before loading them, because an
// export writes beside the loaded file.
QString fixture(const QString& name)
{
    return QStringLiteral(TARNWICK_TEST_DATA "/gpx/") + name;
}

// The lines of a file whose every line ends in a line feed.
QStringList linesOf(const QByteArray& bytes)
{
    // Splitting keeps empty parts, so "a\nb\n" gives "a", "b" and "". The last one is only the end
    // of the final line and is dropped below. Empty input gives a single empty string, which is
    // dropped too and leaves an empty list; `constLast()` therefore has an element to look at in
    // either case.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Every file below `root`, by relative path, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& root)
{
    // Comparing two of these maps shows files that were added, removed or changed in one check.
    // Directories are not entries, so a newly made empty directory goes unnoticed and needs a
    // check of its own.
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a leftover whose name starts with a dot also counts as a
    // difference.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), fileBytes(path));
    }
    return files;
}


}  // namespace

// Qt Test calls each private slot and, where a matching `_data` slot exists, repeats it for each
// row. Every test builds its own temporary directory and window, so no converted document carries
// over from one row to the next. The pattern is to load, plant known content in the output area or
// status bar, click, then compare the window, the state and the files on disk.
class TestConvert : public QObject {
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
    void emptyInputArea_data();
    void emptyInputArea();
    void failures_data();
    void failures();
    void oneLineFirstLoad();
    void shownAsPlainText_data();
    void shownAsPlainText();
    void exportTo_data();
    void exportTo();
    void typedOutputNotExported();
};

void TestConvert::golden_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("rdz");
    QTest::addColumn<QString>("golden");
    // Number of track points in the golden file; the test derives the expected line count from it.
    QTest::addColumn<int>("points");
    QTest::newRow("auto_rx") << "auto_rx.log" << false << false << "auto_rx.gpx" << 4;
    QTest::newRow("rdzTTGOsonde") << "rdz.log" << false << true << "rdz.gpx" << 3;
    QTest::newRow("JSON") << "records.json" << true << false << "records.gpx" << 5;
}

void TestConvert::golden()
{
    QFETCH(QString, input);
    QFETCH(bool, json);
    QFETCH(bool, rdz);
    QFETCH(QString, golden);
    QFETCH(int, points);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(input);
    QVERIFY(QFile::copy(fixture(input), path));
    const QByteArray goldenBytes = fileBytes(fixture(golden));
    QVERIFY(!goldenBytes.isEmpty());
    const QStringList goldenLines = linesOf(goldenBytes);
    // Sixteen lines frame the document and each point adds three: the opening trkpt, its time and
    // the closing trkpt. Four points give 28 lines, three give 25 and five give 31. This checks
    // the golden file itself before anything is compared with it.
    QCOMPARE(goldenLines.size(), 16 + 3 * points);

    WindowFixture f;
    f.load(path, json, rdz);
    // The load has to leave a message, otherwise the empty status expected after converting would
    // prove nothing.
    QVERIFY(!f.status().isEmpty());

    // Twice in a row: the second conversion replaces the first document.
    for (int round = 0; round < 2; ++round) {
        // Refilled in each round, so the second conversion also has to replace foreign content and
        // colour rather than find its own result still in place.
        fillArea(f.ui.gpxTextEdit, cream);
        f.click(f.ui.convertButton);
        QVERIFY(f.status().isEmpty());
        QCOMPARE(f.state().xml, goldenLines);
        QCOMPARE(paragraphs(f.ui.gpxTextEdit), goldenLines);
        QCOMPARE(f.ui.gpxTextEdit->styleSheet(), white);
        QVERIFY(atTop(f.ui.gpxTextEdit));
    }

    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), statusMessage(ExportStatus::written));
    // Only the last suffix is exchanged: "records.json" is exported as "records.gpx" in the same
    // directory.
    const QString out = dir.filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".gpx"));
    QCOMPARE(fileBytes(out), goldenBytes);
    // Exporting beside the input must leave the input's bytes as they were.
    QCOMPARE(fileBytes(path), fileBytes(fixture(input)));
}

void TestConvert::emptyInputArea_data()
{
    QTest::addColumn<bool>("convertedBefore");
    QTest::newRow("right after start-up") << false;
    QTest::newRow("after a new file name") << true;
}

// Converting with an empty input area must report `nothingLoaded` and leave the document, the
// output text, its colour and its scroll position alone. What matters is the area, not the state:
// in the second row the state still holds a complete document.
void TestConvert::emptyInputArea()
{
    QFETCH(bool, convertedBefore);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("auto_rx.log"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), log));
    const QByteArray goldenBytes = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));

    WindowFixture f;
    if (convertedBefore) {
        f.load(log);
        f.click(f.ui.convertButton);
        QCOMPARE(f.state().xml, linesOf(goldenBytes));
        f.typeFileName(dir.filePath(QStringLiteral("other.log")));  // empties both areas
    }
    QVERIFY(f.ui.logTextEdit->document()->isEmpty());
    // Empty in the first row, the golden document in the second, because typing a new name clears
    // the areas but not the state.
    const QStringList xmlBefore = f.state().xml;
    fillArea(f.ui.gpxTextEdit, cream);
    const QString shownBefore = f.ui.gpxTextEdit->toPlainText();
    const int scrollBefore = f.ui.gpxTextEdit->verticalScrollBar()->value();
    f.ui.statusbar->showMessage(QStringLiteral("earlier message"));

    f.click(f.ui.convertButton);
    QCOMPARE(f.status(), statusMessage(ConvertStatus::nothingLoaded));
    QCOMPARE(f.state().xml, xmlBefore);
    QCOMPARE(f.ui.gpxTextEdit->toPlainText(), shownBefore);
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), cream);
    QCOMPARE(f.ui.gpxTextEdit->verticalScrollBar()->value(), scrollBefore);

    // The document of the earlier conversion is written under the new name.
    f.click(f.ui.exportButton);
    if (convertedBefore) {
        QCOMPARE(f.status(), statusMessage(ExportStatus::written));
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("other.gpx"))), goldenBytes);
    } else {
        QCOMPARE(f.status(), statusMessage(ExportStatus::nothingToExport));
    }
    // The export follows the name now in the field, so nothing may appear under the name the log
    // was loaded from.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("auto_rx.gpx"))), false);
}

void TestConvert::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("xmlTail");  // the last lines the failed conversion left
    QTest::addColumn<int>("xmlLines");

    // The point's opening line is written before the missing datetime stops the conversion, so the
    // document breaks off inside the second point and the valid third record is never reached. The
    // count is 12 lines up to the track segment, 1 for `<trkseg>`, 3 for the first point and 1 for
    // the opened second, 17 in all.
    QTest::newRow("JSON record without datetime mid-way")
        << QByteArray(R"([{"datetime": "2021-05-06T11:12:14Z", "lat": 52.5, "lon": 8.25, "subtype": "RS41", "serial": "S1"},)"
                      R"( {"lat": "52.6", "lon": "8.3", "subtype": "RS41", "serial": "S1"},)"
                      R"( {"datetime": "2021-05-06T11:12:16Z", "lat": 52.7, "lon": 8.35, "subtype": "RS41", "serial": "S1"}])")
        << true << QStringList{"<trkseg>", "<trkpt lat=\"52.5\" lon=\"8.25\">", "<time>2021-05-06T11:12:14Z</time>",
                       "</trkpt>", "<trkpt lat=\"52.6\" lon=\"8.3\">"}
        << 12 + 1 + 3 + 1;
    // A header and one data line load as a log, but the conversion fails without leaving a single
    // line.
    QTest::newRow("auto_rx log of two lines")
        << QByteArray("timestamp,serial,frame,lat,lon,alt\n2021-05-06T11:12:13.000Z,S1234567,1001,52.1,8.1,1234.5\n")
        << false << QStringList() << 0;
}

void TestConvert::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, json);
    QFETCH(QStringList, xmlTail);
    QFETCH(int, xmlLines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.log"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), good));
    const QString bad = writeFile(dir.filePath(QStringLiteral("bad.txt")), bytes);

    WindowFixture f;
    f.load(good);
    // A good conversion comes first, so that the later counts show the failed one did not leave
    // the earlier document in the state.
    f.click(f.ui.convertButton);
    QVERIFY(!f.state().xml.isEmpty());
    f.load(bad, json);
    QVERIFY(!f.status().isEmpty());
    fillArea(f.ui.gpxTextEdit, cream);
    const QString shownBefore = f.ui.gpxTextEdit->toPlainText();
    // Taken after both inputs exist and before the failed conversion, so any file that the
    // conversion or the export creates shows up as a difference.
    const QMap<QString, QByteArray> filesBefore = filesBelow(dir.path());

    f.click(f.ui.convertButton);
    QCOMPARE(f.status(), statusMessage(ConvertStatus::failed));
    QCOMPARE(f.state().xml.size(), xmlLines);
    // With 17 lines and a tail of 5 this compares from index 12 on. With 0 and 0 it takes the
    // whole list, which the size check has just shown to be empty.
    QCOMPARE(f.state().xml.mid(xmlLines - xmlTail.size()), xmlTail);
    QCOMPARE(f.ui.gpxTextEdit->toPlainText(), shownBefore);
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), cream);

    // Neither an empty nor an incomplete document is exported.
    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), statusMessage(ExportStatus::nothingToExport));
    QCOMPARE(filesBelow(dir.path()), filesBefore);
}

// A single line sets no log type on a fresh window, so the type stays 0. Converting still succeeds
// and gives the 16 framing lines with an empty track name and no points.
void TestConvert::oneLineFirstLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir.filePath(QStringLiteral("one.log")),
                                   "2021-05-06T11:12:13.000Z,S1234567,1001,52.1,8.1,1234.5\n");
    WindowFixture f;
    f.load(path);
    QCOMPARE(int(f.state().logType), 0);
    f.ui.statusbar->showMessage(QStringLiteral("earlier message"));
    f.click(f.ui.convertButton);

    QVERIFY(f.status().isEmpty());
    const QStringList shown = paragraphs(f.ui.gpxTextEdit);
    QCOMPARE(shown, f.state().xml);
    QCOMPARE(shown.size(), 16);
    QCOMPARE(shown.at(5), QStringLiteral("<name>Track: </name>"));
    QCOMPARE(shown.at(6), QStringLiteral("<desc>Data source not identified</desc>"));
    QCOMPARE(shown.mid(12), (QStringList{"<trkseg>", "</trkseg>", "</trk>", "</gpx>"}));
}

void TestConvert::shownAsPlainText_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("expected");  // consecutive paragraphs of the output area

    // Lines 0 and 1 never become points; line 2 names the track.
    const QByteArray head = "timestamp,serial,frame,lat,lon,alt\n2021-05-06T11:12:12Z,S1,0,52.0,8.0,1230.0\n";
    QTest::newRow("markup in the serial")
        << head + "2021-05-06T11:12:13Z,<b>x</b>,1,52.1,8.1,1234.5\n"
        << QStringList{"<name>Track: &lt;b&gt;x&lt;/b&gt;</name>"};
    QTest::newRow("ampersand in the time")
        << head + "A&B,S1,2,52.2,8.2,1240.0\n"
        << QStringList{"<time>A&amp;B</time>"};
    // The longitude is the last of only five fields, so it keeps the line feed: splitting at the
    // commas yields "8.1\n". One line of the document then covers two paragraphs.
    QTest::newRow("line break ending the longitude")
        << head + "2021-05-06T11:12:13Z,S1,1,52.1,8.1\n"
        << QStringList{"<trkpt lat=\"52.1\" lon=\"8.1", "\">", "<time>2021-05-06T11:12:13Z</time>"};
}

void TestConvert::shownAsPlainText()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir.filePath(QStringLiteral("in.log")), log);
    WindowFixture f;
    f.load(path);
    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());

    // One paragraph per line, and a further one for each line break inside a line.
    const QStringList shown = paragraphs(f.ui.gpxTextEdit);
    // Joining and splitting again breaks up elements that contain a line feed, which matches the
    // paragraphs the area shows.
    QCOMPARE(shown, f.state().xml.join(QLatin1Char('\n')).split(QLatin1Char('\n')));
    const int at = shown.indexOf(expected.constFirst());
    QVERIFY2(at >= 0, qPrintable(shown.join(QLatin1Char('\n'))));
    QCOMPARE(shown.mid(at, expected.size()), expected);

    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), statusMessage(ExportStatus::written));
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("in.gpx"))).contains(expected.join(QLatin1Char('\n')).toUtf8() + '\n'));
}

void TestConvert::exportTo_data()
{
    QTest::addColumn<QString>("input");    // loaded and converted
    // Null and empty differ: null leaves the field as loaded, while "" clears it.
    QTest::addColumn<QString>("typed");    // then typed into the file-name field, unless null
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("written");  // the file that receives the document, unless empty

    const QString written = statusMessage(ExportStatus::written);
    const QString failed = statusMessage(ExportStatus::failed);
    QTest::newRow("beside the input") << "flight.log" << QString() << written << "flight.gpx";
    QTest::newRow("name typed after converting") << "flight.log" << "other.txt" << written << "other.gpx";
    // With no name the export writes nothing and leaves the status bar empty, without a failure
    // message.
    QTest::newRow("empty name") << "flight.log" << "" << "" << "";
    QTest::newRow("missing directory") << "flight.log" << "missing/flight.log" << failed << "";
    QTest::newRow("directory in the way") << "flight.log" << "taken.log" << failed << "";
    // The output name would equal the input name, so the export must fail and leave the log's
    // bytes in place.
    QTest::newRow("the input file itself") << "x.gpx" << QString() << failed << "";
}

void TestConvert::exportTo()
{
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A relative path made from an empty name would end up in this directory, where the file
    // comparison finds it.
    const WorkingDirectory cwd(dir.path());  // where an empty name would lead
    QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), dir.filePath(input)));
    // This directory occupies the output name of the "taken.log" row, so no file can be written
    // there.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.gpx")));
    const QByteArray goldenBytes = fileBytes(fixture(QStringLiteral("auto_rx.gpx")));

    WindowFixture f;
    f.load(dir.filePath(input));
    f.click(f.ui.convertButton);
    QCOMPARE(f.state().xml, linesOf(goldenBytes));
    // The empty name is passed on as it is, since `dir.filePath()` would turn it into the path of
    // the directory.
    if (!typed.isNull())
        f.typeFileName(typed.isEmpty() ? typed : dir.filePath(typed));
    // Taken just before the export, so the document is the one permitted difference, and none at
    // all where `written` is empty.
    QMap<QString, QByteArray> expected = filesBelow(dir.path());
    if (!written.isEmpty())
        expected.insert(written, goldenBytes);
    f.ui.statusbar->showMessage(QStringLiteral("earlier message"));

    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), status);
    QCOMPARE(filesBelow(dir.path()), expected);
    // The export must not create the missing directory. The map comparison lists files only and
    // would not reveal it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

// The export takes the document from the state, not the text of the output area, so edits made
// there do not reach the file.
void TestConvert::typedOutputNotExported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("flight.log"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("auto_rx.log")), path));
    WindowFixture f;
    f.load(path);
    f.click(f.ui.convertButton);
    QTest::keyClicks(f.ui.gpxTextEdit, QStringLiteral("typed by the user"));
    QVERIFY(f.ui.gpxTextEdit->toPlainText().contains(QStringLiteral("typed by the user")));

    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), statusMessage(ExportStatus::written));
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("flight.gpx"))), fileBytes(fixture(QStringLiteral("auto_rx.gpx"))));
}

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestConvert)
#include "tst_gui_convert.moc"
