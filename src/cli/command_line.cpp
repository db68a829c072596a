#include "cli/command_line.h"
#include "cli/live_options.h"

#include "io/plain_path.h"
#include "text/number_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarnwick::cli {

namespace {

// The formats for --help: each name, and its text in a column beside it.
QString formatHelp()
{
    const QString indent(20, QLatin1Char(' '));
    QString text;
    for (const OutputFormat& format : outputFormats()) {
        QStringList lines = QString::fromLatin1(format.help).split(QLatin1Char('\n'));
        // A name longer than the column ("sounding") stands on a line of its own.
        if (format.name.size() > 6)
            text += indent + QStringLiteral("  ") + QString(format.name) + QLatin1Char('\n');
        else
            text += indent + QStringLiteral("  %1 ").arg(QString(format.name), -6) + lines.takeFirst() + QLatin1Char('\n');
        for (const QString& line : lines)
            text += indent + QString(9, QLatin1Char(' ')) + line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QString helpText(int cores)
{
    // Written out rather than left to QCommandLineParser, whose text names the
    // path of the binary and offers Qt's own options, which do not apply.
    return QStringLiteral(
        "Usage: tarnwick-convert [options] FILE...\n"
        "Converts radiosonde flight logs (auto_rx, rdzTTGOsonde) and JSON telemetry\n"
        "records.  By default each becomes the GPX 1.0 track that the Tarnwick\n"
        "window's Load, Convert and Export write; --format chooses GPX 1.1, KML, a\n"
        "flight page or the sounding instead.  --report and --report-json print the\n"
        "flight report of each file, --summary the flight summary of JSON records\n"
        "(Options > JSON Analysis).\n"
        "\n"
        "A folder as FILE stands for its flight files (*.log, *.csv, *.json, *.json.gz,\n"
        "*.ndjson) in name order; files in it that hold no flight record are skipped\n"
        "and counted.\n"
        "\n"
        "Each FILE is written beside itself with the extension of the format (.gpx by\n"
        "default: flight.log -> flight.gpx), replacing an existing file only once the\n"
        "new one is whole.  A FILE of - is standard input; its output goes to standard\n"
        "output unless -o names a file.  Two FILEs of one run that would write the\n"
        "same file: the later one fails.  The type of each FILE is recognised from its\n"
        "content (auto_rx log, rdzTTGOsonde log or SD-card log, JSON telemetry: array,\n"
        "one record a line, or gzip of either); --rdz and --json insist on a type.\n"
        "\n"
        "Options:\n"
        "  --rdz             the files are rdzTTGOsonde logs\n"
        "  --json            the files hold JSON telemetry records\n"
        "  --format FORMAT   what to write of each FILE:\n"
        "%2"
        "  --levels N        with --format sounding: one row every N metres of height\n"
        "                    (interpolated) instead of one a fix\n"
        "  --report          print the flight report of each file (first fix, burst,\n"
        "                    last fix, launch and landing heard, rates, distances,\n"
        "                    the sounding's tropopause, freezing level, LCL, CAPE,\n"
        "                    CIN and precipitable water; your number format) instead\n"
        "  --report-json     the same as one JSON object a line, for scripts\n"
        "  --table           print one CSV line a file to standard output (serial,\n"
        "                    first fix, launch, burst, landing, rates, lowest\n"
        "                    temperature, stations), after a header line\n"
        "  --no-header       leave the table's header line out (to join tables)\n"
        "  --season-page PAGE  also write every flight of the run on one HTML page:\n"
        "                    the table by launch time, where they came down, burst\n"
        "                    heights and descent rates; without --format, beside\n"
        "                    the flight pages it links and nothing else\n"
        "  --station LAT,LON[,HEIGHT]  where the receiver stood (degrees, metres):\n"
        "                    the reports, the table and the pages add its range and\n"
        "                    elevation angle to the sonde\n"
        "  -r, --recursive   a folder FILE is searched with its subfolders\n"
        "  --ground-alt METRES  the ground's height where the sonde comes down, in\n"
        "                    metres above sea level as read from a map; for the\n"
        "                    predicted landing (default: sea level)\n"
        "  --dem PATH        a terrain model for the landing estimate: a raster GDAL\n"
        "                    reads (SRTM .hgt, GeoTIFF, VRT) or a folder of such tiles\n"
        "  --heights ellipsoid|sea-level  what the input's heights are measured from,\n"
        "                    in place of what its format is known to give; every\n"
        "                    output gives heights above sea level (EGM96)\n"
        "  --landing-replay  cut each descent at 1, 2, 3, 5, 10 and 15 km above its end,\n"
        "                    estimate the landing from each cut and print the errors\n"
        "                    beside the drift and dead reckoning's\n"
        "  --summary         print the flight summary of each file to standard output\n"
        "                    instead of converting (with --json); its numbers follow\n"
        "                    the locale (LC_NUMERIC, LANG)\n"
        "  -o, --output OUT  write the output of the one FILE to OUT; - for standard\n"
        "                    output\n"
        "  -j, --jobs N      convert N files at a time (default: the number of cores,\n"
        "                    %1 here); the report keeps the order of the files\n"
        "  -q, --quiet       report failures only: no line for each file done, no count\n"
        "  -v, --verbose     also name each file of a folder that is skipped, and why,\n"
        "                    and what GDAL said while reading the terrain model\n"
        "  -h, --help        print this help and exit\n"
        "  --version         print the version and exit\n"
        "\n"
        "Standard error gets a line for each file, \"FILE -> OUT (N points)\" or\n"
        "\"FILE: message\", and a count at the end.\n"
        "\n"
        "Exit status:\n"
        "  0  every file was converted (or summarised)\n"
        "  1  any file failed\n"
        "  2  wrong command line\n"
        "\n"
        "Examples:\n"
        "  tarnwick-convert ~/sondes/2023/*.log\n"
        "      converts a season of auto_rx logs, each to a .gpx file beside it\n"
        "  tarnwick-convert --format kml S1234567.json.gz\n"
        "      writes the flight of a telemetry download in 3D to S1234567.json.kml\n"
        "  tarnwick-convert --json - < S1234567.json > S1234567.gpx\n"
        "      converts JSON records from standard input to standard output\n"
        "  tarnwick-convert --json --summary S1234567.json\n"
        "      prints the flight summary of JSON records\n"
        "  tarnwick-convert -r --table ~/sondes > season.csv\n"
        "      one line a flight of every log below ~/sondes\n").arg(cores).arg(formatHelp())
        + QLatin1Char('\n') + liveHelpText();
}

namespace {

// No ground on Earth lies further from sea level (Everest 8 849 m, the Dead
// Sea shore -430 m); beyond it a height is a typing error.
constexpr int maxGroundAltM = 9000;

// N of --jobs: a whole number of at least 1.
bool parseJobs(const QString& text, int& jobs)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        return false;
    jobs = n;
    return true;
}

// LAT,LON[,HEIGHT] of --station: decimal degrees within range, metres.
std::optional<flight::StationPlace> parseStation(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    std::optional<double> numbers[3] = {std::nullopt, std::nullopt, 0.0};
    for (int i = 0; i < parts.size(); ++i)
        numbers[i] = readDecimalNotation(parts.at(i));
    if (!numbers[0] || !numbers[1] || !numbers[2] || !(std::fabs(*numbers[0]) <= 90) || !(std::fabs(*numbers[1]) <= 180)
        || !(std::fabs(*numbers[2]) <= 10000))
        return std::nullopt;
    return flight::StationPlace{*numbers[0], *numbers[1], *numbers[2]};
}

}  // namespace

bool parseCommandLine(const QCoreApplication& app, Options& options, QString& error)
{
    return parseCommandLine(app.arguments(), options, error);
}

bool parseCommandLine(const QStringList& arguments, Options& options, QString& error)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption rdz(QStringLiteral("rdz"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption summary(QStringLiteral("summary"), QString());
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption report(QStringLiteral("report"), QString());
    const QCommandLineOption reportJson(QStringLiteral("report-json"), QString());
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, QString());
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")}, QString());
    const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")}, QString(), QStringLiteral("N"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("OUT"));
    const QCommandLineOption table(QStringLiteral("table"), QString());
    const QCommandLineOption noHeader(QStringLiteral("no-header"), QString());
    const QCommandLineOption seasonPage(QStringLiteral("season-page"), QString(), QStringLiteral("PAGE"));
    const QCommandLineOption station(QStringLiteral("station"), QString(), QStringLiteral("LAT,LON[,HEIGHT]"));
    const QCommandLineOption recursive({QStringLiteral("r"), QStringLiteral("recursive")}, QString());
    const QCommandLineOption levels(QStringLiteral("levels"), QString(), QStringLiteral("N"));
    const QCommandLineOption groundAlt(QStringLiteral("ground-alt"), QString(), QStringLiteral("METRES"));
    const QCommandLineOption dem(QStringLiteral("dem"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption landingReplay(QStringLiteral("landing-replay"), QString());
    const QCommandLineOption heights(QStringLiteral("heights"), QString(), QStringLiteral("DATUM"));
    parser.addOptions({help, version, rdz, json, summary, format, report, reportJson, quiet, jobs, output,
                       levels, table, noHeader, seasonPage, station, recursive, groundAlt, dem, landingReplay, verbose,
                       heights});

    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(help)) {
        std::fputs(helpText(QThread::idealThreadCount()).toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }

    options.request.json = parser.isSet(json);
    options.request.rdz = parser.isSet(rdz);
    const int actions = int(parser.isSet(summary)) + int(parser.isSet(report)) + int(parser.isSet(reportJson))
        + int(parser.isSet(table)) + int(parser.isSet(landingReplay));
    if (parser.isSet(table))
        options.action = Action::Table;
    else if (parser.isSet(summary))
        options.action = Action::Summary;
    else if (parser.isSet(report))
        options.action = Action::Report;
    else if (parser.isSet(reportJson))
        options.action = Action::ReportJson;
    else if (parser.isSet(landingReplay))
        options.action = Action::LandingReplay;
    const QStringList formats = parser.values(format);
    if (!formats.isEmpty())
        options.format = formatNamed(formats.last());
    // --season-page alone writes the flight pages it links, not GPX tracks.
    else if (parser.isSet(seasonPage) && options.action == Action::Convert)
        options.format = formatNamed(QStringLiteral("html"));
    options.verbose = parser.isSet(verbose);
    const QStringList levelValues = parser.values(levels);
    const double levelsM = levelValues.isEmpty() ? 0.0 : readDecimalNotation(levelValues.constLast()).value_or(-1.0);
    const bool converting = options.action == Action::Convert;
    options.quiet = parser.isSet(quiet);
    options.verbose = parser.isSet(verbose);
    options.jobs = std::max(1, QThread::idealThreadCount());
    options.files = parser.positionalArguments();
    const QStringList outputs = parser.values(output);
    const QStringList jobValues = parser.values(jobs);
    options.recursive = parser.isSet(recursive);
    options.tableHeader = !parser.isSet(noHeader);
    const QStringList pages = parser.values(seasonPage);
    const QStringList stations = parser.values(station);
    if (!stations.isEmpty())
        options.station = parseStation(stations.constLast());
    const QStringList groundValues = parser.values(groundAlt);
    const QStringList demValues = parser.values(dem);
    if (!groundValues.isEmpty())
        options.ground.altitudeM = readDecimalNotation(groundValues.constLast()).value_or(flight::unknown);
    if (!demValues.isEmpty() && !demValues.constLast().isEmpty())
        options.ground.demPath = plainFilePath(demValues.constLast());
    const QStringList heightValues = parser.values(heights);
    if (!heightValues.isEmpty() && heightValues.constLast() == QLatin1String("ellipsoid"))
        options.heights = flight::HeightDatum::Ellipsoid;
    else if (!heightValues.isEmpty() && heightValues.constLast() == QLatin1String("sea-level"))
        options.heights = flight::HeightDatum::SeaLevel;

    if (options.request.json && options.request.rdz)
        error = QStringLiteral("--rdz and --json exclude each other.");
    else if (!options.format)
        error = QStringLiteral("--format takes %1.").arg(formatNames());
    else if (!levelValues.isEmpty() && options.format != formatNamed(QStringLiteral("sounding")))
        error = QStringLiteral("--levels applies to --format sounding only.");
    else if (!levelValues.isEmpty() && !(levelsM >= 1 && levelsM <= 100000))
        error = QStringLiteral("--levels needs a height step in metres from 1 to 100000, not '%1'.").arg(levelValues.constLast());
    else if (actions > 1)
        error = QStringLiteral("--summary, --report, --report-json, --table and --landing-replay exclude each other.");
    else if (!groundValues.isEmpty() && !(std::fabs(options.ground.altitudeM) <= maxGroundAltM))
        error = QStringLiteral("--ground-alt needs a height in metres within \u00b1%1, such as 412 or -3.5, not '%2'.")
                    .arg(maxGroundAltM)
                    .arg(groundValues.constLast());
    else if (!groundValues.isEmpty() && !demValues.isEmpty())
        error = QStringLiteral("--ground-alt and --dem exclude each other.");
    else if (!heightValues.isEmpty() && !options.heights)
        error = QStringLiteral("--heights takes ellipsoid or sea-level, not '%1'.").arg(heightValues.constLast());
    else if (!heightValues.isEmpty()
             && (options.action == Action::Summary || (converting && !options.format->write && pages.isEmpty())))
        error = QStringLiteral("--heights applies to the outputs that read heights (reports, --table, --format gpx11, "
                               "kml, html, sounding); the window's GPX 1.0 track and summary keep the input's.");
    else if ((!groundValues.isEmpty() || !demValues.isEmpty())
             && (options.action == Action::Summary || options.action == Action::LandingReplay
                 || (converting && !options.format->write && pages.isEmpty())))
        error = QStringLiteral("--ground-alt and --dem serve the landing estimate of the reports and of --format gpx11, "
                               "kml and html; they do not apply here.");
    else if (!demValues.isEmpty() && demValues.constLast().isEmpty())
        error = QStringLiteral("--dem needs the path of a terrain model or a folder of tiles.");
    else if (!demValues.isEmpty() && !QFileInfo::exists(options.ground.demPath))
        error = QStringLiteral("--dem: %1 does not exist.").arg(demValues.constLast());
    else if (!demValues.isEmpty() && !flight::Ground(options.ground).failure().isEmpty())
        error = QStringLiteral("--dem: %1.").arg(flight::Ground(options.ground).failure());
    else if (options.action == Action::Summary && !options.request.json)
        error = QStringLiteral("--summary needs --json.");
    else if (parser.isSet(noHeader) && options.action != Action::Table)
        error = QStringLiteral("--no-header needs --table.");
    else if (!stations.isEmpty() && !options.station)
        error = QStringLiteral("--station takes LAT,LON or LAT,LON,HEIGHT in degrees and metres, not '%1'.")
                    .arg(stations.constLast());
    else if (pages.size() > 1 || (!pages.isEmpty() && pages.first().isEmpty()))
        error = QStringLiteral("--season-page takes one file name.");
    else if (!pages.isEmpty() && options.action == Action::Summary)
        error = QStringLiteral("--season-page does not go with --summary.");
    else if (!pages.isEmpty() && options.action == Action::LandingReplay)
        error = QStringLiteral("--season-page does not go with --landing-replay.");
    else if (!converting && !outputs.isEmpty())
        error = QStringLiteral("--summary and the reports write to standard output; -o does not apply.");
    else if (!converting && !formats.isEmpty())
        error = QStringLiteral("--summary and the reports write no track; --format does not apply.");
    else if (outputs.size() > 1)
        error = QStringLiteral("-o may be given once.");
    else if (!outputs.isEmpty() && outputs.first().isEmpty())
        error = QStringLiteral("-o needs a file name, or - for standard output.");
    else if (!jobValues.isEmpty() && !parseJobs(jobValues.constLast(), options.jobs))
        error = QStringLiteral("-j needs a whole number of at least 1, not '%1'.").arg(jobValues.constLast());
    else if (options.files.isEmpty())
        error = QStringLiteral("No FILE given.");
    else if (!outputs.isEmpty() && options.files.size() > 1)
        error = QStringLiteral("-o takes one FILE; without it each FILE is written beside itself.");
    else if (options.files.count(QStringLiteral("-")) > 1)
        error = QStringLiteral("Standard input (-) can be read once only.");
    if (!error.isEmpty())
        return false;

    options.levelsM = levelsM;
    if (!pages.isEmpty())
        options.seasonPage = pages.first();
    if (!outputs.isEmpty()) {
        options.output = outputs.first() == QLatin1String("-") ? Output::Stdout : Output::File;
        options.outputPath = outputs.first();
    }
    return true;
}

}  // namespace tarnwick::cli
