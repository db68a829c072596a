// The flight summary of JSON records, line by line, and the menu command
// around it.

#include "support/json_text.h"
#include "analysis/flight_summary.h"
#include "state/status_messages.h"
#include "support/locale_guard.h"
#include "support/test_files.h"
#include "text/json_reader.h"

#include <QFile>
#include <QtTest>
#include <clocale>
#include <cstring>
#include <functional>

using namespace tarnwick;

namespace {


// Feeds small hand-made flights of JSON records to the summary and compares the text it produces
// with the expected lines, one by one. Most tests fill a ProgramState, run runFlightSummary on it,
// and look at the status, the kept lines and the track name left in the state; some call
// flightSummaryLines directly. Records come from literals, from files in the test data folder or
// from the generator below. Because numbers in the lines follow the C library's locale, tests that
// compare such numbers set a LocaleGuard before the summary runs.
QByteArray fixture(const char* name)
{
    // TARNWICK_TEST_DATA has to be a macro for a plain string literal, because it is joined with
    // "/summary/" at compile time inside QStringLiteral.
    return fileBytes(QStringLiteral(TARNWICK_TEST_DATA "/summary/") + QLatin1String(name));
}

// A flight of records with `alt` and `temp`; the first names the sonde RS41 #G1.
QByteArray flight(int n, const std::function<double(int)>& alt, const std::function<double(int)>& temp)
{
    // The text is built by hand so that the exact spelling of each number is known: the summary
    // shows the altitude of the lowest temperature as the record writes it. With n = 0 the result
    // is "[]", which the command refuses as empty.
    QByteArray text("[");
    for (int i = 0; i < n; ++i) {
        // Only the first record carries the names, since the track name is taken from it. The
        // later ones open with the comma that separates them from the record before, so no comma
        // is left over at the end.
        text += i == 0 ? "{\"subtype\": \"RS41\", \"serial\": \"G1\", " : ",\n{";
        text += "\"alt\": " + QByteArray::number(alt(i), 'g', 17);
        // 17 significant digits bring every double back unchanged when it is read again. 0.1 is
        // written 0.10000000000000001 and still reads as 0.1, which the rows that depend on tiny
        // rounding effects need.
        text += ", \"temp\": " + QByteArray::number(temp(i), 'g', 17) + "}";
    }
    return text + "]";
}

// The 65 spaces are part of the expected line, and lines are compared exactly, so a change of the
// indent in the summary has to be repeated here.
const QString title = QString(65, QLatin1Char(' ')) + QStringLiteral("JSON Data Summary");
const QString degree = QStringLiteral("\u00b0");

// The limit is passed as text because it is grouped by the locale, "13,000" in en_US and "13.000"
// in de_DE. The coefficient is passed separately because it keeps its decimal point in each of
// those locales.
QString pearson(const QString& limit, const QString& r)
{
    return "Pearson product-moment correlation of altitude and temperature below " + limit + " meters was "
        + r + ".";
}

// Compares line by line, so that a failure names the line.
void compareLines(const QStringList& actual, const QStringList& expected)
{
    // The loop stops at the shorter list to keep at() in range; a missing or extra line at the end
    // is caught by the size check after it. The last two texts go into one arg() call, which fills
    // both places at once, so a percent sign with a digit in the actual line is not taken for a
    // placeholder.
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("line %1:\n  actual:   \"%2\"\n  expected: \"%3\"")
                                .arg(i + 1).arg(actual.at(i), expected.at(i))));
    // Reached only when the common lines agree, so a failure here means that one list is the
    // beginning of the other.
    QCOMPARE(actual.size(), expected.size());
}

// A full flight: station and balloon positions in both forms, a burst above
// 13000 m, a numeric `alt` string, and a record without `alt`.
const QByteArray fullFlight = R"([
{"subtype": "RS41", "serial": "S1", "alt": 1200.5, "temp": 10.5, "uploader_callsign": "DL1ABC",
 "uploader_position": "0,10", "position": [0, 11, 1200.5]},
{"alt": 15000, "temp": -55, "uploader_callsign": "DL2XYZ",
 "uploader_position": "40.6 -73.8 35", "position": [51.6, -0.5]},
{"alt": 9000, "temp": -40.25, "uploader_callsign": "DL3QQQ"},
{"alt": "500.50", "temp": -41, "uploader_callsign": "DL4MIN",
 "uploader_position": [-41.32, 174.81], "position": "40.96, -5.50"},
{"temp": -70}
])";

}  // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// "_data", which fills its table. Renaming one of a pair without the other leaves the test without
// its rows. Every run builds its own ProgramState, so no row depends on an earlier one.
class TestFlightSummary : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the records with the complete expected output. A blank line goes before each
    // later section, so an output without a minimum on descent ends with an empty string; that
    // last element is part of what is checked.
    void summary_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QStringList>("expected");  // in the C locale

        // The -55 at 15000 m is left out because it lies above the 13000 m limit, and -70 because
        // its record has no altitude, so -41 is the lowest. Its altitude appears as written,
        // "500.50", while the minimum line formats the same value as 500.5. Distances are cut to
        // five characters, not rounded to a fixed number of decimals: "111.3", "5551." with its
        // bare point, and "19959".
        QTest::newRow("full flight") << fullFlight << QStringList{
            title, "",
            "Balloon RS41 #S1 was first detected at 1200.5 meters by station DL1ABC.",
            "Distance of balloon from reporting station DL1ABC on first detection: 111.3 kilometers",
            "",
            "Of 5 JSON data records, 4 include both altitude and temperature.",
            "",
            "Maximum balloon altitude: 15000 meters (reported by station DL2XYZ)",
            "Distance from reporting station DL2XYZ to balloon at maximum altitude: 5551. kilometers",
            "",
            "Lowest recorded temperature was -41.0" + degree + " celsius at 500.50 meters altitude.",
            "",
            "Minimum altitude detected on descent was 500.5 meters, reported by station DL4MIN.",
            "Distance of balloon from reporting station DL4MIN at last detected signal: 19959 kilometers"};

        // Without any altitude the first line leaves out the "at ... meters" part but still names
        // the station, and the distance needs only the two positions. The temperatures 5 and 3
        // give no lowest temperature, because no record has both values.
        QTest::newRow("no alt") << QByteArray(R"([
            {"subtype": "RS41", "serial": "S2", "temp": 5, "uploader_callsign": "X",
             "uploader_position": "0 10", "position": "0 11"},
            {"temp": 3}])")
            << QStringList{title, "", "Balloon RS41 #S2 was first detected by station X.",
                           "Distance of balloon from reporting station X on first detection: 111.3 kilometers",
                           "", "Of 2 JSON data records, 0 include both altitude and temperature.", ""};

        // The limit itself is excluded: -50 at exactly 13000 m gives no lowest temperature line.
        // The "n/a" and the null higher up are harmless for the same reason, since those
        // temperatures are never used as numbers, yet all three records count as including both
        // members. A line about a first record without a callsign ends without a full stop.
        QTest::newRow("all at or above 13000 m") << QByteArray(R"([
            {"subtype": "M10", "serial": 123, "alt": 13000, "temp": -50},
            {"alt": 20000.5, "temp": "n/a", "uploader_callsign": "A"},
            {"alt": 14000, "temp": null, "uploader_callsign": "B"}])")
            << QStringList{title, "", "Balloon M10 #123 was first detected at 13000 meters", "",
                           "Of 3 JSON data records, 3 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 20000.5 meters (reported by station A)", "",
                           "Minimum altitude detected on descent was 14000 meters, reported by station B."};

        // This row and the next stand on both sides of the threshold for the correlation: 30
        // counted records give no such line, 31 do. Counted means having both values and an
        // altitude below 13000 m, which is why 31 records with both values are still only 30
        // counted ones here.
        QTest::newRow("30 counted records") << fixture("counted_30.json") << QStringList{
            title, "", "Balloon RS41-SGP #W1234567 was first detected at 150 meters by station DL0XYZ.", "",
            "Of 32 JSON data records, 31 include both altitude and temperature.", "",
            "Maximum balloon altitude: 13050.5 meters (reported by station DL0TOP)", "",
            "Lowest recorded temperature was -51.22" + degree + " celsius at 10187.5 meters altitude.", "",
            "Minimum altitude detected on descent was 9876.5 meters, reported by station DL0LOW."};

        // r = -0.98177972538 (two-pass formula)
        QTest::newRow("31 counted records") << fixture("counted_31.json") << QStringList{
            title, "", "Balloon RS41-SGP #W1234567 was first detected at 150 meters by station DL0XYZ.", "",
            "Of 33 JSON data records, 32 include both altitude and temperature.", pearson("13000", "-0.98"), "",
            "Maximum balloon altitude: 13050.5 meters (reported by station DL0TOP)", "",
            "Lowest recorded temperature was -63.97" + degree + " celsius at 12150.0 meters altitude.", "",
            "Minimum altitude detected on descent was 9876.5 meters, reported by station DL0LOW."};

        // r = 0.0022455190466 (two-pass formula); the lowest temperature -5
        // first appears at 50 m, again at 3350 m and 6650 m.
        QTest::newRow("weak correlation, tie for the lowest temperature")
            << flight(31, [](int i) { return i * 300 + 50; }, [](int i) { return (i * 7) % 11 - 5; })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 50 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.",
                           pearson("13000", "0.002"), "", "Maximum balloon altitude: 9050 meters", "",
                           "Lowest recorded temperature was -5.0" + degree + " celsius at 50 meters altitude.", ""};

        // Temperatures symmetric about the middle altitude: num = 0, den > 0.
        QTest::newRow("zero correlation")
            << flight(31, [](int i) { return 1000 + 100 * i; }, [](int i) { return (i - 15) * (i - 15); })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 1000 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.",
                           pearson("13000", "0.0"), "", "Maximum balloon altitude: 4000 meters", "",
                           "Lowest recorded temperature was 0.0" + degree + " celsius at 2500 meters altitude.", ""};

        // The same, the last temperature 0.01 higher: r = 7.572255490315096e-06
        // by the one-pass sums (7.5722554908e-06 by the two-pass formula).
        QTest::newRow("correlation in exponent form is shown whole")
            << flight(31, [](int i) { return 1000 + 100 * i; },
                      [](int i) { return (i - 15) * (i - 15) + (i == 30 ? 0.01 : 0.0); })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 1000 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.",
                           pearson("13000", "7.572255490315096e-06"), "", "Maximum balloon altitude: 4000 meters", "",
                           "Lowest recorded temperature was 0.0" + degree + " celsius at 2500 meters altitude.", ""};

        // Equal altitudes have no spread: 31 * sumXX and sumX * sumX are both 24025000000, so the
        // denominator is exactly 0. The correlation line is then left out instead of showing a
        // division by zero, although 31 records are enough for it.
        QTest::newRow("den 0: one altitude")
            << flight(31, [](int) { return 5000; }, [](int i) { return i - 10; })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 5000 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 5000 meters", "",
                           "Lowest recorded temperature was -10.0" + degree + " celsius at 5000 meters altitude.", ""};

        // The same with the roles exchanged: 31 * 12400 and (-620) * (-620) are both 384400, so
        // the temperature part of the denominator is 0. All temperatures tie for the lowest, and
        // the first record, at 100 m, is the one reported.
        QTest::newRow("den 0: one temperature")
            << flight(31, [](int i) { return 100 * (i + 1); }, [](int) { return -20; })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 100 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 3100 meters", "",
                           "Lowest recorded temperature was -20.0" + degree + " celsius at 100 meters altitude.", ""};

        // 31 * sumYY - sumY * sumY comes out slightly negative.
        QTest::newRow("negative product under the root")
            << flight(31, [](int i) { return 100 * (i + 1); }, [](int) { return 0.1; })
            << QStringList{title, "", "Balloon RS41 #G1 was first detected at 100 meters", "",
                           "Of 31 JSON data records, 31 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 3100 meters", "",
                           "Lowest recorded temperature was 0.1" + degree + " celsius at 100 meters altitude.", ""};

        // One record serves as first detection and as maximum, so its distance appears twice under
        // different wording. There is no minimum line, because no record lies lower than an
        // altitude reached before it.
        QTest::newRow("one record") << QByteArray(R"([
            {"subtype": "RS41", "serial": "N1", "alt": 5000.25, "temp": -20, "uploader_callsign": "ONE",
             "uploader_position": "0,10", "position": [0, 11]}])")
            << QStringList{title, "", "Balloon RS41 #N1 was first detected at 5000.25 meters by station ONE.",
                           "Distance of balloon from reporting station ONE on first detection: 111.3 kilometers", "",
                           "Of 1 JSON data records, 1 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 5000.25 meters (reported by station ONE)",
                           "Distance from reporting station ONE to balloon at maximum altitude: 111.3 kilometers", "",
                           "Lowest recorded temperature was -20.0" + degree + " celsius at 5000.25 meters altitude.",
                           ""};

        // An altitude of 0 gives neither a maximum nor a minimum line, whether written 0, 0.0 or
        // "0". It is still a present altitude: the first line shows it, and the temperature 1 at 0
        // m counts as the lowest.
        QTest::newRow("all altitudes 0") << QByteArray(R"([
            {"subtype": "a", "serial": "b", "alt": 0, "temp": 1, "uploader_callsign": "P"},
            {"alt": 0.0, "temp": 2, "uploader_callsign": "Q"},
            {"alt": "0", "uploader_callsign": "R"}])")
            << QStringList{title, "", "Balloon a #b was first detected at 0 meters by station P.", "",
                           "Of 3 JSON data records, 2 include both altitude and temperature.", "",
                           "Lowest recorded temperature was 1.0" + degree + " celsius at 0 meters altitude.", ""};

        // With nothing above 0 there is no maximum line, but the minimum is still found. Of the
        // two equal altitudes -10 and -10.0 the later record wins, so the station is R and the
        // distance comes from its positions. The rise to -3 afterwards changes nothing.
        QTest::newRow("only negative altitudes") << QByteArray(R"([
            {"subtype": "a", "serial": "b", "alt": -5, "uploader_callsign": "P"},
            {"alt": -10, "uploader_callsign": "Q"},
            {"alt": -10.0, "uploader_callsign": "R", "uploader_position": "0,10", "position": "0,11"},
            {"alt": -3, "uploader_callsign": "S"}])")
            << QStringList{title, "", "Balloon a #b was first detected at -5 meters by station P.", "",
                           "Of 4 JSON data records, 0 include both altitude and temperature.", "",
                           "Minimum altitude detected on descent was -10 meters, reported by station R.",
                           "Distance of balloon from reporting station R at last detected signal: 111.3 kilometers"};

        // The maximum: the later of two equal altitudes; the lowest
        // temperature: the earlier of equal ones (its altitude is written 8000,
        // the later ones 8000.0 and 7000.0).
        QTest::newRow("ties") << QByteArray(R"([
            {"subtype": "t", "serial": "1", "alt": 1000, "temp": -30, "uploader_callsign": "FIRST"},
            {"alt": 8000, "temp": -45, "uploader_callsign": "EARLYMAX", "uploader_position": "0,10",
             "position": "0,12"},
            {"alt": 8000.0, "temp": -45.0, "uploader_callsign": "LATEMAX", "uploader_position": "0,10",
             "position": "0,11"},
            {"alt": "7000.0", "temp": -45, "uploader_callsign": "X"},
            {"alt": 2000, "uploader_callsign": "Y"}])")
            << QStringList{title, "", "Balloon t #1 was first detected at 1000 meters by station FIRST.", "",
                           "Of 5 JSON data records, 4 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 8000 meters (reported by station LATEMAX)",
                           "Distance from reporting station LATEMAX to balloon at maximum altitude: 111.3 kilometers",
                           "", "Lowest recorded temperature was -45.0" + degree + " celsius at 8000 meters altitude.",
                           "", "Minimum altitude detected on descent was 2000 meters, reported by station Y."};

        // Records are taken in array order, with no sorting by time, so "first detected" describes
        // the first element even when that is the newest. The 800 m before the peak is no descent
        // minimum; after 30000 m come 20000, 3000 and 1500, and 1500 is reported. The -50 and -60
        // lie above 13000 m, which leaves -10 as the lowest temperature.
        QTest::newRow("newest first") << QByteArray(R"([
            {"subtype": "RS41", "serial": "NF", "alt": 800, "temp": 12, "uploader_callsign": "LAST"},
            {"alt": 5000, "temp": -10, "uploader_callsign": "D5"},
            {"alt": 30000, "temp": -50, "uploader_callsign": "TOP"},
            {"alt": 20000, "temp": -60, "uploader_callsign": "ASC20"},
            {"alt": 3000, "temp": 0, "uploader_callsign": "ASC3"},
            {"alt": 1500, "temp": 8, "uploader_callsign": "ASC15"}])")
            << QStringList{title, "", "Balloon RS41 #NF was first detected at 800 meters by station LAST.", "",
                           "Of 6 JSON data records, 6 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 30000 meters (reported by station TOP)", "",
                           "Lowest recorded temperature was -10.0" + degree + " celsius at 5000 meters altitude.", "",
                           "Minimum altitude detected on descent was 1500 meters, reported by station ASC15."};

        // A dip on the way up stays the minimum unless a later record is as low.
        QTest::newRow("missing callsigns, dip on ascent") << QByteArray(R"([
            {"subtype": "RS41", "serial": "P1", "alt": 100},
            {"alt": 2000},
            {"alt": 1000},
            {"alt": 3000},
            {"alt": 1500}])")
            << QStringList{title, "", "Balloon RS41 #P1 was first detected at 100 meters", "",
                           "Of 5 JSON data records, 0 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 3000 meters", "",
                           "Minimum altitude detected on descent was 1000 meters,"};

        // Records with the names of the record before them, fewer of them, or
        // in another order.
        QTest::newRow("records sharing their names") << QByteArray(R"([
            {"subtype": "s", "serial": "1", "uploader_callsign": "A", "alt": 100, "temp": 10},
            {"subtype": "s", "serial": "1", "uploader_callsign": "B", "alt": 900, "temp": -20},
            {"subtype": "s", "serial": "1", "uploader_callsign": "C", "alt": 1000},
            {"subtype": "s", "serial": "1", "uploader_callsign": "D"},
            {"subtype": "s", "serial": "1", "uploader_callsign": "E", "temp": -60, "alt": 500}])")
            << QStringList{title, "", "Balloon s #1 was first detected at 100 meters by station A.", "",
                           "Of 5 JSON data records, 3 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 1000 meters (reported by station C)", "",
                           "Lowest recorded temperature was -60.0" + degree + " celsius at 500 meters altitude.", "",
                           "Minimum altitude detected on descent was 500 meters, reported by station E."};

        // The first line accepts a callsign of any JSON kind and writes null as "None", and a
        // numeric serial becomes plain text. The maximum and minimum lines are stricter:
        // dataModelBreaks() has rows where a callsign that is not a string fails there.
        QTest::newRow("first callsign of any kind") << QByteArray(R"([
            {"subtype": "RS41", "serial": 7, "uploader_callsign": null},
            {"alt": 100}])")
            << QStringList{title, "", "Balloon RS41 #7 was first detected by station None.", "",
                           "Of 2 JSON data records, 0 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 100 meters", ""};

        // A member that is null counts as present. The names become "None" instead of failing as
        // missing ones do in trackNameBreaks(), and the null temperature at 14000 m adds to the
        // records with both values. It is not read as a number, because 14000 m is above the
        // limit.
        QTest::newRow("null members are present") << QByteArray(R"([
            {"subtype": null, "serial": null, "alt": 300, "temp": -1.5, "uploader_callsign": "N"},
            {"alt": 14000, "temp": null}])")
            << QStringList{title, "", "Balloon None #None was first detected at 300 meters by station N.", "",
                           "Of 2 JSON data records, 2 include both altitude and temperature.", "",
                           "Maximum balloon altitude: 14000 meters", "",
                           "Lowest recorded temperature was -1.5" + degree + " celsius at 300 meters altitude.", ""};
    }
    // Runs the whole command first and then the line builder alone. The order matters, because the
    // second call takes the track name that the command has stored in the state.
    void summary()
    {
        QFETCH(QByteArray, records);
        QFETCH(QStringList, expected);
        // The expected lines of the table hold for the C locale only, with a decimal point and no
        // digit grouping, so the guard has to be in place before the summary is made.
        LocaleGuard guard("C");
        const JsonValue data = json(records);
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = data;
        const SummaryOutcome outcome = runFlightSummary(state);
        QCOMPARE(outcome.status, SummaryStatus::done);
        QVERIFY(!outcome.refused());
        compareLines(outcome.lines, expected);
        // The same records give the same lines again.
        compareLines(flightSummaryLines(data, state.trkName), expected);
    }

    // The C locale's lines of the same records stand in the table of summary().
    void locales_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("expected");
        // The lowest temperature and its altitude are fixed text here: "-41.0" and "500.50" keep
        // their decimal point in de_DE too, whereas first, maximum and minimum altitude and the
        // distances are written by the locale's rules.
        auto fullLines = [&](const QString& first, const QString& d0, const QString& max, const QString& d1,
                             const QString& min, const QString& d2) {
            return QStringList{
                title, "", "Balloon RS41 #S1 was first detected at " + first + " meters by station DL1ABC.",
                "Distance of balloon from reporting station DL1ABC on first detection: " + d0 + " kilometers", "",
                "Of 5 JSON data records, 4 include both altitude and temperature.", "",
                "Maximum balloon altitude: " + max + " meters (reported by station DL2XYZ)",
                "Distance from reporting station DL2XYZ to balloon at maximum altitude: " + d1 + " kilometers", "",
                "Lowest recorded temperature was -41.0" + degree + " celsius at 500.50 meters altitude.", "",
                "Minimum altitude detected on descent was " + min + " meters, reported by station DL4MIN.",
                "Distance of balloon from reporting station DL4MIN at last detected signal: " + d2 + " kilometers"};
        };
        // Grouping happens before a distance is cut to five characters, so the separator uses up
        // one of them. The 19959 km of the C locale become "19,95" here, and "5551." becomes
        // "5,551".
        QTest::newRow("full flight, en_US") << fullFlight << QByteArray("en_US.UTF-8")
                                            << fullLines("1,200.5", "111.3", "15,000", "5,551", "500.5", "19,95");
        // The de_DE separators swap the roles of point and comma, so "19.95" is again the start of
        // 19.959 in grouped form, not a distance with two decimals.
        QTest::newRow("full flight, de_DE") << fullFlight << QByteArray("de_DE.UTF-8")
                                            << fullLines("1.200,5", "111,3", "15.000", "5.551", "500,5", "19.95");

        // The limit in the correlation line is a parameter along with the two altitudes, since it
        // is grouped like them. The coefficient "-0.98" and "12150.0" stay as they are in the C
        // locale.
        auto counted = [&](const QString& limit, const QString& max, const QString& min) {
            return QStringList{
                title, "", "Balloon RS41-SGP #W1234567 was first detected at 150 meters by station DL0XYZ.", "",
                "Of 33 JSON data records, 32 include both altitude and temperature.", pearson(limit, "-0.98"), "",
                "Maximum balloon altitude: " + max + " meters (reported by station DL0TOP)", "",
                "Lowest recorded temperature was -63.97" + degree + " celsius at 12150.0 meters altitude.", "",
                "Minimum altitude detected on descent was " + min + " meters, reported by station DL0LOW."};
        };
        const QByteArray c31 = fixture("counted_31.json");
        QTest::newRow("31 counted, en_US") << c31 << QByteArray("en_US.UTF-8")
                                           << counted("13,000", "13,050.5", "9,876.5");
        QTest::newRow("31 counted, de_DE") << c31 << QByteArray("de_DE.UTF-8")
                                           << counted("13.000", "13.050,5", "9.876,5");

        // 1000 records, one with an altitude of 123456.7 m.
        QByteArray many = R"([{"subtype": "RS41", "serial": "K", "alt": 123456.7})";
        // The loop starts at 1 because the literal already holds the first record, so 999 empty
        // objects bring the total to exactly 1000, the smallest count that needs a separator.
        // Empty records are valid: they add to the total and to nothing else.
        for (int i = 1; i < 1000; ++i)
            many += ", {}";
        many += "]";
        auto manyLines = [&](const QString& alt, const QString& count) {
            return QStringList{title, "", "Balloon RS41 #K was first detected at " + alt + " meters", "",
                               "Of " + count + " JSON data records, 0 include both altitude and temperature.", "",
                               "Maximum balloon altitude: " + alt + " meters", ""};
        };
        // Altitudes are written with six significant digits, so 123456.7 is rounded to 123457 in
        // all three rows, and grouping is applied to the rounded number.
        QTest::newRow("1000 records, C") << many << QByteArray("C") << manyLines("123457", "1000");
        QTest::newRow("1000 records, en_US") << many << QByteArray("en_US.UTF-8") << manyLines("123,457", "1,000");
        QTest::newRow("1000 records, de_DE") << many << QByteArray("de_DE.UTF-8") << manyLines("123.457", "1.000");
    }
    // Repeats the run of summary() under the locale of the row. A locale that is not installed
    // makes the row fail at the check of the guard, unlike in groupingThreeTwo(), which skips.
    void locales()
    {
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, expected);
        const JsonValue data = json(records);  // read before: reading never depends on the locale
        LocaleGuard guard(locale.constData());
        QVERIFY(guard.ok());
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = data;
        compareLines(runFlightSummary(state).lines, expected);
    }

    // Covers grouping that is not by threes throughout: the last three digits form one group and
    // those before them go in pairs, so 123457 becomes 1,23,457. The first locale of the list that
    // is installed and really groups this way decides the test.
    void groupingThreeTwo()
    {
        const JsonValue data = json(R"([{"subtype": "a", "serial": "b", "alt": 123456.7}])");
        for (const char* name : {"en_IN.UTF-8", "hi_IN.UTF-8"}) {
            LocaleGuard guard(name);
            // Having the locale is not enough, because its grouping may be defined differently
            // from one system to another. In the C library's format "\3\2" means one group of
            // three, then groups of two for the rest.
            if (!guard.ok() || std::strcmp(std::localeconv()->grouping, "\3\2") != 0)
                continue;
            // The line builder is called directly with a ready name, so no ProgramState is needed.
            // Index 2 is the first detection line, after the title and the blank line.
            const QStringList lines = flightSummaryLines(data, QStringLiteral("a #b"));
            QCOMPARE(lines.at(2), QStringLiteral("Balloon a #b was first detected at 1,23,457 meters"));
            return;
        }
        QSKIP("no locale with grouping 3;2 is installed");
    }

    // The rows are ordered by how far the command gets before it fails. First the track name
    // cannot be made and stays "earlier"; then the name is set but a record breaks the pass over
    // the data, with no line kept; last, a single line cannot be written and the ones before it
    // remain.
    void dataModelBreaks_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("linesBefore");  // lines the command keeps
        QTest::addColumn<QString>("trkName");  // after the command
        // The head opens an object and ends after a comma, so each row goes on with further
        // members and has to close the brace and the array itself.
        const QByteArray head = R"({"subtype": "a", "serial": "b", )";
        QTest::newRow("object, not an array") << QByteArray(R"({"subtype": "a", "serial": "b", "alt": 1})")
            << 0 << "earlier";
        // A bare number or null is not treated as empty data, which would be refused; the command
        // starts and then fails.
        QTest::newRow("number") << QByteArray("42") << 0 << "earlier";
        QTest::newRow("null") << QByteArray("null") << 0 << "earlier";
        QTest::newRow("string") << QByteArray(R"("records")") << 0 << "earlier";
        QTest::newRow("first element not an object") << QByteArray("[[1, 2]]") << 0 << "earlier";
        // The first record is good, so the track name is already "a #b" when the 5 is met. All
        // records are gone through before the first line is made, which is why not even the title
        // is kept.
        QTest::newRow("later element not an object") << "[" + head + R"("alt": 1}, 5])" << 0 << "a #b";
        QTest::newRow("alt a word") << "[" + head + R"("alt": "high"})" + "]" << 0 << "a #b";
        QTest::newRow("alt null") << "[" + head + R"("alt": 1}, {"alt": null}])" << 0 << "a #b";
        QTest::newRow("alt true") << "[" + head + R"("alt": 1}, {"alt": true}])" << 0 << "a #b";
        // Altitudes may be strings, but only with a decimal point, whatever the locale: "500.50"
        // is accepted in the full flight and "12,5" is not.
        QTest::newRow("alt with decimal comma") << "[" + head + R"("alt": "12,5"}])" << 0 << "a #b";
        // Temperatures are stricter than altitudes: even the numeric string "-5" fails once the
        // record is counted, that is, has an altitude below 13000 m. The same kinds of value at or
        // above the limit pass in summary().
        QTest::newRow("counted temp a string") << "[" + head + R"("alt": 100, "temp": "-5"}])" << 0 << "a #b";
        QTest::newRow("counted temp null") << "[" + head + R"("alt": 100}, {"alt": 50, "temp": null}])" << 0 << "a #b";
        QTest::newRow("counted temp bool") << "[" + head + R"("alt": 100, "temp": false}])" << 0 << "a #b";
        // From here on the records themselves can be read and the failure lies in one line. Title,
        // blank line and first detection are complete, so three lines stay when the distance
        // cannot be worked out.
        QTest::newRow("position not a point")
            << "[" + head + R"("alt": 1, "uploader_callsign": "X", "uploader_position": "52;8", "position": "52,8"}])"
            << 3 << "a #b";
        QTest::newRow("station position not a point")
            << "[" + head + R"("alt": 1, "uploader_callsign": "X", "uploader_position": true, "position": "52,8"}])"
            << 3 << "a #b";
        // Line numbers in the row names count the fullest form of the summary, in which the
        // distance lines are 4, 10 and 15. Having both positions is what calls for a distance
        // line, and that line needs a callsign; without positions a missing callsign is allowed.
        QTest::newRow("no callsign for line 4")
            << "[" + head + R"("alt": 1, "uploader_position": "52,8", "position": "52,8"}])" << 3 << "a #b";
        QTest::newRow("no callsign for line 10")
            << "[" + head + R"("alt": 1}, {"alt": 2, "uploader_position": "52,8", "position": "52,8"}])" << 7 << "a #b";
        // The altitude falls from 9 to 2, so the second record gives the minimum. The nine lines
        // kept are the title, first detection, record count, maximum and minimum with the four
        // blank lines between them; the distance after the minimum fails.
        QTest::newRow("no callsign for line 15")
            << "[" + head + R"("alt": 9}, {"alt": 2, "uploader_position": "52,8", "position": "52,8"}])" << 9 << "a #b";
        QTest::newRow("callsign not a string, line 4")
            << "[" + head + R"("alt": 1, "uploader_callsign": 4, "uploader_position": "52,8", "position": "52,8"}])"
            << 3 << "a #b";
        // The list is accepted as callsign in the first detection line and fails only in the
        // maximum line, after six lines: title, first detection and record count, each followed by
        // a blank line.
        QTest::newRow("callsign not a string, line 9") << "[" + head + R"("alt": 1, "uploader_callsign": ["X"]}])"
            << 6 << "a #b";
        QTest::newRow("callsign not a string, line 14")
            << "[" + head + R"("alt": 9}, {"alt": 2, "uploader_callsign": null}])" << 8 << "a #b";
    }
    // Checks that broken data ends in the status "failed" with the finished lines kept, and is not
    // reported as a refusal. The track name tells whether the failure came before or after the
    // name was stored.
    void dataModelBreaks()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, linesBefore);
        QFETCH(QString, trkName);
        LocaleGuard guard("C");
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = json(records);
        // A value that no row's records can produce, so an unchanged name can be told from a newly
        // set one.
        state.trkName = QStringLiteral("earlier");
        const SummaryOutcome outcome = runFlightSummary(state);
        QVERIFY(!outcome.refused());
        QCOMPARE(outcome.status, SummaryStatus::failed);
        QCOMPARE(outcome.lines.size(), linesBefore);
        if (linesBefore > 0)
            QCOMPARE(outcome.lines.at(0), title);
        QCOMPARE(state.trkName, trkName);
        // The line builder reports the same data by an exception instead of a status, so a direct
        // caller has to catch DataModelError. The name passed in plays no part in the failure.
        QVERIFY_EXCEPTION_THROWN(flightSummaryLines(state.data, QStringLiteral("x")), DataModelError);
    }

    // The track name needs `subtype` and `serial` of the first record.
    void trackNameBreaks_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::newRow("no serial") << QByteArray(R"([{"subtype": "a", "alt": 1}])");
        QTest::newRow("no subtype") << QByteArray(R"([{"serial": "b", "alt": 1}])");
    }
    // A missing name member makes the command fail before it has any line, and the name of an
    // earlier run stays in the state; half a name is never stored. This differs from a member that
    // is null, which is accepted.
    void trackNameBreaks()
    {
        QFETCH(QByteArray, records);
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = json(records);
        state.trkName = QStringLiteral("earlier");
        const SummaryOutcome outcome = runFlightSummary(state);
        QVERIFY(!outcome.refused());
        QCOMPARE(outcome.status, SummaryStatus::failed);
        QVERIFY(outcome.lines.isEmpty());
        QCOMPARE(state.trkName, QStringLiteral("earlier"));
    }

    // The log type is checked before the data: an unidentified log with an empty array is reported
    // as not JSON, not as having no data. Empty means an array, an object or a string with nothing
    // in it.
    void preconditions_data()
    {
        // Log type and status travel as a number and as message text. The comparison can tell the
        // two refusals apart only as long as their messages differ.
        QTest::addColumn<int>("logType");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("status");
        const QByteArray records = R"([{"subtype": "a", "serial": "b", "alt": 1}])";
        QTest::newRow("not identified") << 0 << records << statusMessage(SummaryStatus::notJson);
        QTest::newRow("auto_rx log") << 1 << records << statusMessage(SummaryStatus::notJson);
        QTest::newRow("rdzTTGOsonde log") << 2 << records << statusMessage(SummaryStatus::notJson);
        QTest::newRow("not identified, empty") << 0 << QByteArray("[]") << statusMessage(SummaryStatus::notJson);
        QTest::newRow("empty array") << 3 << QByteArray("[]") << statusMessage(SummaryStatus::noJsonData);
        QTest::newRow("empty object") << 3 << QByteArray("{}") << statusMessage(SummaryStatus::noJsonData);
        QTest::newRow("empty string") << 3 << QByteArray(R"("")") << statusMessage(SummaryStatus::noJsonData);
    }
    // A refusal differs from a failure in that the command does not start: there are no lines, and
    // the track name of an earlier run is kept.
    void preconditions()
    {
        QFETCH(int, logType);
        QFETCH(QByteArray, data);
        QFETCH(QString, status);
        ProgramState state;
        state.logType = LogType(logType);
        state.data = json(data);
        state.trkName = QStringLiteral("earlier");
        const SummaryOutcome outcome = runFlightSummary(state);
        QVERIFY(outcome.refused());
        QCOMPARE(statusMessage(outcome.status), status);
        QVERIFY(outcome.lines.isEmpty());
        QCOMPARE(state.trkName, QStringLiteral("earlier"));
    }

    // The name is built from the first record as subtype, a space, "#" and serial, and the same
    // text appears in the first detection line.
    void setsTrackName()
    {
        ProgramState state;
        state.logType = LogTypeJson;
        state.data = json(fullFlight);
        const SummaryOutcome outcome = runFlightSummary(state);
        QCOMPARE(state.trkName, QStringLiteral("RS41 #S1"));
        // The 24 characters end before the altitude, so this check holds in any locale and needs
        // no LocaleGuard.
        QCOMPARE(outcome.lines.at(2).left(24), QStringLiteral("Balloon RS41 #S1 was fir"));
    }
};

// Supplies a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// moc output is included after it because a class with Q_OBJECT that is defined in a source file
// needs its generated code in the same translation unit.
QTEST_GUILESS_MAIN(TestFlightSummary)
#include "tst_flight_summary.moc"
