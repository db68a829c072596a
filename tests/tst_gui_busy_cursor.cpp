// The wait cursor shows while Load, Convert, Export and JSON Analysis work,
// and is gone when they end, whatever their outcome.
#include "main_window/busy_cursor.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QTemporaryDir>
#include <stdexcept>

class TestBusyCursor : public QObject {
    Q_OBJECT

private slots:
    void shownWhileHandlersWork_data();
    void shownWhileHandlersWork();
    void restoredWhenWorkThrows();

private:
    QTemporaryDir dir;
};

// The override cursor's shape, -1 when there is none.
static int overrideShape()
{
    return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
}

void TestBusyCursor::shownWhileHandlersWork_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("steps");    // buttons clicked before: l load, c convert
    QTest::addColumn<QString>("action");   // load, convert, export, summary
    QTest::addColumn<QString>("status");   // the status after it
    const QString log = QStringLiteral(TARNWICK_TEST_DATA "/gpx/auto_rx.log");
    const QString records = QStringLiteral(TARNWICK_TEST_DATA "/gpx/records.json");
    QTest::newRow("load") << log << false << "" << "load" << "Info: Document type is auto_rx log.";
    QTest::newRow("load fails") << "missing.log" << false << "" << "load" << "File open/read failed!";
    QTest::newRow("convert") << log << false << "l" << "convert" << "";
    QTest::newRow("convert refused") << log << true << "" << "convert" << "Please load file to be converted!";
    QTest::newRow("export") << "copy" << false << "lc" << "export" << "GPX file written!";
    QTest::newRow("export refused") << log << false << "l" << "export" << "Please convert a log file. Nothing to export!";
    QTest::newRow("summary") << records << true << "l" << "summary" << "JSON analysis coding in progress.";
    QTest::newRow("summary refused") << log << false << "l" << "summary" << "Document type is not JSON. Please load a JSON file!";
}

void TestBusyCursor::shownWhileHandlersWork()
{
    QFETCH(QString, file);
    QFETCH(bool, json);
    QFETCH(QString, steps);
    QFETCH(QString, action);
    QFETCH(QString, status);
    if (file == QLatin1String("copy")) {  // Export writes beside the log: a copy in a folder of our own
        file = dir.filePath(QStringLiteral("flight.log"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(TARNWICK_TEST_DATA "/gpx/auto_rx.log"), file));
    }
    WindowFixture f;
    f.typeFileName(file);
    f.ui.jsonCheckBox->setChecked(json);
    for (const QChar step : steps)
        f.click(step == QLatin1Char('l') ? f.ui.loadButton : f.ui.convertButton);
    QVERIFY(!QApplication::overrideCursor());

    // Every change the handler makes to the window, seen from inside it.
    QList<int> seen;
    const auto record = [&seen] { seen << overrideShape(); };
    QObject::connect(f.ui.statusbar, &QStatusBar::messageChanged, record);
    QObject::connect(f.ui.logTextEdit, &QTextEdit::textChanged, record);
    QObject::connect(f.ui.gpxTextEdit, &QTextEdit::textChanged, record);
    if (action == QLatin1String("load"))
        f.click(f.ui.loadButton);
    else if (action == QLatin1String("convert"))
        f.click(f.ui.convertButton);
    else if (action == QLatin1String("export"))
        f.click(f.ui.exportButton);
    else
        f.ui.actionJSON_Analysis->trigger();

    QCOMPARE(f.status(), status);
    QVERIFY(!seen.isEmpty());
    for (const int shape : seen)
        QCOMPARE(shape, int(Qt::WaitCursor));
    QVERIFY(!QApplication::overrideCursor());
}

void TestBusyCursor::restoredWhenWorkThrows()
{
    try {
        const BusyCursor busy;
        QCOMPARE(overrideShape(), int(Qt::WaitCursor));
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestBusyCursor)
#include "tst_gui_busy_cursor.moc"
