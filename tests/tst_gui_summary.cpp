// Options > JSON Analysis through the window.
#include "analysis/flight_summary.h"
#include "state/status_messages.h"
#include "support/locale_guard.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tarnwick;

namespace {

const QString white = whiteBackground();
const QString cream = summaryBackground();
const QString records = QStringLiteral(TARNWICK_TEST_DATA "/gpx/records.json");

const QString ownStyle = QStringLiteral("QTextEdit { color: blue; }");  // neither of the window's

// `count` generated telemetry records, and the GPX point lines they convert to.
struct Flight {
    QByteArray json;
    QStringList points;
};

Flight generatedFlight(int count)
{
    Flight flight;
    QStringList objects;
    for (int i = 0; i < count; ++i) {
        // Coordinates of eight significant digits, none of them a trailing zero.
        const QString lat = QStringLiteral("52.%1").arg(10000 + i) + QLatin1Char('3');
        const QString lon = QStringLiteral("-0.%1").arg(10000 + i) + QLatin1Char('7');
        const QString time = QStringLiteral("2021-05-06T11:%1:%2Z")
                                 .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        const QString alt = QString::number(1000 + 7 * i) + QStringLiteral(".25");
        const QString temp = QStringLiteral("-%1.5").arg(i % 50);
        objects << QStringLiteral(R"({"datetime": "%1", "lat": %2, "lon": %3, "alt": %4, "temp": %5, )"
                                  R"("subtype": "RS41-SG", "serial": "S9876543", "uploader_callsign": "DL1ABC"})")
                       .arg(time, lat, lon, alt, temp);
        flight.points << QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\">").arg(lat, lon)
                      << QStringLiteral("<time>%1</time>").arg(time) << QStringLiteral("</trkpt>");
    }
    flight.json = (QLatin1Char('[') + objects.join(QStringLiteral(",\n")) + QLatin1Char(']')).toUtf8();
    return flight;
}

}  // namespace

class TestSummary : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void summaryShown();
    void laterHandlersResetWhite();
    void dataModelBreak_data();
    void dataModelBreak();
    void locales_data();
    void locales();
};

void TestSummary::refusals_data()
{
    QTest::addColumn<QByteArray>("then");  // loaded after the JSON records, unless null (no load at all)
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("rdz");
    QTest::addColumn<QString>("status");

    const QString notJson = statusMessage(SummaryStatus::notJson);
    const QByteArray log = "h\n2021-05-06T11:12:13Z,S1,1,52.1,8.1,1234.5\n";
    QTest::newRow("right after start-up") << QByteArray() << false << false << notJson;
    QTest::newRow("auto_rx log after JSON") << log << false << false << notJson;
    QTest::newRow("rdzTTGOsonde log after JSON") << log << false << true << notJson;
    QTest::newRow("empty array after JSON") << QByteArray("[]") << true << false
                                            << statusMessage(SummaryStatus::noJsonData);
}

void TestSummary::refusals()
{
    QFETCH(QByteArray, then);
    QFETCH(bool, json);
    QFETCH(bool, rdz);
    QFETCH(QString, status);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WindowFixture f;
    if (!then.isNull()) {
        f.load(records, true);
        QCOMPARE(int(f.state().logType), 3);
        f.load(writeFile(dir.filePath(QStringLiteral("then.txt")), then), json, rdz);
    }
    fillArea(f.ui.gpxTextEdit, ownStyle);
    const QString shownBefore = f.ui.gpxTextEdit->toPlainText();
    const QString styleBefore = f.ui.gpxTextEdit->styleSheet();
    const int scrollBefore = f.ui.gpxTextEdit->verticalScrollBar()->value();
    f.ui.statusbar->showMessage(QStringLiteral("earlier message"));
    QSignalSpy messages(f.ui.statusbar, &QStatusBar::messageChanged);

    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), status);
    QCOMPARE(messages.size(), 1);  // replaced, not cleared first
    QCOMPARE(f.ui.gpxTextEdit->toPlainText(), shownBefore);
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), styleBefore);
    QCOMPARE(f.ui.gpxTextEdit->verticalScrollBar()->value(), scrollBefore);
    QVERIFY(f.state().trkName.isEmpty());
}

void TestSummary::summaryShown()
{
    LocaleGuard guard("C");
    QVERIFY(guard.ok());
    WindowFixture f;
    f.load(records, true);
    QVERIFY(f.state().trkName.isEmpty());
    fillArea(f.ui.gpxTextEdit, ownStyle);
    f.ui.statusbar->showMessage(QStringLiteral("earlier message"));
    QSignalSpy messages(f.ui.statusbar, &QStatusBar::messageChanged);

    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), statusMessage(SummaryStatus::done));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), cream);
    QVERIFY(atTop(f.ui.gpxTextEdit));
    QCOMPARE(f.state().trkName, QStringLiteral("RS41-SGP #S1234567"));

    const QStringList shown = paragraphs(f.ui.gpxTextEdit);
    QCOMPARE(shown, flightSummaryLines(f.state().data, f.state().trkName));
    QVERIFY(shown.size() > 6);
    QCOMPARE(shown.at(0), QString(65, QLatin1Char(' ')) + QStringLiteral("JSON Data Summary"));
    QCOMPARE(shown.at(1), QString());
    QCOMPARE(shown.at(2), QStringLiteral("Balloon RS41-SGP #S1234567 was first detected at 1239.7 meters by station DL1ABC."));
    QVERIFY(shown.contains(QStringLiteral("Of 5 JSON data records, 5 include both altitude and temperature.")));

    // Again: the same text, not a second summary behind the first.
    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(paragraphs(f.ui.gpxTextEdit), shown);
    QCOMPARE(f.status(), statusMessage(SummaryStatus::done));
    QVERIFY(f.state().xml.isEmpty());
}

void TestSummary::laterHandlersResetWhite()
{
    WindowFixture f;
    f.load(records, true);
    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), cream);

    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), white);
    QCOMPARE(paragraphs(f.ui.gpxTextEdit), f.state().xml);
    QCOMPARE(f.state().xml.size(), 16 + 3 * 5);

    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), cream);
    f.typeFileName(QStringLiteral("another.json"));
    QCOMPARE(f.ui.gpxTextEdit->styleSheet(), white);
    QVERIFY(f.ui.gpxTextEdit->document()->isEmpty());
}

void TestSummary::dataModelBreak_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("altitude not a number")
        << QByteArray(R"([{"subtype": "RS41", "serial": "S1", "alt": 100}, {"alt": "high", "temp": -5}])");
    QTest::newRow("first record without serial") << QByteArray(R"([{"subtype": "RS41", "alt": 100}])");
    QTest::newRow("records not objects") << QByteArray("[1, 2]");
    QTest::newRow("a string, not an array") << QByteArray(R"("abc")");
    QTest::newRow("position not a point")
        << QByteArray(R"([{"subtype": "RS41", "serial": "S1", "alt": 100, "uploader_callsign": "DL1ABC",)"
                      R"( "uploader_position": "north", "position": "52.0,8.0"}])");
}

void TestSummary::dataModelBreak()
{
    QFETCH(QByteArray, json);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WindowFixture f;
    f.load(writeFile(dir.filePath(QStringLiteral("broken.json")), json), true);
    QCOMPARE(int(f.state().logType), 3);

    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), statusMessage(SummaryStatus::failed));

    // The window goes on working.
    f.load(QStringLiteral(TARNWICK_TEST_DATA "/gpx/auto_rx.log"));
    QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());
    QCOMPARE(f.state().xml.size(), 16 + 3 * 4);
}

void TestSummary::locales_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("firstAlt");
    QTest::addColumn<QString>("maxAlt");
    static_assert(std::size(testLocales) == 3, "one row per test locale");
    QTest::newRow("C") << QByteArray(testLocales[0]) << "1234" << "1000.25" << "9631.25";
    QTest::newRow("en_US.UTF-8") << QByteArray(testLocales[1]) << "1,234" << "1,000.25" << "9,631.25";
    QTest::newRow("de_DE.UTF-8") << QByteArray(testLocales[2]) << "1.234" << "1.000,25" << "9.631,25";
}

void TestSummary::locales()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, count);
    QFETCH(QString, firstAlt);
    QFETCH(QString, maxAlt);
    const Flight flight = generatedFlight(1234);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir.filePath(QStringLiteral("flight.json")), flight.json);

    LocaleGuard guard(locale.constData());
    QVERIFY2(guard.ok(), locale.constData());
    WindowFixture f;
    f.load(path, true);
    QCOMPARE(f.status(), statusMessage(LoadStatus::json));

    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), statusMessage(SummaryStatus::done));
    const QStringList shown = paragraphs(f.ui.gpxTextEdit);
    QVERIFY(shown.size() > 4);
    QCOMPARE(shown.at(2), QStringLiteral("Balloon RS41-SG #S9876543 was first detected at %1 meters by station DL1ABC.")
                              .arg(firstAlt));
    QCOMPARE(shown.at(4), QStringLiteral("Of %1 JSON data records, %1 include both altitude and temperature.").arg(count));
    QVERIFY2(shown.contains(QStringLiteral("Maximum balloon altitude: %1 meters (reported by station DL1ABC)").arg(maxAlt)),
             qPrintable(shown.join(QLatin1Char('\n'))));
    // The temperature and the altitude quoted with it do not follow the locale.
    QVERIFY(shown.contains(QStringLiteral("Lowest recorded temperature was -49.5") + QChar(0x00B0)
                           + QStringLiteral(" celsius at 1343.25 meters altitude.")));

    // The GPX document does not follow the locale.
    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());
    const QStringList xml = f.state().xml;
    QCOMPARE(xml.size(), 16 + 3 * 1234);
    QCOMPARE(xml.at(5), QStringLiteral("<name>Track: RS41-SG #S9876543</name>"));
    QCOMPARE(xml.at(6), QStringLiteral("<desc>From JSON data</desc>"));
    QCOMPARE(xml.mid(13, 3 * 1234), flight.points);
    QCOMPARE(paragraphs(f.ui.gpxTextEdit), xml);
}

QTEST_MAIN(TestSummary)
#include "tst_gui_summary.moc"
