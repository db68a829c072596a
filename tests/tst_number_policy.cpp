// One flight written in every format under every test locale: each quantity
// (a coordinate, a height, a temperature, a rate, a duration, a time, an
// elevation angle) has one text in every output that shows it, as a fact
// (the reports, the pages, the table, the live lines) and as a track (GPX
// 1.1, KML, the sounding file); plain where a file is read by programs, in
// the user's number format where people read it.

#include "flight/flight_analysis.h"
#include "flight/flight_events.h"
#include "flight/landing/flight_ends.h"
#include "flight/landing/ground.h"
#include "flight/page/html_report.h"
#include "flight/page/season_page.h"
#include "flight/read/read_flight.h"
#include "flight/sounding/sounding.h"
#include "flight/write/flight_row.h"
#include "flight/write/flight_table.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/write/report_json.h"
#include "flight/write/report_text.h"
#include "flight/write/sounding_csv.h"
#include "live/live_estimate.h"
#include "live/live_line.h"
#include "support/flight_fixtures.h"
#include "support/locale_guard.h"
#include "support/test_files.h"

#include <QtTest>

#include <QRegularExpression>

#include <map>

using namespace tarnwick;
using namespace tarnwick::flight;

namespace {

// burst.log with a burst fix finer than any rule keeps: its time with
// milliseconds, its place to 1e-7 degree, its height and temperature to
// 1e-3; and a last fix (where the predicted descent starts) to 1e-3 m.
QByteArray fineBurstLog()
{
    QByteArray log = fileBytes(flightDataDir() + QStringLiteral("burst.log"));
    const auto replace = [&log](const char* from, const char* to) {
        QVERIFY2(log.contains(from), from);
        log.replace(from, to);
    };
    replace("2021-05-06T11:22:13.000Z,S1234567,1600,52.20455,8.27515,3143.9,5.1,3.2,123.4,-76.3,",
            "2021-05-06T11:22:13.250Z,S1234567,1600,52.2045549,8.2751451,3143.876,5.1,3.2,123.4,-76.3456,");
    replace("2021-05-06T11:26:13.000Z,S1234567,1840,52.24299,8.33583,455.3,",
            "2021-05-06T11:26:13.000Z,S1234567,1840,52.24299,8.33583,455.347,");
    return log;
}

// The station whose view the reports and the table give.
const StationPlace station{52.0, 8.0, 60.0};

// Every output of the flight, by name.
std::map<QString, QByteArray> allOutputs(const Flight& flight)
{
    const FlightEvents heard = findEvents(flight);
    const FlightEnds ends = estimateEnds(flight, heard, GroundOptions{});
    const FlightEvents events = withEstimatedEnds(heard, ends);
    const FlightAnalysis analysis = analysisOf(flight, events, &ends, station);
    const FlightAnalysis track = analysisOf(flight, events, &ends);  // the tracks take no station
    const FlightRow row = flightRow(flight, analysis);
    const live::LiveEstimate now = live::estimateNow(flight, Ground(GroundOptions{}));
    std::map<QString, QByteArray> out;
    out["report"] = reportLines(flight, analysis).join(QLatin1Char('\n')).toUtf8();
    out["page"] = htmlReport(flight, analysis);
    out["season page"] = seasonPage({SeasonFlight{QStringLiteral("fine.log"), QString(), row}}, true);
    out["live text"] = live::liveTextLine(flight, now, std::nullopt);
    out["JSON"] = reportJson(flight, analysis);
    out["table"] = tableLine(QStringLiteral("fine.log"), row, true);
    out["live JSON"] = live::liveJsonLine(flight, now, std::nullopt);
    out["GPX 1.1"] = writeGpx11(flight, track);
    out["KML"] = writeKml(flight, track);
    out["sounding"] = writeSoundingCsv(analysis.sounding.levels);
    return out;
}

// The outputs for programs: the same bytes in every locale.
const char* const plainOutputs[] = {"JSON", "table", "live JSON", "GPX 1.1", "KML", "sounding"};

// `plain` ("-1234.5") in the number format of `locale`, written here
// without the C library: grouped by thousands with "," and a decimal point
// for en_US, "." and a decimal comma for de_DE, as it is for C.
QString inLocale(const QString& plain, const QString& locale)
{
    if (locale == QLatin1String("C"))
        return plain;
    const bool german = locale.startsWith(QLatin1String("de_DE"));
    const QString sign = plain.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    const QString digits = plain.mid(sign.size());
    const int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, german ? QLatin1Char('.') : QLatin1Char(','));
    const QString fraction = point < 0 ? QString() : (german ? QStringLiteral(",") : QStringLiteral(".")) + digits.mid(point + 1);
    return sign + whole + fraction;
}

// "52.25310" as a plain number: "52.2531".
QString withoutTrailingZeros(QString text)
{
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The first capture of `pattern` in `text`, or a failed test.
QString captured(const QByteArray& text, const QString& pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(QString::fromUtf8(text));
    if (!m.hasMatch())
        qWarning().noquote() << "no" << pattern << "in" << text.left(4000);
    return m.captured(1);
}

}  // namespace

class TestNumberPolicy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QVERIFY2(guard.ok(), locale);
        }
        flight_ = readFlight(fineBurstLog(), Source::AutoRx);
        QVERIFY(!flight_.fixes.empty());
        LocaleGuard c("C");
        plain_ = allOutputs(flight_);
    }

    void sameTextInEveryOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("text");  // as it is in the C locale
        QTest::addColumn<bool>("localized");  // in the user's number format elsewhere

        // The burst as a fact: its time to the second, its place to 5
        // decimals, its height to the metre, its temperature to 0.1.
        const auto people = [](const char* output, const QString& text) {
            QTest::addRow("%s: %s", output, qPrintable(text)) << QString::fromLatin1(output) << text << true;
        };
        const auto plain = [](const char* output, const QString& text) {
            QTest::addRow("%s: %s", output, qPrintable(text)) << QString::fromLatin1(output) << text << false;
        };
        const QString burstPlace = QStringLiteral("2021-05-06T11:22:13Z at 52.20455\u00b0 N, 8.27515\u00b0 E, ");
        for (const char* output : {"report", "page"}) {
            plain(output, burstPlace);  // coordinates are locale-free for people too
            people(output, QStringLiteral("3144 m"));
            people(output, QStringLiteral("-76.3 \u00b0C"));
            people(output, QStringLiteral("5.1 m/s"));
            plain(output, QStringLiteral("0 h 14 min 0 s"));
        }
        plain("JSON", QStringLiteral(R"("burst":{"time":"2021-05-06T11:22:13Z","lat":52.20455,"lon":8.27515,"alt":3144,"temp":-76.3,)"));
        plain("JSON", QStringLiteral(R"("ascent_rate_m_s":5.1,)"));
        plain("JSON", QStringLiteral(R"("duration_s":840,)"));
        plain("table", QStringLiteral(",2021-05-06T11:22:13Z,52.20455,8.27515,3144,"));
        plain("table", QStringLiteral(",3144,5.1,"));        // highest, ascent rate
        plain("table", QStringLiteral(",840,-76.3,3144,"));  // duration, lowest temperature and its height
        people("season page", QStringLiteral("<td>3144</td><td>3144</td><td>5.1</td>"));
        plain("season page", QStringLiteral("<td>0 h 14 min 0 s</td>"));
        plain("season page", QStringLiteral(">2021-05-06T11:12:13Z<"));  // the launch, as the report gives it
        plain("report", QStringLiteral("Launch (heard):        2021-05-06T11:12:13Z at "));

        // The burst as a track point: its time to the millisecond, its place
        // to 7 decimals, height and temperature to 0.01.
        plain("GPX 1.1", QStringLiteral(R"(<trkpt lat="52.2045549" lon="8.2751451"><ele>3143.88</ele><time>2021-05-06T11:22:13.250Z</time>)"));
        plain("GPX 1.1", QStringLiteral("<gpxtpx:atemp>-76.35</gpxtpx:atemp>"));
        plain("KML", QStringLiteral("8.2751451,52.2045549,3143.88"));
        plain("KML", QStringLiteral("<description>2021-05-06T11:22:13.250Z, altitude 3143.88 m</description>"));
        plain("sounding", QStringLiteral("2021-05-06T11:22:13.250Z,"));
        plain("sounding", QStringLiteral(",3143.88,-76.35,"));
        plain("sounding", QStringLiteral(",52.2045549,8.2751451,"));
        // The predicted descent starts at the last fix: the track's height,
        // not one rounded otherwise.
        plain("GPX 1.1", QStringLiteral(R"(<trkpt lat="52.24299" lon="8.33583"><ele>455.35</ele>)"));
        plain("GPX 1.1", QStringLiteral(R"(<rtept lat="52.24299" lon="8.33583"><ele>455.35</ele>)"));
        plain("KML", QStringLiteral("8.33583,52.24299,455.35 "));

        // The last fix as a fact, and as the live lines give it.
        plain("report", QStringLiteral("Last fix:              2021-05-06T11:26:13Z at 52.24299\u00b0 N, 8.33583\u00b0 E, "));
        people("report", QStringLiteral("455 m, vertical speed -8.4 m/s"));
        plain("live text", QStringLiteral("S1234567 2021-05-06T11:26:13Z 455 m -8.4 m/s; landing "));
        plain("JSON", QStringLiteral(R"("last":{"time":"2021-05-06T11:26:13Z","lat":52.24299,"lon":8.33583,"alt":455,)"));
        plain("live JSON", QStringLiteral(R"("time":"2021-05-06T11:26:13Z","lat":52.24299,"lon":8.33583,"alt":455,"vel_v":-8.4,)"));
    }

    void sameTextInEveryOutput()
    {
        QFETCH(QString, output);
        QFETCH(QString, text);
        QFETCH(bool, localized);
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const QByteArray written = allOutputs(flight_).at(output);
            const QString expected = localized ? localizedNumbers(text, QString::fromLatin1(locale)) : text;
            QVERIFY2(QString::fromUtf8(written).contains(expected),
                     qPrintable(QStringLiteral("%1 under %2 lacks \"%3\"").arg(output, QLatin1String(locale), expected)));
        }
    }

    // The computed facts (the predicted landing and its search radius, the
    // elevation angle from the station) are found in the report and must read the same in every
    // other output that gives them.
    void computedFactsAgree()
    {
        const QByteArray& report = plain_.at("report");
        const QString time = captured(report, QStringLiteral("Landing \\(predicted\\): +(\\S+) at "));
        const QString lat = captured(report, QStringLiteral("Landing \\(predicted\\): +\\S+ at ([0-9.]+)\u00b0 N"));
        const QString lon = captured(report, QStringLiteral("Landing \\(predicted\\): +\\S+ at [0-9.]+\u00b0 N, ([0-9.]+)\u00b0 E"));
        const QString elevation = captured(report, QStringLiteral("Station: .*, last [0-9.]+ km at (-?[0-9.]+)\u00b0"));
        const QString radius = captured(plain_.at("JSON"), QStringLiteral("\"radius_m\":([0-9]+),"));
        QVERIFY(!time.isEmpty() && !lat.isEmpty() && !lon.isEmpty() && !elevation.isEmpty() && !radius.isEmpty());
        QCOMPARE(lat.section(QLatin1Char('.'), 1).size(), 5);
        QCOMPARE(elevation.section(QLatin1Char('.'), 1).size(), 2);
        const QString latPlain = withoutTrailingZeros(lat), lonPlain = withoutTrailingZeros(lon);
        const std::pair<const char*, QString> expected[] = {
            {"season page", lat + QStringLiteral("\u00b0 N, ") + lon + QStringLiteral("\u00b0 E (predicted)")},
            {"page", lat + QStringLiteral("\u00b0 N, ") + lon + QStringLiteral("\u00b0 E")},
            {"live text", QStringLiteral("landing %1 %2 %3 ").arg(time, lat, lon)},
            {"live text", QStringLiteral(" m \u00b1%1 m").arg(radius)},
            {"live JSON", QStringLiteral(R"("radius_m":%1,)").arg(radius)},
            {"GPX 1.1", QStringLiteral("<desc>search radius %1 m;").arg(radius)},
            {"KML", QStringLiteral("<description>radius %1 m</description>").arg(radius)},
            {"JSON", QStringLiteral(R"("landing":{"time":"%1","lat":%2,"lon":%3,)").arg(time, latPlain, lonPlain)},
            {"live JSON", QStringLiteral(R"("landing":{"time":"%1","lat":%2,"lon":%3,)").arg(time, latPlain, lonPlain)},
            {"table", QStringLiteral(",predicted,%1,%2,%3,%4,").arg(time, latPlain, lonPlain, radius)},
            {"JSON", QStringLiteral(R"("last_elevation_deg":%1,)").arg(withoutTrailingZeros(elevation))},
            {"table", QStringLiteral(",%1,").arg(withoutTrailingZeros(elevation))},
        };
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const std::map<QString, QByteArray> outputs = allOutputs(flight_);
            for (const auto& [output, text] : expected)
                QVERIFY2(QString::fromUtf8(outputs.at(output)).contains(text),
                         qPrintable(QStringLiteral("%1 under %2 lacks \"%3\"").arg(output, QLatin1String(locale), text)));
            QVERIFY2(QString::fromUtf8(outputs.at("report")).contains(QStringLiteral(" at %1\u00b0").arg(inLocale(elevation, QLatin1String(locale)))),
                     locale);
        }
    }

    // What programs read does not change with the locale, byte for byte.
    void plainOutputsIgnoreTheLocale()
    {
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            const std::map<QString, QByteArray> outputs = allOutputs(flight_);
            for (const char* output : plainOutputs)
                QVERIFY2(outputs.at(output) == plain_.at(output), qPrintable(QStringLiteral("%1 under %2").arg(QLatin1String(output), QLatin1String(locale))));
        }
    }

private:
    // `text` with each of its numbers (not those in times or coordinates:
    // the rows mark the numbers of people with their units) in the locale's format.
    static QString localizedNumbers(const QString& text, const QString& locale)
    {
        static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
        QString out;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = number.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += text.mid(at, m.capturedStart() - at) + inLocale(m.captured(), locale);
            at = m.capturedEnd();
        }
        return out + text.mid(at);
    }

    Flight flight_;
    std::map<QString, QByteArray> plain_;
};

QTEST_GUILESS_MAIN(TestNumberPolicy)
#include "tst_number_policy.moc"
