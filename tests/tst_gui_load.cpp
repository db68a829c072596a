// Choosing and loading files through the window.
#include "state/status_messages.h"
#include "support/window_fixture.h"
#include "text/record_text.h"

#include <QAction>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace tarnwick;

namespace {
// Style sheet a load gives the input area, and a text load that does not fail also gives the
// output area.
const QString white = whiteBackground();
}

// Each test opens its own window, so the state starts empty with log type 0, but all tests share
// one temporary directory. Files written by earlier tests or rows stay there; a test writes what
// it needs before loading it, and no test may create the names that others expect to be missing.
class TestLoad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadCases_data();
    void loadCases();
    void noFileName();
    void failuresKeepEarlierType_data();
    void failuresKeepEarlierType();
    void jsonThenOneLineText();
    void jsonThenEmptyArray();
    void jsonLoadKeepsOutputArea();
    void trailingBlanksInName();
    void fileNameChangeEmptiesAreas();
    void htmlIsShownAsText();
    void browse_data();
    void browse();
    void longLogScrolledToTop();
    void failedLoadLeftWhereAppendsLeaveIt();

private:
    // Lives as long as the test object, across all tests and rows.
    QTemporaryDir dir;
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(dir.filePath(name), bytes); }
};

// Qt Test runs this before every test function and every data row. A failure here skips the test
// that would follow, so the tests need not check the directory themselves.
void TestLoad::init()
{
    QVERIFY(dir.isValid());
}

// Each row describes one load into a fresh window. The expected log types are 0 when none was set,
// 1 for an auto_rx log, 2 for an rdzTTGOsonde log and 3 for JSON. Text needs at least two lines to
// be given a type.
void TestLoad::loadCases_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("rdz");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("rxLog");
    QTest::addColumn<int>("logType");
    QTest::addColumn<QString>("shown");         // plain text of the input area
    QTest::addColumn<bool>("outputRefreshed");  // the output area emptied and white

    const QByteArray autoRx =
        "timestamp,serial,frame,lat,lon,alt\n"
        "2021-05-06T11:12:13.000Z,S1234567,1001,52.1,8.1,1234.5\n"
        "2021-05-06T11:12:14.000Z,S1234567,1002,52.2,8.2,1240.0\n";
    // Loaded lines keep their line feed, whatever line end the file used.
    const QStringList autoRxLines = {"timestamp,serial,frame,lat,lon,alt\n",
                                     "2021-05-06T11:12:13.000Z,S1234567,1001,52.1,8.1,1234.5\n",
                                     "2021-05-06T11:12:14.000Z,S1234567,1002,52.2,8.2,1240.0\n"};
    // Each line becomes a paragraph of its own and still carries its line feed, so an empty
    // paragraph follows it: "a\n" and "b" are shown as "a\n\nb".
    const QString autoRxShown = autoRxLines.join(QLatin1Char('\n'));

    QTest::newRow("auto_rx log") << autoRx << false << false << statusMessage(LoadStatus::autoRx) << autoRxLines << 1 << autoRxShown << true;
    QTest::newRow("rdzTTGOsonde log") << autoRx << false << true << statusMessage(LoadStatus::rdz) << autoRxLines << 2 << autoRxShown << true;
    // CRLF counts as one line end and is stored as a plain line feed.
    QTest::newRow("CRLF line ends") << QByteArray("a,b\r\nc,d\r\n") << false << false << statusMessage(LoadStatus::autoRx)
                                    << QStringList{"a,b\n", "c,d\n"} << 1 << "a,b\n\nc,d\n" << true;
    // A lone carriage return ends a line too, so the two in a row enclose an empty line. The last
    // line has no line end and gets none added.
    QTest::newRow("CR line ends") << QByteArray("a\rb\r\rc") << false << false << statusMessage(LoadStatus::autoRx)
                                  << QStringList{"a\n", "b\n", "\n", "c"} << 1 << "a\n\nb\n\n\n\nc" << true;
    QTest::newRow("no final line break") << QByteArray("a\nb") << false << false << statusMessage(LoadStatus::autoRx)
                                         << QStringList{"a\n", "b"} << 1 << "a\n\nb" << true;
    // Vertical tab and form feed do not end a line, though some line splitters treat them as
    // breaks.
    QTest::newRow("vertical tab stays in the line") << QByteArray("a\vb\nc\fd\n") << false << false << statusMessage(LoadStatus::autoRx)
                                                    << QStringList{"a\vb\n", "c\fd\n"} << 1 << "a\vb\n\nc\fd\n" << true;
    // An empty file is not an error: no message appears, no type is set, and the output area is
    // refreshed all the same.
    QTest::newRow("empty file") << QByteArray() << false << false << QString() << QStringList() << 0 << "" << true;
    QTest::newRow("one line") << QByteArray("only,line\n") << false << false << QString()
                              << QStringList{"only,line\n"} << 0 << "only,line\n" << true;
    QTest::newRow("two empty lines") << QByteArray("\n\n") << false << false << statusMessage(LoadStatus::autoRx)
                                     << QStringList{"\n", "\n"} << 1 << "\n\n\n" << true;
    // Reading stops at the first line with a byte above 0x7F. The two lines before it stay in the
    // state and on screen, the valid line after it is never taken, and the output area is left
    // alone.
    QTest::newRow("byte above 0x7F mid-file") << QByteArray("a,1\nb,2\nc\xc3\xa9,3\nd,4\n") << false << false
                                              << statusMessage(LoadStatus::failed) << QStringList{"a,1\n", "b,2\n"} << 0
                                              << "a,1\n\nb,2\n" << false;
    // The bad byte follows the carriage return directly. Looking ahead for a line feed at that
    // point must not lose the finished line "b".
    QTest::newRow("byte above 0x7F after a carriage return") << QByteArray("a\rb\r\x80") << false << false
                                                             << statusMessage(LoadStatus::failed) << QStringList{"a\n", "b\n"} << 0
                                                             << "a\n\nb\n" << false;
    // The literal is split after \xbf because a hex escape takes in all hex digits that follow,
    // and "a" would be one.
    QTest::newRow("byte-order mark, text") << QByteArray("\xef\xbb\xbf" "a\nb\n") << false << false
                                           << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    QTest::newRow("byte-order mark, JSON") << QByteArray("\xef\xbb\xbf[1]") << true << false
                                           << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    // Only the first and the last element are shown, with dots between them. The text is rendered
    // from the parsed values, hence the single quotes and 2.50 appearing as 2.5. A JSON load
    // leaves the output area alone.
    QTest::newRow("JSON records") << QByteArray(R"([{"a": 1, "b": "x"}, {"c": [true, null]}, {"d": 2.50}])")
                                  << true << false << statusMessage(LoadStatus::json) << QStringList() << 3
                                  << "{'a': 1, 'b': 'x'}\n. . .\n. . .\n\n{'d': 2.5}" << false;
    // NaN is accepted as a value. With a single element, first and last are the same one, so it
    // appears twice.
    QTest::newRow("JSON one element shown twice") << QByteArray("[NaN]") << true << false << statusMessage(LoadStatus::json)
                                                  << QStringList() << 3 << "nan\n. . .\n. . .\n\nnan" << false;
    // A string is handled as a sequence of characters, so its first and last characters are shown.
    QTest::newRow("JSON string") << QByteArray(R"("abc")") << true << false << statusMessage(LoadStatus::json) << QStringList() << 3
                                 << "a\n. . .\n. . .\n\nc" << false;
    QTest::newRow("both boxes: JSON wins") << QByteArray("[-Infinity, Infinity]") << true << true << statusMessage(LoadStatus::json)
                                           << QStringList() << 3 << "-inf\n. . .\n. . .\n\ninf" << false;
    // The check box decides, not the content: without it, JSON is read as lines of text.
    QTest::newRow("JSON file as text") << QByteArray("[1,\n2]\n") << false << false << statusMessage(LoadStatus::autoRx)
                                       << QStringList{"[1,\n", "2]\n"} << 1 << "[1,\n\n2]\n" << true;
    QTest::newRow("log as JSON") << autoRx << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    // Valid JSON, but there is no first or last element to show, so the load fails.
    QTest::newRow("JSON empty array") << QByteArray("[]") << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    QTest::newRow("JSON object") << QByteArray(R"({"a": 1})") << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    QTest::newRow("JSON number") << QByteArray("5") << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    QTest::newRow("JSON truncated") << QByteArray(R"([{"a": 1}, {"b")") << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    // A parser that calls itself for each bracket could exhaust the stack on this input. The load
    // has to end with the ordinary failure message.
    QTest::newRow("JSON nested 100000 deep") << QByteArray(100000, '[') << true << false << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
    // The length is given because the bytes include a zero, which would otherwise end the array
    // early. The literal is split because "E" is a hex digit and would be drawn into the escape
    // before it.
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\x00\xff\xfe", 10) << false << false
                            << statusMessage(LoadStatus::failed) << QStringList() << 0 << "" << false;
}

void TestLoad::loadCases()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, json);
    QFETCH(bool, rdz);
    QFETCH(QString, status);
    QFETCH(QStringList, rxLog);
    QFETCH(int, logType);
    QFETCH(QString, shown);
    QFETCH(bool, outputRefreshed);

    const QString path = write(QStringLiteral("input.txt"), bytes);
    WindowFixture f;
    // The name goes in before the output text is planted, since a change of name empties both
    // areas.
    f.typeFileName(path);
    f.ui.gpxTextEdit->setPlainText(QStringLiteral("earlier output"));
    // Cleared so that a white output area afterwards can only come from the load.
    f.ui.gpxTextEdit->setStyleSheet(QString());
    f.ui.jsonCheckBox->setChecked(json);
    f.ui.rdzCheckBox->setChecked(rdz);
    f.click(f.ui.loadButton);

    QCOMPARE(f.status(), status);
    QCOMPARE(f.state().rxLog, rxLog);
    QCOMPARE(int(f.state().logType), logType);
    QCOMPARE(f.ui.logTextEdit->toPlainText(), shown);
    QCOMPARE(f.ui.logTextEdit->styleSheet(), white);
    QCOMPARE(f.ui.gpxTextEdit->toPlainText().isEmpty(), outputRefreshed);
    QCOMPARE(f.ui.gpxTextEdit->styleSheet() == white, outputRefreshed);
    // Loading fills neither the document nor the track name, whichever kind of file was read.
    QVERIFY(f.state().xml.isEmpty());
    QVERIFY(f.state().trkName.isEmpty());
}

// With an empty name field the load stops before it touches the input area: both its text and its
// missing style sheet stay as they were.
void TestLoad::noFileName()
{
    WindowFixture f;
    f.ui.logTextEdit->setPlainText(QStringLiteral("untouched"));
    f.click(f.ui.loadButton);
    QCOMPARE(f.status(), statusMessage(LoadStatus::noFileName));
    QCOMPARE(f.ui.logTextEdit->toPlainText(), QStringLiteral("untouched"));
    QVERIFY(f.ui.logTextEdit->styleSheet().isEmpty());
}

void TestLoad::failuresKeepEarlierType_data()
{
    QTest::addColumn<QString>("name");  // relative to the temporary directory, or absolute
    QTest::addColumn<bool>("json");
    QTest::newRow("missing file") << "missing.log" << false;
    QTest::newRow("missing file, JSON") << "missing.json" << true;
    QTest::newRow("directory") << "." << false;
    QTest::newRow("directory, JSON") << "." << true;
    // Blanks alone count as a name that cannot be opened, so this row expects `failed` and not
    // `noFileName`.
    QTest::newRow("name of blanks") << "   " << false;
}

// When the file cannot be read at all, the lines and the input area are emptied but the type of
// the earlier load stays. Type 2 is used as the earlier one because neither a fresh window nor a
// plain text load would produce it.
void TestLoad::failuresKeepEarlierType()
{
    QFETCH(QString, name);
    QFETCH(bool, json);
    const QString good = write(QStringLiteral("good.log"), "h\na,b\nc,d\n");
    WindowFixture f;
    f.load(good, false, true);
    QCOMPARE(int(f.state().logType), 2);

    // A name of blanks is passed unchanged; joined to the directory it would no longer consist of
    // blanks only.
    f.load(name.trimmed().isEmpty() ? name : dir.filePath(name), json);
    QCOMPARE(f.status(), statusMessage(LoadStatus::failed));
    QCOMPARE(int(f.state().logType), 2);
    QVERIFY(f.state().rxLog.isEmpty());
    QVERIFY(f.ui.logTextEdit->document()->isEmpty());
    QCOMPARE(f.ui.logTextEdit->styleSheet(), white);

    // The window goes on working.
    f.load(good);
    QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
}

// One line is too little to set a type, so the window keeps type 3 and the two records of the
// earlier JSON load, while `rxLog` already holds the new line. Code that reads the state must
// expect this mixture.
void TestLoad::jsonThenOneLineText()
{
    const QString records = write(QStringLiteral("r.json"), R"([{"subtype": "RS41"}, {"x": 1}])");
    const QString oneLine = write(QStringLiteral("one.log"), "just one line\n");
    WindowFixture f;
    f.load(records, true);
    QCOMPARE(int(f.state().logType), 3);
    f.load(oneLine);
    QVERIFY(f.status().isEmpty());
    QCOMPARE(int(f.state().logType), 3);
    // QCOMPARE wants both sides to have the same type, hence the conversion of the literal.
    QCOMPARE(f.state().data.size(), std::size_t(2));
    QCOMPARE(f.state().rxLog, QStringList{"just one line\n"});
}

// The empty array replaces the earlier records before the load is reported as failed. Type 3 then
// stands beside data without elements, so the type alone does not promise a record.
void TestLoad::jsonThenEmptyArray()
{
    const QString records = write(QStringLiteral("r.json"), R"([{"a": 1}])");
    const QString empty = write(QStringLiteral("e.json"), " [ ] \n");
    WindowFixture f;
    f.load(records, true);
    f.load(empty, true);
    QCOMPARE(f.status(), statusMessage(LoadStatus::failed));
    QCOMPARE(int(f.state().logType), 3);
    QVERIFY(f.state().data.isArray());
    QCOMPARE(f.state().data.size(), std::size_t(0));
    QVERIFY(f.state().rxLog.isEmpty());
}

void TestLoad::jsonLoadKeepsOutputArea()
{
    const QString records = write(QStringLiteral("r.json"), R"([1, 2])");
    WindowFixture f;
    f.load(records, true);
    f.ui.gpxTextEdit->setPlainText(QStringLiteral("a summary"));
    // Clicked directly, because a change of name would empty the output area and hide what the
    // load does to it.
    f.click(f.ui.loadButton);  // again, same name
    QCOMPARE(f.status(), statusMessage(LoadStatus::json));
    QCOMPARE(f.ui.gpxTextEdit->toPlainText(), QStringLiteral("a summary"));
    QCOMPARE(paragraphs(f.ui.logTextEdit), (QStringList{"1", ". . .", ". . .", "", "2"}));
}

void TestLoad::trailingBlanksInName()
{
    const QString path = write(QStringLiteral("blank.log"), "a\nb\n");
    WindowFixture f;
    // Trailing blanks, tabs included, are dropped when the file is opened, but the state keeps the
    // name exactly as entered.
    f.ui.logFileNameEdit->setText(path + QStringLiteral(" \t "));
    f.click(f.ui.loadButton);
    QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
    QCOMPARE(f.state().logFileName, path + QStringLiteral(" \t "));

    // Leading blanks stay part of the name.
    f.load(QStringLiteral(" ") + path);
    QCOMPARE(f.status(), statusMessage(LoadStatus::failed));
}

// Any edit of the name empties both areas at once, even a single deleted character.
void TestLoad::fileNameChangeEmptiesAreas()
{
    const QString path = write(QStringLiteral("x.log"), "a\nb\n");
    WindowFixture f;
    f.load(path);
    // Planted after the load, because loading text empties the output area.
    f.ui.gpxTextEdit->setPlainText(QStringLiteral("output"));
    QTest::keyClick(f.ui.logFileNameEdit, Qt::Key_Backspace);
    QVERIFY(f.ui.logTextEdit->document()->isEmpty());
    QVERIFY(f.ui.gpxTextEdit->document()->isEmpty());
    QVERIFY(f.status().isEmpty());
    QCOMPARE(f.state().logFileName, path.chopped(1));
    QCOMPARE(f.state().rxLog.size(), 2);  // the state is not cleared
    QCOMPARE(int(f.state().logType), 1);
}

// QTextEdit guesses the format of appended text and would render these lines as rich text. Tags
// and entities must appear literally, each line followed by the empty paragraph from its own line
// feed.
void TestLoad::htmlIsShownAsText()
{
    const QString path = write(QStringLiteral("h.log"), "<b>x</b>\n<i>y</i>&amp;\n");
    WindowFixture f;
    f.load(path);
    QCOMPARE(paragraphs(f.ui.logTextEdit), (QStringList{"<b>x</b>", "", "<i>y</i>&amp;", ""}));
}

void TestLoad::browse_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("samePath");
    QTest::newRow("new path") << true << false;
    // Picking the path already in the field is no change of name, so both areas keep their text.
    QTest::newRow("path already shown") << true << true;
    QTest::newRow("cancelled") << false << false;
}

void TestLoad::browse()
{
    QFETCH(bool, accept);
    QFETCH(bool, samePath);
    const QString path = write(QStringLiteral("pick.log"), "a\nb\n");
    WindowFixture f;
    // Typed before the areas are filled, since typing a new name empties them.
    if (samePath)
        f.typeFileName(path);
    f.ui.logTextEdit->setPlainText(QStringLiteral("input"));
    f.ui.gpxTextEdit->setPlainText(QStringLiteral("output"));
    f.ui.statusbar->showMessage(QStringLiteral("old"));

    QString caption;
    QStringList filters;
    // Has to be arranged before the action is triggered: the dialog is answered during
    // `trigger()`, and the caption and filters captured by reference are read right after it.
    answerFileDialog([&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        filters = dialog->nameFilters();
        if (accept)
            typeIntoFileDialog(dialog, path);
        else
            dialog->reject();
    });
    f.ui.actionOpen->trigger();  // File > Open runs the browse

    QCOMPARE(caption, QStringLiteral("Select file to load"));
    QCOMPARE(filters, (QStringList{"All Files (*)", "Log Files (*.log)", "Text Files (*.txt)", "Data Files (*.json)"}));
    // Cancelling changes nothing but the status message. This row ends here, so the browse button
    // is tried in the accepted rows only.
    if (!accept) {
        QCOMPARE(f.status(), statusMessage(WindowStatus::noFileSelected));
        QCOMPARE(f.ui.logTextEdit->toPlainText(), QStringLiteral("input"));
        return;
    }
    QCOMPARE(f.ui.logFileNameEdit->text(), path);
    QCOMPARE(f.state().logFileName, path);
    QVERIFY(f.status().isEmpty());
    // Both areas are emptied only when the picked path differs from the one shown.
    QCOMPARE(f.ui.logTextEdit->toPlainText().isEmpty(), !samePath);
    QCOMPARE(f.ui.gpxTextEdit->toPlainText().isEmpty(), !samePath);
    QVERIFY(f.state().rxLog.isEmpty());  // nothing loaded

    // The browse button does the same.
    answerFileDialog([](QFileDialog* dialog) { dialog->reject(); });
    f.click(f.ui.browseButton);
    QCOMPARE(f.status(), statusMessage(WindowStatus::noFileSelected));
    // The second dialog was cancelled, so the path picked first must still be there.
    QCOMPARE(f.ui.logFileNameEdit->text(), path);
}

// After a successful load the view is at the top, although filling the area with thousands of
// lines would leave it further down.
void TestLoad::longLogScrolledToTop()
{
    QByteArray log;
    for (int i = 0; i < 3000; ++i)
        log += "2021-05-06T11:12:13.000Z,S1234567," + QByteArray::number(i) + ",52.1,8.1,1234.5\n";
    const QString path = write(QStringLiteral("long.log"), log);
    WindowFixture f;
    f.load(path);
    QCOMPARE(f.state().rxLog.size(), 3000);
    // Each of the 3000 lines takes two paragraphs, its text and the empty one from its line feed.
    QCOMPARE(f.ui.logTextEdit->document()->blockCount(), 6000);
    QCOMPARE(f.ui.logTextEdit->verticalScrollBar()->value(), f.ui.logTextEdit->verticalScrollBar()->minimum());
}

// A load that fails part way is not scrolled back to the top: cursor and view stay at the end of
// the lines read so far. A second text area, filled by plain appends, supplies the expected
// position.
void TestLoad::failedLoadLeftWhereAppendsLeaveIt()
{
    QByteArray log;
    for (int i = 0; i < 1000; ++i)
        log += "2021-05-06T11:12:13.000Z,S1234567," + QByteArray::number(i) + ",52.1,8.1,1234.5\n";
    // The last line holds a byte above 0x7F, so the load fails after 1000 lines have been shown.
    const QString path = write(QStringLiteral("broken.log"), log + "caf\xe9\n");
    WindowFixture f;
    f.load(path);
    // The wording is spelled out instead of taken from `statusMessage()`, so a change of the
    // message text is noticed.
    QCOMPARE(f.status(), QStringLiteral("File open/read failed!"));
    QCOMPARE(f.state().rxLog.size(), 1000);
    QTextEdit* area = f.ui.logTextEdit;
    QVERIFY(area->textCursor().atEnd());

    // The same lines appended one by one to an area of the same place and look.
    QTextEdit byAppends(f.ui.centralwidget);
    byAppends.setGeometry(area->geometry());
    byAppends.setStyleSheet(area->styleSheet());
    byAppends.show();
    for (const QString& line : f.state().rxLog)
        byAppends.append(line);
    // Lets pending layout and scroll updates take effect before the positions are read.
    QCoreApplication::processEvents();
    QCOMPARE(paragraphs(area), paragraphs(&byAppends));
    // Without a scroll range, top and bottom would both be 0 and the next check would pass
    // whatever the load did.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    QCOMPARE(area->verticalScrollBar()->value(), byAppends.verticalScrollBar()->value());
}

QTEST_MAIN(TestLoad)
#include "tst_gui_load.moc"
