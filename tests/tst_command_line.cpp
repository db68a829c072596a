// The command line of tarnwick-convert read in-process: every usage rule, a
// row each, with the message it gives; which options each output format
// reads; the options a good command line gives; and the man page's OPTIONS
// against the table of options.  tst_cli runs the program on a few of these
// to see a usage error reach standard error with exit status 2.

#include "cli/command_line.h"
#include "cli/live_options.h"
#include "cli/option_table.h"
#include "cli/output_formats.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace tarnwick;

namespace {

// The usage error of the converter's arguments `arguments`, as the program
// would print it after "tarnwick-convert: ", or empty; the terrain model
// is not looked at (it needs the disk: tst_cli).
QString usageErrorOf(const QStringList& arguments)
{
    cli::Arguments given;
    QString error;
    if (!cli::readArguments(QStringList{QStringLiteral("tarnwick-convert")} + arguments, given, error))
        return error;
    return cli::usageError(given);
}

const QString levelsOnly = QStringLiteral("--levels applies to --format sounding only.");
const QString heightsNotRead = QStringLiteral(
    "--heights applies to the outputs that read heights (reports, --table, --format gpx11, kml, html, sounding); "
    "the window's GPX 1.0 track and summary keep the input's.");
const QString groundNotRead = QStringLiteral(
    "--ground-alt and --dem serve the landing estimate of the reports and of --format gpx11, kml and html; "
    "they do not apply here.");
const QString stationNotRead =
    QStringLiteral("--station serves the reports, --table, the season page and --format html; it does not apply here.");

// The text of the man page's OPTIONS section.
QString manOptions()
{
    QFile file(QStringLiteral(TARNWICK_MAN_PAGE));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString page = QString::fromUtf8(file.readAll());
    const int start = page.indexOf(QLatin1String("\n.SH OPTIONS\n"));
    const int end = page.indexOf(QLatin1String("\n.SH "), start + 1);
    return start < 0 ? QString() : page.mid(start, end - start);
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Each rule of which options go together and what their values may be;
    // the first one broken gives the message.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // What the parser refuses.
        QTest::newRow("unknown option") << QStringList{"--gpx", "f.log"} << "Unknown option 'gpx'.";
        QTest::newRow("unknown short option") << QStringList{"-x", "f.log"} << "Unknown option 'x'.";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << "Unknown option 'help-all'.";
        QTest::newRow("-o without value") << QStringList{"f.log", "-o"} << "Missing value after '-o'.";
        QTest::newRow("-j without value") << QStringList{"f.log", "-j"} << "Missing value after '-j'.";
        // FILEs.
        QTest::newRow("no FILE") << QStringList() << "No FILE given.";
        QTest::newRow("options but no FILE") << QStringList{"--json", "--summary"} << "No FILE given.";
        QTest::newRow("standard input twice") << QStringList{"-", "f.log", "-"} << "Standard input (-) can be read once only.";
        // Types, actions and formats.
        QTest::newRow("--rdz with --json") << QStringList{"--rdz", "--json", "r.json"} << "--rdz and --json exclude each other.";
        QTest::newRow("unknown format") << QStringList{"--format", "gpx10", "f.log"}
                                        << "--format takes gpx, gpx11, kml, html or sounding.";
        QTest::newRow("the last --format counts") << QStringList{"--format", "kml", "--format", "gpx10", "f.log"}
                                                  << "--format takes gpx, gpx11, kml, html or sounding.";
        QTest::newRow("--summary without --json") << QStringList{"--summary", "r.json"} << "--summary needs --json.";
        const QString oneAction =
            QStringLiteral("--summary, --report, --report-json, --table and --landing-replay exclude each other.");
        QTest::newRow("--report with --report-json") << QStringList{"--report", "--report-json", "f.log"} << oneAction;
        QTest::newRow("--landing-replay with --report") << QStringList{"--landing-replay", "--report", "f.log"} << oneAction;
        QTest::newRow("--table with --summary") << QStringList{"--json", "--table", "--summary", "f.log"} << oneAction;
        QTest::newRow("--report with --format") << QStringList{"--report", "--format", "kml", "f.log"}
                                                << "--summary and the reports write no track; --format does not apply.";
        QTest::newRow("--no-header without --table") << QStringList{"--no-header", "f.log"} << "--no-header needs --table.";
        QTest::newRow("--no-header with --report") << QStringList{"--report", "--no-header", "f.log"} << "--no-header needs --table.";
        // -o and -j.
        QTest::newRow("-o with two FILEs") << QStringList{"-o", "out.gpx", "a.log", "b.log"}
                                           << "-o takes one FILE; without it each FILE is written beside itself.";
        QTest::newRow("-o - with two FILEs") << QStringList{"-o", "-", "a.log", "b.log"}
                                             << "-o takes one FILE; without it each FILE is written beside itself.";
        QTest::newRow("-o empty") << QStringList{"-o", "", "f.log"} << "-o needs a file name, or - for standard output.";
        QTest::newRow("-o twice") << QStringList{"-o", "a.gpx", "-o", "b.gpx", "f.log"} << "-o may be given once.";
        QTest::newRow("--summary with -o") << QStringList{"--json", "--summary", "-o", "-", "r.json"}
                                           << "--summary and the reports write to standard output; -o does not apply.";
        QTest::newRow("--report with -o") << QStringList{"--report", "-o", "-", "f.log"}
                                          << "--summary and the reports write to standard output; -o does not apply.";
        for (const char* jobs : {"0", "-1", "two", "2x", ""})
            QTest::addRow("-j '%s'", jobs) << QStringList{QStringLiteral("--jobs=") + QLatin1String(jobs), "f.log"}
                                           << QStringLiteral("-j needs a whole number of at least 1, not '%1'.").arg(QLatin1String(jobs));
        QTest::newRow("-j2x") << QStringList{"-j2x", "f.log"} << "-j needs a whole number of at least 1, not '2x'.";
        // --levels.
        QTest::newRow("--levels without the sounding") << QStringList{"--levels", "100", "f.log"} << levelsOnly;
        for (const char* step : {"0", "ten", "100001", "0.5"})
            QTest::addRow("--levels %s", step)
                << QStringList{"--format", "sounding", "--levels", QLatin1String(step), "f.log"}
                << QStringLiteral("--levels needs a height step in metres from 1 to 100000, not '%1'.").arg(QLatin1String(step));
        // --ground-alt and --dem.
        for (const char* height : {"high", "412,5", "1e999", "-12000", "9000.5", "nan"})
            QTest::addRow("--ground-alt %s", height)
                << QStringList{"--report", "--ground-alt", QLatin1String(height), "f.log"}
                << QStringLiteral("--ground-alt needs a height in metres within \u00b19000, such as 412 or -3.5, not '%1'.")
                       .arg(QLatin1String(height));
        QTest::newRow("--ground-alt with --dem") << QStringList{"--report", "--ground-alt", "3", "--dem", ".", "f.log"}
                                                 << "--ground-alt and --dem exclude each other.";
        QTest::newRow("--ground-alt with --summary") << QStringList{"--json", "--summary", "--ground-alt", "3", "r.json"}
                                                     << groundNotRead;
        QTest::newRow("--dem with --summary") << QStringList{"--json", "--summary", "--dem", "r.json", "r.json"} << groundNotRead;
        QTest::newRow("--ground-alt with --landing-replay") << QStringList{"--landing-replay", "--ground-alt", "3", "f.log"}
                                                            << groundNotRead;
        QTest::newRow("--dem empty") << QStringList{"--report", "--dem", "", "f.log"}
                                     << "--dem needs the path of a terrain model or a folder of tiles.";
        // --heights.
        QTest::newRow("--heights geoid") << QStringList{"--report", "--heights", "geoid", "f.log"}
                                         << "--heights takes ellipsoid or sea-level, not 'geoid'.";
        QTest::newRow("--heights with --summary") << QStringList{"--json", "--summary", "--heights", "ellipsoid", "r.json"}
                                                  << heightsNotRead;
        // --station.
        for (const char* bad : {"52.1", "91,8", "52,181", "52,8,x", "52;8", "1,2,3,4", "52,8,10001", ""})
            QTest::addRow("--station '%s'", bad)
                << QStringList{"--report", "--station", QLatin1String(bad), "f.log"}
                << QStringLiteral("--station takes LAT,LON or LAT,LON,HEIGHT in degrees and metres, not '%1'.").arg(QLatin1String(bad));
        QTest::newRow("--station with --summary") << QStringList{"--json", "--summary", "--station", "52,8", "r.json"}
                                                  << stationNotRead;
        QTest::newRow("--station with --landing-replay") << QStringList{"--landing-replay", "--station", "52,8", "f.log"}
                                                         << stationNotRead;
        // --season-page.
        QTest::newRow("--season-page twice") << QStringList{"--table", "--season-page", "a.html", "--season-page", "b.html", "f.log"}
                                             << "--season-page takes one file name.";
        QTest::newRow("--season-page empty") << QStringList{"--table", "--season-page", "", "f.log"}
                                             << "--season-page takes one file name.";
        QTest::newRow("--season-page with --summary") << QStringList{"--json", "--summary", "--season-page", "s.html", "r.json"}
                                                      << "--season-page does not go with --summary.";
        QTest::newRow("--season-page with --landing-replay") << QStringList{"--landing-replay", "--season-page", "s.html", "f.log"}
                                                             << "--season-page does not go with --landing-replay.";
        // The rules are taken in order: the first broken one speaks.
        QTest::newRow("--rdz --json before no FILE") << QStringList{"--rdz", "--json"} << "--rdz and --json exclude each other.";
        QTest::newRow("a wrong format before a second action") << QStringList{"--format", "x", "--report", "--table", "f.log"}
                                                               << "--format takes gpx, gpx11, kml, html or sounding.";
        // Good command lines.
        QTest::newRow("one FILE") << QStringList{"f.log"} << QString();
        QTest::newRow("--summary with --json") << QStringList{"--json", "--summary", "r.json"} << QString();
        QTest::newRow("-o - of standard input") << QStringList{"-o", "-", "-"} << QString();
        QTest::newRow("--levels 1") << QStringList{"--format", "sounding", "--levels", "1", "f.log"} << QString();
        QTest::newRow("--levels 100000") << QStringList{"--format", "sounding", "--levels", "100000", "f.log"} << QString();
        QTest::newRow("--ground-alt -9000") << QStringList{"--report", "--ground-alt", "-9000", "f.log"} << QString();
        QTest::newRow("--table --no-header") << QStringList{"--table", "--no-header", "-j", "3", "a.log", "b.log"} << QString();
        QTest::newRow("--landing-replay --heights") << QStringList{"--landing-replay", "--heights", "sea-level", "f.log"} << QString();
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QCOMPARE(usageErrorOf(arguments), message);
    }

    // Each format reads some of the options, as its row in the table says;
    // an option it does not read is refused, unless the season page, which
    // reads the landing, the heights and the station, is written too.  The
    // reports and the table read all but --levels.
    void optionsEachFormatReads_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList levels{"--levels", "100"}, ground{"--ground-alt", "3"}, dem{"--dem", "tiles"},
            station{"--station", "52,8"}, heights{"--heights", "ellipsoid"};
        struct Row {
            const char* format;
            QString levels, ground, station, heights;
        };
        const Row rows[] = {
            {"gpx", levelsOnly, groundNotRead, stationNotRead, heightsNotRead},
            {"gpx11", levelsOnly, QString(), stationNotRead, QString()},
            {"kml", levelsOnly, QString(), stationNotRead, QString()},
            {"html", levelsOnly, QString(), QString(), QString()},
            {"sounding", QString(), groundNotRead, stationNotRead, QString()},
        };
        for (const Row& row : rows) {
            const QStringList format{"--format", QLatin1String(row.format)};
            QTest::addRow("%s --levels", row.format) << format + levels + QStringList{"f.log"} << row.levels;
            QTest::addRow("%s --ground-alt", row.format) << format + ground + QStringList{"f.log"} << row.ground;
            QTest::addRow("%s --dem", row.format) << format + dem + QStringList{"f.log"} << row.ground;
            QTest::addRow("%s --station", row.format) << format + station + QStringList{"f.log"} << row.station;
            QTest::addRow("%s --heights", row.format) << format + heights + QStringList{"f.log"} << row.heights;
            const QStringList page{"--season-page", "s.html"};
            QTest::addRow("%s --levels, season page", row.format) << format + levels + page + QStringList{"f.log"} << row.levels;
            QTest::addRow("%s --dem, season page", row.format) << format + dem + page + QStringList{"f.log"} << QString();
            QTest::addRow("%s --station, season page", row.format) << format + station + page + QStringList{"f.log"} << QString();
            QTest::addRow("%s --heights, season page", row.format) << format + heights + page + QStringList{"f.log"} << QString();
        }
        QTest::newRow("the default format --station") << station + QStringList{"f.log"} << stationNotRead;
        QTest::newRow("the default format --dem") << dem + QStringList{"f.log"} << groundNotRead;
        QTest::newRow("the default format --ground-alt") << ground + QStringList{"f.log"} << groundNotRead;
        QTest::newRow("the default format --heights") << heights + QStringList{"f.log"} << heightsNotRead;
        QTest::newRow("the season page alone --station") << station + QStringList{"--season-page", "s.html", "f.log"} << QString();
        for (const char* action : {"--report", "--report-json", "--table"}) {
            const QStringList act{QLatin1String(action)};
            QTest::addRow("%s --dem", action) << act + dem + QStringList{"f.log"} << QString();
            QTest::addRow("%s --station", action) << act + station + QStringList{"f.log"} << QString();
            QTest::addRow("%s --heights", action) << act + heights + QStringList{"f.log"} << QString();
            QTest::addRow("%s --levels", action) << act + levels + QStringList{"f.log"} << levelsOnly;
        }
    }
    void optionsEachFormatReads() { usageErrors(); }

    // What a good command line gives: the last of a repeated value, the
    // season page's flight pages by default, -o - as standard output.
    void optionsGiven()
    {
        cli::Arguments given;
        QString error;
        QVERIFY(cli::readArguments({"tarnwick-convert", "--season-page", "s.html", "-j", "2", "--station", "1,2", "--station",
                                    "52.5,-8.25,120", "--heights", "sea-level", "--dem", "a:b", "-o", "-", "f.log"},
                                   given, error));
        QVERIFY(error.isEmpty());
        const cli::Options options = cli::optionsFrom(given);
        QCOMPARE(options.format, &cli::flightPageFormat());
        QCOMPARE(QString(options.format->name), QStringLiteral("html"));
        QCOMPARE(options.seasonPage, QStringLiteral("s.html"));
        QCOMPARE(options.jobs, 2);
        QVERIFY(options.station);
        QCOMPARE(options.station->lat, 52.5);
        QCOMPARE(options.station->lon, -8.25);
        QCOMPARE(options.station->heightM, 120.0);
        QCOMPARE(options.heights, std::optional<flight::HeightDatum>(flight::HeightDatum::SeaLevel));
        QCOMPARE(options.ground.demPath, QStringLiteral("./a:b"));  // a plain path, as every name the user gives
        QVERIFY(options.output == cli::Output::Stdout);
        QCOMPARE(options.files, QStringList{"f.log"});

        cli::Arguments report;
        QVERIFY(cli::readArguments({"tarnwick-convert", "--report", "--season-page", "s.html", "-o", "out", "f.log"}, report, error));
        const cli::Options reported = cli::optionsFrom(report);
        QVERIFY(reported.action == cli::Action::Report);
        QCOMPARE(reported.format, &cli::defaultFormat());  // the report writes no track
        QVERIFY(reported.output == cli::Output::File);
        QCOMPARE(reported.outputPath, QStringLiteral("out"));
    }

    // --dem is a plain path in a live run too: a relative name with a colon
    // (":srtm") is a folder here, not one of Qt's compiled-in resources.
    void liveTerrainModelIsPlainPath()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkdir(dir.path() + QStringLiteral("/:srtm")));
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        live::LiveSettings settings;
        QString error;
        const bool parsed = cli::parseLiveCommandLine({"tarnwick-convert", "--follow", "f.log", "--dem", ":srtm"}, settings, error);
        const bool missing = cli::parseLiveCommandLine({"tarnwick-convert", "--follow", "f.log", "--dem", ":tiles"}, settings, error);
        QVERIFY(QDir::setCurrent(here));
        QVERIFY2(parsed, qPrintable(error));
        QVERIFY(!missing);
        QCOMPARE(error, QStringLiteral("--dem needs a terrain model that exists, without --ground-alt."));
    }

    // The man page describes every option of the table and of the live
    // options, and no other.
    void manPageListsEveryOption()
    {
        const QString section = manOptions();
        QVERIFY(!section.isEmpty());
        // An entry is a .TP paragraph whose tag names options: "\-\-format",
        // "\-o", "\fR, \fP\-\-output".
        const QRegularExpression tag(QStringLiteral("\\n\\.TP\\n\\.B[IR]? ([^\\n]*)"));
        const QRegularExpression name(QStringLiteral("(?:^|[ \"]|\\\\f[PR])\\\\-(\\\\-[a-z\\\\-]+|[a-z])\\b"));
        QSet<QString> described;
        for (auto entries = tag.globalMatch(section); entries.hasNext();) {
            const QString line = entries.next().captured(1);
            for (auto names = name.globalMatch(line); names.hasNext();)
                described << names.next().captured(1).replace(QLatin1String("\\-"), QLatin1String("-"));
        }
        QSet<QString> options;
        for (const cli::OptionRow& row : cli::optionTable()) {
            options << QStringLiteral("-") + QString(row.longName);
            if (!row.shortName.isEmpty())
                options << QString(row.shortName);
        }
        const QRegularExpression liveOption(QStringLiteral("\\n  (?:-([a-z]), )?--([a-z-]+)"));
        for (auto live = liveOption.globalMatch(QLatin1Char('\n') + cli::liveHelpText()); live.hasNext();) {
            const QRegularExpressionMatch m = live.next();
            options << QStringLiteral("-") + m.captured(2);
            if (!m.captured(1).isEmpty())
                options << m.captured(1);
        }
        QVERIFY(options.contains(QStringLiteral("-follow")));
        QCOMPARE(described - options, QSet<QString>());
        QCOMPARE(options - described, QSet<QString>());
    }

    // The man page's --format describes each format of the table.
    void manPageListsEveryFormat()
    {
        const QString section = manOptions();
        for (const cli::OutputFormat& format : cli::outputFormats())
            QVERIFY2(section.contains(QStringLiteral("\n.TP\n.B ") + QString(format.name) + QLatin1Char('\n')), format.name.latin1());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
