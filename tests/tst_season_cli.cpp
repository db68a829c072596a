// tarnwick-convert over a season, run as a process: the table against the
// reports of the same files, its order whatever -j, folders as FILE, the
// station's view of a flight of known geometry, the season page, the table
// made through GNU parallel, and one folder sync for a folder of files.
#include "support/convert_process.h"
#include "support/html_page.h"
#include "support/sanitizer.h"
#include "support/test_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMap>
#include <QTest>

#include <cmath>

namespace {

const QString program = QStringLiteral(TARNWICK_CONVERT);

// The season: a burst with temperatures (auto_rx), one lost still rising,
// one heard on the ground, one without temperature, a telemetry download and
// the archive's summary of three frames.
const QStringList season{QStringLiteral("burst.log"),   QStringLiteral("rising.log"),   QStringLiteral("landed.log"),
                         QStringLiteral("notemp.log"),  QStringLiteral("stations.json"), QStringLiteral("summary.json")};

QString fixturePath(const QString& name)
{
    const QString season = QStringLiteral(TARNWICK_TEST_DATA "/season/") + name;
    return QFile::exists(season) ? season : QStringLiteral(TARNWICK_TEST_DATA "/flight/") + name;
}

void copySeason(const QString& dir, const QStringList& names = season)
{
    for (const QString& name : names)
        writeFile(QDir(dir).filePath(name), fileBytes(fixturePath(name)));
}

QStringList lines(const QByteArray& text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The fields of one CSV line, quotes as RFC 4180 has them.
QStringList csvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
            fields.last() += line.at(++i);
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

// The table as one map of column to field a row.
std::vector<QMap<QString, QString>> table(const QByteArray& out)
{
    const QStringList all = lines(out);
    std::vector<QMap<QString, QString>> rows;
    if (all.isEmpty())
        return rows;
    const QStringList header = csvFields(all.first());
    for (const QString& line : all.mid(1)) {
        const QStringList f = csvFields(line);
        QMap<QString, QString> row;
        for (int i = 0; i < header.size(); ++i)
            row.insert(header.at(i), f.value(i, QStringLiteral("<missing>")));
        rows.push_back(row);
    }
    return rows;
}

double number(const QString& field)
{
    return field.isEmpty() ? std::nan("") : tarnwick::parseDecimal(field);
}

// A field of the table against a number of the report: the same within the
// table's rounding, or both unknown.
bool agrees(const QString& field, const QJsonValue& value, double rounding)
{
    if (value.isNull() || value.isUndefined())
        return field.isEmpty();
    return std::fabs(number(field) - value.toDouble()) <= rounding / 2 + 1e-9;
}

}  // namespace

class TestSeasonCli : public QObject {
    Q_OBJECT

private slots:
    // Each row says what the report of the same file says, column by column.
    void tableAgreesWithReports()
    {
        QTemporaryDir dir;
        copySeason(dir.path());
        // The files' heights taken as they are, for the figures by hand below.
        const QStringList asTheyAre{QStringLiteral("--heights"), QStringLiteral("sea-level")};
        const Run tableRun = convert(QStringList{QStringLiteral("--table"), QStringLiteral("-j"), QStringLiteral("1")} + asTheyAre + season,
                                     dir.path());
        QCOMPARE(tableRun.exitCode, 0);
        QCOMPARE(lines(tableRun.err), QStringList{QStringLiteral("6 files: 6 listed, 0 failed")});
        const Run reportRun = convert(QStringList{QStringLiteral("--report-json")} + asTheyAre + season, dir.path());
        QCOMPARE(reportRun.exitCode, 0);
        const std::vector<QMap<QString, QString>> rows = table(tableRun.out);
        const QStringList reports = lines(reportRun.out);
        QCOMPARE(int(rows.size()), season.size());
        QCOMPARE(reports.size(), season.size());
        for (int i = 0; i < season.size(); ++i) {
            const QMap<QString, QString>& row = rows[std::size_t(i)];
            const QJsonObject report = QJsonDocument::fromJson(reports.at(i).toUtf8()).object();
            const QString where = season.at(i) + QLatin1Char(' ');
            QVERIFY2(!row.values().contains(QStringLiteral("<missing>")), qPrintable(where));
            QCOMPARE(row.value(QStringLiteral("file")), season.at(i));
            QCOMPARE(row.value(QStringLiteral("serial")), report.value(QStringLiteral("serial")).toString());
            QCOMPARE(row.value(QStringLiteral("type")), report.value(QStringLiteral("type")).toString());
            QCOMPARE(row.value(QStringLiteral("input")), report.value(QStringLiteral("source")).toString());
            QCOMPARE(number(row.value(QStringLiteral("fixes"))), report.value(QStringLiteral("fixes")).toDouble());
            const QJsonObject first = report.value(QStringLiteral("first")).toObject();
            QCOMPARE(row.value(QStringLiteral("first_time")), first.value(QStringLiteral("time")).toString());
            QVERIFY2(agrees(row.value(QStringLiteral("first_lat")), first.value(QStringLiteral("lat")), 1e-5), qPrintable(where));
            QVERIFY2(agrees(row.value(QStringLiteral("first_alt_m")), first.value(QStringLiteral("alt")), 1), qPrintable(where));
            for (const char* end : {"launch", "landing"}) {
                const QString column = QLatin1String(end);
                const QJsonValue place = report.value(column);
                QCOMPARE(row.value(column), place.isNull() ? QString()
                                            : place[QStringLiteral("heard")].toBool() ? QStringLiteral("heard")
                                            : column == QLatin1String("launch")       ? QStringLiteral("estimated")
                                                                                       : QStringLiteral("predicted"));
                QCOMPARE(row.value(column + QStringLiteral("_time")), place[QStringLiteral("time")].toString());
                QVERIFY2(agrees(row.value(column + QStringLiteral("_lat")), place.isNull() ? QJsonValue() : place[QStringLiteral("lat")], 1e-5),
                         qPrintable(where + column));
                QVERIFY2(agrees(row.value(column + QStringLiteral("_lon")), place.isNull() ? QJsonValue() : place[QStringLiteral("lon")], 1e-5),
                         qPrintable(where + column));
            }
            // The search radius of a predicted landing, as the report gives it; none for a heard one.
            const QJsonValue landing = report.value(QStringLiteral("landing"));
            QVERIFY2(agrees(row.value(QStringLiteral("landing_radius_m")),
                            landing.isNull() ? QJsonValue() : landing[QStringLiteral("radius_m")], 10),
                     qPrintable(where));
            const QJsonValue burst = report.value(QStringLiteral("burst"));
            QCOMPARE(row.value(QStringLiteral("burst_time")), burst.toObject().value(QStringLiteral("time")).toString());
            QVERIFY2(agrees(row.value(QStringLiteral("burst_alt_m")), burst.isNull() ? QJsonValue() : burst[QStringLiteral("alt")], 1),
                     qPrintable(where));
            QVERIFY2(agrees(row.value(QStringLiteral("burst_lon")), burst.isNull() ? QJsonValue() : burst[QStringLiteral("lon")], 1e-5),
                     qPrintable(where));
            for (const auto& [column, member] : {std::pair{"ascent_rate_m_s", "ascent_rate_m_s"},
                                                 std::pair{"descent_rate_m_s", "descent_rate_m_s"}})
                QVERIFY2(agrees(row.value(QLatin1String(column)), report.value(QLatin1String(member)), 0.1),
                         qPrintable(where + QLatin1String(column)));
            QVERIFY2(agrees(row.value(QStringLiteral("duration_s")), report.value(QStringLiteral("duration_s")), 1), qPrintable(where));
            const QJsonValue coldest = report.value(QStringLiteral("lowest_temperature"));
            QVERIFY2(agrees(row.value(QStringLiteral("lowest_temp_c")), coldest.isNull() ? QJsonValue() : coldest[QStringLiteral("temp")], 0.1),
                     qPrintable(where));
            QVERIFY2(agrees(row.value(QStringLiteral("lowest_temp_alt_m")), coldest.isNull() ? QJsonValue() : coldest[QStringLiteral("alt")], 1),
                     qPrintable(where));
            const QJsonObject stations = report.value(QStringLiteral("stations")).toObject();
            QCOMPARE(number(row.value(QStringLiteral("stations"))), stations.value(QStringLiteral("count")).toDouble(0));
            QCOMPARE(row.value(QStringLiteral("first_station")), stations.value(QStringLiteral("first")).toString());
            // Sea-level air is denser: the sea-level rate is the slower one, and both or neither are known.
            const double rate = number(row.value(QStringLiteral("descent_rate_m_s")));
            const double seaLevel = number(row.value(QStringLiteral("sea_level_descent_rate_m_s")));
            QCOMPARE(std::isnan(rate), std::isnan(seaLevel));
            if (rate < 0)
                QVERIFY2(seaLevel > rate && seaLevel < 0, qPrintable(where));
        }
        // The shapes the season has: no burst while rising, heard on the ground, no temperature,
        // what three frames tell.
        QCOMPARE(rows[1].value(QStringLiteral("burst_time")), QString());
        QCOMPARE(rows[2].value(QStringLiteral("landing")), QStringLiteral("heard"));
        QCOMPARE(rows[2].value(QStringLiteral("landing_radius_m")), QString());
        // Heard falling, not lying: the landing is the one predicted, with its search radius.
        QCOMPARE(rows[0].value(QStringLiteral("landing")), QStringLiteral("predicted"));
        QVERIFY(number(rows[0].value(QStringLiteral("landing_radius_m"))) > 0);
        QCOMPARE(rows[1].value(QStringLiteral("landing")), QString());  // lost while rising: nothing to predict from
        QCOMPARE(rows[3].value(QStringLiteral("lowest_temp_c")), QString());
        QCOMPARE(rows[5].value(QStringLiteral("fixes")), QStringLiteral("3"));
        QCOMPARE(rows[5].value(QStringLiteral("burst_alt_m")), QStringLiteral("33120"));
        QCOMPARE(rows[5].value(QStringLiteral("highest_m")), QStringLiteral("33120"));
        QCOMPARE(rows[5].value(QStringLiteral("descent_rate_m_s")), QString());  // one frame in the last two minutes
    }

    // The predicted landing on the ground given: the table's and the report's
    // the same, and a higher ground ends the fall sooner than sea level.
    void tableLandingOnGroundGiven()
    {
        QTemporaryDir dir;
        const QStringList files{QStringLiteral("burst.log")};
        copySeason(dir.path(), files);
        const QStringList ground{QStringLiteral("--ground-alt"), QStringLiteral("300")};
        const Run tableRun = convert(QStringList{QStringLiteral("--table")} + ground + files, dir.path());
        QCOMPARE(tableRun.exitCode, 0);
        const Run seaLevelRun = convert(QStringList{QStringLiteral("--table")} + files, dir.path());
        QCOMPARE(seaLevelRun.exitCode, 0);
        const Run reportRun = convert(QStringList{QStringLiteral("--report-json")} + ground + files, dir.path());
        QCOMPARE(reportRun.exitCode, 0);
        const std::vector<QMap<QString, QString>> rows = table(tableRun.out);
        const std::vector<QMap<QString, QString>> seaLevel = table(seaLevelRun.out);
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(int(seaLevel.size()), 1);
        const QJsonValue landing = QJsonDocument::fromJson(reportRun.out).object().value(QStringLiteral("landing"));
        QCOMPARE(landing[QStringLiteral("ground")].toString(), QStringLiteral("given"));
        QCOMPARE(rows[0].value(QStringLiteral("landing")), QStringLiteral("predicted"));
        QCOMPARE(rows[0].value(QStringLiteral("landing_time")), landing[QStringLiteral("time")].toString());
        QVERIFY(agrees(rows[0].value(QStringLiteral("landing_lat")), landing[QStringLiteral("lat")], 1e-5));
        QVERIFY(agrees(rows[0].value(QStringLiteral("landing_lon")), landing[QStringLiteral("lon")], 1e-5));
        QVERIFY(agrees(rows[0].value(QStringLiteral("landing_radius_m")), landing[QStringLiteral("radius_m")], 10));
        QVERIFY(rows[0].value(QStringLiteral("landing_time")) < seaLevel[0].value(QStringLiteral("landing_time")));
    }

    // Rows in the order of the files whatever -j; the same bytes.
    void tableOrderWhateverJobs()
    {
        QTemporaryDir dir;
        copySeason(dir.path());
        QStringList shuffled{season.at(4), season.at(0), season.at(5), season.at(2), season.at(1), season.at(3)};
        shuffled = shuffled + shuffled;  // more files than jobs
        const Run one = convert(QStringList{QStringLiteral("--table"), QStringLiteral("-j"), QStringLiteral("1")} + shuffled, dir.path());
        QCOMPARE(one.exitCode, 0);
        const std::vector<QMap<QString, QString>> rows = table(one.out);
        QCOMPARE(int(rows.size()), shuffled.size());
        for (int i = 0; i < shuffled.size(); ++i)
            QCOMPARE(rows[std::size_t(i)].value(QStringLiteral("file")), shuffled.at(i));
        for (const char* jobs : {"2", "3", "8"}) {
            const Run many = convert(QStringList{QStringLiteral("--table"), QStringLiteral("-j"), QLatin1String(jobs)} + shuffled,
                                     dir.path());
            QCOMPARE(many.exitCode, 0);
            QCOMPARE(many.out, one.out);
            QCOMPARE(many.err, one.err);
        }
    }

    // A file that cannot be read gives its failure line and no row; the
    // others their rows; exit status 1.  --no-header leaves the header out.
    void failuresGiveNoRow()
    {
        QTemporaryDir dir;
        copySeason(dir.path(), {QStringLiteral("burst.log")});
        writeFile(dir.filePath(QStringLiteral("header.log")), fileBytes(fixturePath(QStringLiteral("burst.log"))).left(40));
        const Run run = convert({QStringLiteral("--table"), QStringLiteral("--no-header"), QStringLiteral("missing.log"),
                                 QStringLiteral("burst.log"), QStringLiteral("header.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 1);
        const QStringList out = lines(run.out);
        QCOMPARE(out.size(), 1);
        QVERIFY(out.first().startsWith(QStringLiteral("burst.log,S1234567,")));
        const QStringList err = lines(run.err);
        QCOMPARE(err.size(), 3);
        QCOMPARE(err.at(0), QStringLiteral("missing.log: File open/read failed! (No such file or directory)"));
        QVERIFY(err.at(1).startsWith(QStringLiteral("header.log: ")));
        QCOMPARE(err.at(2), QStringLiteral("3 files: 1 listed, 2 failed"));
    }

    // A folder stands for its flight files in name order; -r takes its
    // subfolders too; files of it that hold no flight record are skipped and
    // counted, names that no flight file has are passed over.
    void folders_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("folder") << false
                                << QStringList{"in/a_sonde.log", "in/b.json", "in/c.csv", "in/d.log", "in/zz.log"};
        QTest::newRow("with its subfolders") << true
                                             << QStringList{"in/a_sonde.log", "in/b.json", "in/c.csv", "in/d.log",
                                                            "in/sub/e.json.gz", "in/sub/f.ndjson", "in/sub/g.log.gz",
                                                            "in/zz.log"};
    }
    void folders()
    {
        QFETCH(bool, recursive);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("in/sub")));
        const auto put = [&](const char* name, const char* fixture) {
            writeFile(dir.filePath(QLatin1String(name)), fileBytes(fixturePath(QLatin1String(fixture))));
        };
        put("in/d.log", "burst.log");
        put("in/a_sonde.log", "rising.log");
        put("in/b.json", "summary.json");
        put("in/c.csv", "notes.csv");  // a CSV file, but no flight: skipped
        put("in/notes.txt", "burst.log");  // not a flight file's name: passed over
        put("in/sub/e.json.gz", "stations.json.gz");
        put("in/sub/f.ndjson", "stations.ndjson");
        put("in/sub/g.log.gz", "burst.log.gz");
        writeFile(dir.filePath(QStringLiteral("in/zz.log")), "timestamp,serial\n");  // a header alone, as a log being written
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("in")), dir.filePath(QStringLiteral("in/sub/loop"))));
        QStringList arguments{QStringLiteral("--table"), QStringLiteral("-j"), QStringLiteral("2"), QStringLiteral("in")};
        if (recursive)
            arguments.prepend(QStringLiteral("-r"));
        const Run run = convert(arguments, dir.path());
        const std::vector<QMap<QString, QString>> rows = table(run.out);
        QStringList listed;
        for (const auto& row : rows)
            listed << row.value(QStringLiteral("file"));
        QStringList flights = files;
        flights.removeAll(QStringLiteral("in/c.csv"));
        flights.removeAll(QStringLiteral("in/zz.log"));
        QCOMPARE(listed, flights);
        // The header alone is a log that failed, not a file of another kind.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{QStringLiteral("in/zz.log: No track point read as auto_rx log; no report. "
                                                             "Is it another type? Try --rdz or --json."),
                                              QStringLiteral("%1 files: %2 listed, 1 failed, 1 skipped (no flight record)")
                                                  .arg(files.size())
                                                  .arg(flights.size())}));

        // Converted, the same files; a folder cannot go to one -o.
        const Run converted = convert(QStringList{QStringLiteral("--format"), QStringLiteral("kml"), QStringLiteral("in")}, dir.path());
        QVERIFY2(converted.err.endsWith("5 files: 3 converted, 1 failed, 1 skipped (no flight record)\n"), converted.err.constData());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("in/d.kml"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("in/c.kml"))));
        const Run toOne = convert({QStringLiteral("-o"), QStringLiteral("x.gpx"), QStringLiteral("in")}, dir.path());
        QCOMPARE(toOne.exitCode, 2);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.gpx"))));
    }

    // The station's view of a flight along the equator, the station at
    // 0° 10°E at sea level (the log's heights taken as they are, above sea
    // level, as the station's): launch straight above it at 1 000 m, burst at
    // 10.1°E and 20 000 m, last fix at 10.2°E and 500 m.  On the equator the
    // ellipsoid is a circle of radius a = 6 378 137 m, so by hand the range
    // to (Δλ, h) is √((a+h)² + a² − 2a(a+h)cos Δλ) and the elevation
    // atan2((a+h)cos Δλ − a, (a+h) sin Δλ).
    void stationOfKnownGeometry()
    {
        QTemporaryDir dir;
        copySeason(dir.path(), {QStringLiteral("equator.log")});
        const Run run = convert({QStringLiteral("--report-json"), QStringLiteral("--heights"), QStringLiteral("sea-level"),
                                 QStringLiteral("--station"), QStringLiteral("0,10,0"), QStringLiteral("equator.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject station = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("station")).toObject();
        QCOMPARE(station.keys(), (QStringList{"first_range_m", "last_elevation_deg", "last_range_m", "lat", "lon",
                                              "lowest_heard_descending_m", "max_range_m"}));
        constexpr double a = 6378137.0, degree = 3.14159265358979323846 / 180;
        const auto range = [&](double dLon, double h) {
            return std::sqrt((a + h) * (a + h) + a * a - 2 * a * (a + h) * std::cos(dLon * degree));
        };
        const double elevation = std::atan2((a + 500) * std::cos(0.2 * degree) - a, (a + 500) * std::sin(0.2 * degree)) / degree;
        QCOMPARE(station.value(QStringLiteral("lat")).toDouble(), 0.0);
        QCOMPARE(station.value(QStringLiteral("lon")).toDouble(), 10.0);
        // Rounded as every report rounds: distances to 10 m, elevation angles to 0.01°.
        QCOMPARE(station.value(QStringLiteral("first_range_m")).toDouble(), 1000.0);
        QCOMPARE(station.value(QStringLiteral("last_range_m")).toDouble(), std::round(range(0.2, 500) / 10) * 10);
        QCOMPARE(station.value(QStringLiteral("max_range_m")).toDouble(), std::round(range(0.1, 20000) / 10) * 10);
        QVERIFY(std::fabs(station.value(QStringLiteral("last_elevation_deg")).toDouble() - elevation) <= 0.005 + 1e-9);
        QCOMPARE(station.value(QStringLiteral("lowest_heard_descending_m")).toDouble(), 500.0);

        // The table adds the same, rounded; the page a fourth chart.
        const Run tableRun = convert({QStringLiteral("--table"), QStringLiteral("--heights"), QStringLiteral("sea-level"),
                                      QStringLiteral("--station"), QStringLiteral("0,10"), QStringLiteral("equator.log")},
                                     dir.path());
        const auto row = table(tableRun.out).at(0);
        QCOMPARE(row.value(QStringLiteral("station_first_range_m")), QStringLiteral("1000"));
        QCOMPARE(row.value(QStringLiteral("station_first_elevation_deg")), QStringLiteral("90"));
        QCOMPARE(number(row.value(QStringLiteral("station_max_range_m"))), std::round(range(0.1, 20000) / 10) * 10);  // to 10 m
        const Run page = convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("--station"),
                                  QStringLiteral("0,10"), QStringLiteral("equator.log")},
                                 dir.path());
        QCOMPARE(page.exitCode, 0);
        const ParsedPage parsed = parsePage(fileBytes(dir.filePath(QStringLiteral("equator.html"))));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("-o"), QStringLiteral("plain.html"),
                          QStringLiteral("equator.log")},
                         dir.path())
                     .exitCode,
                 0);
        QCOMPARE(parsed.charts, parsePage(fileBytes(dir.filePath(QStringLiteral("plain.html")))).charts + 1);
    }

    // The season page beside --format html: every flight, linked to the page
    // written beside it, in launch order; without the flight pages no links.
    void seasonPage()
    {
        QTemporaryDir dir;
        copySeason(dir.path());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pages")));
        const Run run = convert(QStringList{QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("--season-page"),
                                            QStringLiteral("pages/season.html")} + season,
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("season page -> pages/season.html (6 flights)"), run.err.constData());
        const QByteArray page = fileBytes(dir.filePath(QStringLiteral("pages/season.html")));
        const ParsedPage parsed = parsePage(page);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        // A map for each of the four launch sites where a flight came down
        // (the one lost rising gets a note), then the two histograms.
        QCOMPARE(parsed.charts, 4 + 2);
        QCOMPARE(page.count("<h3>Site "), 5);
        // Launch order: 2021 (burst, stations), 2023 (rising), 2024 March..June.
        QStringList order;
        for (const char* link : {"../burst.html", "../stations.html", "../rising.html", "../notemp.html",
                                 "../landed.html", "../summary.html"})
            order << QLatin1String(link);
        int at = 0;
        for (const QString& link : order) {
            const int next = page.indexOf(("href=\"" + link + "\"").toUtf8());
            QVERIFY2(next > at, qPrintable(link));
            at = next;
        }
        // The report and the table write it too, linking no page: only the
        // pages a run writes are linked, never one that lies beside a file.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("burst.html"))));
        const Run tableRun = convert(QStringList{QStringLiteral("--table"), QStringLiteral("--season-page"), QStringLiteral("s.html")}
                                         + season,
                                     dir.path());
        QCOMPARE(tableRun.exitCode, 0);
        const QByteArray second = fileBytes(dir.filePath(QStringLiteral("s.html")));
        QVERIFY(!second.contains("burst.html"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("rising.html"))));
        QVERIFY(!second.contains("href=\"rising.html\""));
        // Where they came down: the landings predicted for the three heard falling (burst, notemp,
        // stations), the one heard lying (landed), each kind with its key in the legend.
        // The markers of the maps are titled with their file and kind, the
        // legends' with the kind alone; each predicted landing in its search circle.
        QCOMPARE(second.count(", predicted</title>"), 3);
        QCOMPARE(second.count(", heard</title>"), 1);
        QCOMPARE(second.count("<polygon class=\"search\""), 3);
        // Never over a file it reads: a usage error, found before anything is done.
        const Run over = convert({QStringLiteral("--table"), QStringLiteral("--season-page"), QStringLiteral("burst.log"),
                                  QStringLiteral("burst.log")},
                                 dir.path());
        QCOMPARE(over.exitCode, 2);
        QVERIFY2(over.err.contains("--season-page burst.log is burst.log, a file read."), over.err.constData());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("burst.log"))), fileBytes(fixturePath(QStringLiteral("burst.log"))));
    }

    // The README's way across machines, on this one: GNU parallel runs one
    // converter a file without header, the lines joined in file order under
    // one header, the same bytes as one --table run.
    void tableThroughParallel()
    {
        const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
        if (parallel.isEmpty())
            QSKIP("GNU parallel is not installed (scripts/install-deps installs it)");
        QTemporaryDir dir;
        copySeason(dir.path());
        const Run one = convert(QStringList{QStringLiteral("-q"), QStringLiteral("--table")} + season, dir.path());
        QCOMPARE(one.exitCode, 0);
        const QString script = QStringLiteral(
            "{ \"$0\" -q --table \"$1\" | head -n 1; "
            "parallel --will-cite --keep-order -j 3 \"$0\" -q --table --no-header ::: \"$@\"; } > joined.csv");
        const Run joined = execute(QStringList{QStringLiteral("sh"), QStringLiteral("-c"), script, program} + season, dir.path());
        QVERIFY2(joined.exitCode == 0, joined.err.constData());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("joined.csv"))), one.out);
    }

    // Files replaced in one folder: each file's data synced before its
    // rename, the folder once after the last (not once a file).
    void oneFolderSync()
    {
        if (builtWithAddressSanitizer() || QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed, or cannot trace this build");
        QTemporaryDir dir;
        copySeason(dir.path(), {QStringLiteral("burst.log"), QStringLiteral("rising.log"), QStringLiteral("landed.log")});
        const QStringList logs{QStringLiteral("burst.log"), QStringLiteral("rising.log"), QStringLiteral("landed.log")};
        const Run run = execute(QStringList{QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-o"),
                                            QStringLiteral("trace.txt"), QStringLiteral("-e"),
                                            QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2"), program,
                                            QStringLiteral("-j"), QStringLiteral("2")} + logs,
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        const QStringList trace = lines(fileBytes(dir.filePath(QStringLiteral("trace.txt"))));
        int dataSyncs = 0, folderSyncs = 0, renames = 0, lastRename = -1, folderSyncAt = -1;
        // Each call counted at the line it starts on (strace may finish it on
        // another); a rename must follow a data sync of the same thread (the
        // thread that wrote the file), whichever threads run between them.
        const QRegularExpression call(QStringLiteral("^(\\d+) .*\\b(fdatasync|fsync|rename\\w*)\\("));
        QMap<QString, int> syncedNotRenamed;  // by thread
        for (int i = 0; i < trace.size(); ++i) {
            const QRegularExpressionMatch match = call.match(trace.at(i));
            const QString thread = match.captured(1);
            const QString name = match.captured(2);
            if (name == QLatin1String("fdatasync")) {
                ++dataSyncs;
                ++syncedNotRenamed[thread];
            } else if (name == QLatin1String("fsync")) {
                ++folderSyncs;
                folderSyncAt = i;
            } else if (name.startsWith(QLatin1String("rename"))) {
                ++renames;
                lastRename = i;
                QVERIFY2(syncedNotRenamed.value(thread) > 0, qPrintable(trace.at(i)));
                --syncedNotRenamed[thread];
            }
        }
        QCOMPARE(dataSyncs, 3);
        QCOMPARE(renames, 3);
        QCOMPARE(folderSyncs, 1);
        QVERIFY(folderSyncAt > lastRename);
        for (const char* gpx : {"burst.gpx", "rising.gpx", "landed.gpx"})
            QVERIFY(QFile::exists(dir.filePath(QLatin1String(gpx))));
    }

    // The folder's sync fails (injected): each file is in place, whole and
    // the same as a run without the failure writes, but not confirmed on
    // disk, said so with the kind of file written, after the progress lines,
    // and the run fails; one file alone syncs its own folder; an earlier
    // export in the way is replaced all the same; no temporary file is left.
    void folderSyncFails_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("existing");  // an earlier export stands where each output goes
        QTest::newRow("GPX 1.0, one file over an earlier export") << QStringList() << ".gpx" << "GPX" << 1 << true;
        QTest::newRow("GPX 1.0, three files") << QStringList() << ".gpx" << "GPX" << 3 << false;
        QTest::newRow("KML, three files") << QStringList{"--format", "kml"} << ".kml" << "KML" << 3 << false;
        QTest::newRow("page, one file") << QStringList{"--format", "html"} << ".html" << "HTML" << 1 << false;
        QTest::newRow("sounding, one file") << QStringList{"--format", "sounding"} << ".sounding.csv" << "CSV" << 1
                                            << false;
    }
    void folderSyncFails()
    {
        QFETCH(QStringList, format);
        QFETCH(QString, extension);
        QFETCH(QString, kind);
        QFETCH(int, files);
        QFETCH(bool, existing);
        if (builtWithAddressSanitizer() || QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed, or cannot trace this build");
        const QStringList logs = QStringList{QStringLiteral("burst.log"), QStringLiteral("rising.log"),
                                             QStringLiteral("landed.log")}.mid(0, files);
        const auto output = [&](const QString& log) { return QString(log).replace(QStringLiteral(".log"), extension); };
        QTemporaryDir reference;  // the same run, its folder synced
        copySeason(reference.path(), logs);
        QCOMPARE(convert(format + logs, reference.path()).exitCode, 0);
        QTemporaryDir dir;
        copySeason(dir.path(), logs);
        if (existing)
            for (const QString& log : logs)
                writeFile(dir.filePath(output(log)), "earlier export\n");
        const Run failed = execute(QStringList{QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-o"),
                                               QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                               QStringLiteral("inject=fsync:error=EIO"), program} + format + logs,
                                   dir.path());
        QVERIFY2(!failed.killed, failed.err.constData());
        QCOMPARE(failed.exitCode, 1);
        QStringList expected;
        if (files > 1)
            for (const QString& log : logs)
                expected << log + QStringLiteral(" -> ") + output(log);
        for (const QString& log : logs)
            expected << log + QStringLiteral(": ") + kind
                    + QStringLiteral(" file written, but the system could not confirm it is safe on disk! (Input/output error)");
        expected << QStringLiteral("%1 file%2: 0 converted, %1 failed").arg(files).arg(files == 1 ? "" : "s");
        QStringList err = lines(failed.err);
        for (QString& line : err)
            line.remove(QRegularExpression(QStringLiteral(" \\(auto_rx log, \\d+ (points|levels)\\)$")));
        QCOMPARE(err, expected);
        QCOMPARE(entries(dir.path()), entries(reference.path()));  // no temporary file beside them
        for (const QString& log : logs) {  // in place all the same
            const QByteArray written = fileBytes(dir.filePath(output(log)));
            QVERIFY2(!written.isEmpty(), qPrintable(output(log)));
            QCOMPARE(written, fileBytes(reference.filePath(output(log))));
        }
    }
};

QTEST_GUILESS_MAIN(TestSeasonCli)
#include "tst_season_cli.moc"
