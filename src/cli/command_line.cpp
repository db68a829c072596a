#include "cli/command_line.h"
#include "cli/live_options.h"

#include "io/file_name.h"
#include "io/plain_path.h"
#include "text/number_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace tarnwick::cli {

namespace {

// Where the options' texts start in --help.
constexpr int helpColumn = 20;

// The formats for --help: each name, and its text in a column beside it.
QString formatHelp()
{
    const QString indent(helpColumn, QLatin1Char(' '));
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

// The options for --help, from the table: each with its text in a column
// beside it (two spaces after the names when they are wider), the formats
// after --format.
QString optionHelp(int cores)
{
    QString text;
    for (const OptionRow& row : optionTable()) {
        const QString synopsis = optionSynopsis(row);
        QString help = QString::fromLatin1(row.help);
        if (help.contains(QLatin1String("%1")))
            help = help.arg(cores);
        const QStringList lines = help.split(QLatin1Char('\n'));
        text += (synopsis.size() < helpColumn ? synopsis.leftJustified(helpColumn) : synopsis + QStringLiteral("  ")) + lines.first()
            + QLatin1Char('\n');
        for (const QString& line : lines.mid(1))
            text += QString(helpColumn, QLatin1Char(' ')) + line + QLatin1Char('\n');
        if (row.values == &Arguments::formats)
            text += formatHelp();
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
        "flight report of each file, headed by where it comes down (the landing\n"
        "heard, or the predicted landing with its search radius and a map link),\n"
        "--summary the flight summary of JSON records (Options > JSON Analysis).\n"
        "\n"
        "A folder as FILE stands for its flight files (*.log, *.csv, *.json, *.ndjson,\n"
        "and *.log.gz, *.csv.gz, *.json.gz) in name order; files in it that hold no\n"
        "flight record are skipped and counted.\n"
        "\n"
        "Each FILE is written beside itself with the extension of the format (.gpx by\n"
        "default: flight.log -> flight.gpx), replacing an existing file only once the\n"
        "new one is whole.  A FILE of - is standard input; its output goes to standard\n"
        "output unless -o names a file.  Two FILEs of one run that would write the\n"
        "same file: the later one fails.  The type of each FILE is recognised from its\n"
        "content (auto_rx log, rdzTTGOsonde log or SD-card log, JSON telemetry: array\n"
        "or one record a line, radiosondy.info export; any of them gzip-compressed);\n"
        "--rdz and --json insist on a type.\n"
        "\n"
        "Options:\n"
        "%1"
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
        "  tarnwick-convert --report --ground-alt 457 S1234567.log\n"
        "      where it comes down: the predicted landing, the search radius and a\n"
        "      map link (the ground 457 m above sea level), then the flight report\n"
        "  tarnwick-convert --format html S1234567.log\n"
        "      writes the flight page, S1234567.html, with where to look first\n"
        "  tarnwick-convert --format sounding S1234567.log\n"
        "      writes the ascent's sounding to S1234567.sounding.csv\n"
        "  tarnwick-convert -r --table ~/sondes > season.csv\n"
        "      one line a flight of every log below ~/sondes\n"
        "  tarnwick-convert -r --season-page season.html ~/sondes\n"
        "      every flight below ~/sondes on one page, with the pages it links\n"
        "  tarnwick-convert --landing-replay -r ~/sondes\n"
        "      how far the predicted landing was from where flights really ended\n").arg(optionHelp(cores))
        + QLatin1Char('\n') + liveHelpText();
}


namespace {

// No ground on Earth lies further from sea level (Everest 8 849 m, the Dead
// Sea shore -430 m); beyond it a height is a typing error.
constexpr int maxGroundAltM = 9000;

// N of --jobs: a whole number of at least 1.
std::optional<int> readJobs(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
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

// The actions asked for; more than one is a usage error.
int actionsGiven(const Arguments& given)
{
    return int(given.summary) + int(given.report) + int(given.reportJson) + int(given.table) + int(given.landingReplay);
}

// What the season page reads of the options: each flight's landing and
// heights, and the station's view.
constexpr unsigned seasonPageUses = usesHeights | usesLanding | usesStation;

// What the outputs of a run read of the options: those of its format (and of
// its season page) when it converts, else those of the text it prints.
unsigned usedByRun(const Options& options, bool seasonPage)
{
    switch (options.action) {
    case Action::Convert: return options.format->uses | (seasonPage ? seasonPageUses : usesNothing);
    case Action::Summary: return usesNothing;  // the window's JSON Analysis, of the records as they are
    case Action::LandingReplay: return usesHeights;
    case Action::Report:
    case Action::ReportJson:
    case Action::Table: return usesHeights | usesLanding | usesStation;
    }
    return usesNothing;
}

}  // namespace

bool readArguments(const QStringList& arguments, Arguments& given, QString& error)
{
    QCommandLineParser parser;
    std::vector<QCommandLineOption> options;
    for (const OptionRow& row : optionTable()) {
        QStringList names;
        if (!row.shortName.isEmpty())
            names << QString(row.shortName);
        names << QString(row.longName);
        options.emplace_back(names, QString(), QString(row.value));
        parser.addOption(options.back());
    }
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionRow& row = optionTable()[i];
        if (row.isSet)
            given.*row.isSet = parser.isSet(options[i]);
        else
            given.*row.values = parser.values(options[i]);
    }
    given.files = parser.positionalArguments();
    return true;
}

Options optionsFrom(const Arguments& given)
{
    Options options;
    options.request.json = given.json;
    options.request.rdz = given.rdz;
    if (given.table)
        options.action = Action::Table;
    else if (given.summary)
        options.action = Action::Summary;
    else if (given.report)
        options.action = Action::Report;
    else if (given.reportJson)
        options.action = Action::ReportJson;
    else if (given.landingReplay)
        options.action = Action::LandingReplay;
    if (!given.formats.isEmpty())
        options.format = formatNamed(given.formats.constLast());
    // --season-page alone writes the flight pages it links, not GPX tracks.
    else if (!given.seasonPages.isEmpty() && options.action == Action::Convert)
        options.format = &flightPageFormat();
    options.levelsM = given.levels.isEmpty() ? 0.0 : readDecimalNotation(given.levels.constLast()).value_or(-1.0);
    options.quiet = given.quiet;
    options.verbose = given.verbose;
    options.jobs = std::max(1, QThread::idealThreadCount());
    if (!given.jobs.isEmpty())
        options.jobs = readJobs(given.jobs.constLast()).value_or(options.jobs);
    options.files = given.files;
    if (!given.outputs.isEmpty()) {
        options.output = given.outputs.first() == QLatin1String("-") ? Output::Stdout : Output::File;
        options.outputPath = given.outputs.first();
    }
    options.recursive = given.recursive;
    options.tableHeader = !given.noHeader;
    if (!given.seasonPages.isEmpty())
        options.seasonPage = given.seasonPages.first();
    if (!given.stations.isEmpty())
        options.station = parseStation(given.stations.constLast());
    if (!given.groundAlts.isEmpty())
        options.ground.altitudeM = readDecimalNotation(given.groundAlts.constLast()).value_or(flight::unknown);
    if (!given.dems.isEmpty() && !given.dems.constLast().isEmpty())
        options.ground.demPath = plainFilePath(given.dems.constLast());
    if (!given.heights.isEmpty() && given.heights.constLast() == QLatin1String("ellipsoid"))
        options.heights = flight::HeightDatum::Ellipsoid;
    else if (!given.heights.isEmpty() && given.heights.constLast() == QLatin1String("sea-level"))
        options.heights = flight::HeightDatum::SeaLevel;
    return options;
}

QString usageError(const Arguments& given)
{
    const Options options = optionsFrom(given);
    const bool converting = options.action == Action::Convert;
    const QStringList& pages = given.seasonPages;
    const QStringList& outputs = given.outputs;
    const unsigned used = options.format ? usedByRun(options, !pages.isEmpty()) : usesNothing;
    if (options.request.json && options.request.rdz)
        return QStringLiteral("--rdz and --json exclude each other.");
    if (!options.format)
        return QStringLiteral("--format takes %1.").arg(formatNames());
    if (!given.levels.isEmpty() && !(options.format->uses & usesLevels))
        return QStringLiteral("--levels applies to --format %1 only.").arg(formatNamesUsing(usesLevels, QLatin1String(" or ")));
    if (!given.levels.isEmpty() && !(options.levelsM >= 1 && options.levelsM <= 100000))
        return QStringLiteral("--levels needs a height step in metres from 1 to 100000, not '%1'.").arg(given.levels.constLast());
    if (actionsGiven(given) > 1)
        return QStringLiteral("--summary, --report, --report-json, --table and --landing-replay exclude each other.");
    if (!given.groundAlts.isEmpty() && !(std::fabs(options.ground.altitudeM) <= maxGroundAltM))
        return QStringLiteral("--ground-alt needs a height in metres within \u00b1%1, such as 412 or -3.5, not '%2'.")
            .arg(maxGroundAltM)
            .arg(given.groundAlts.constLast());
    if (!given.groundAlts.isEmpty() && !given.dems.isEmpty())
        return QStringLiteral("--ground-alt and --dem exclude each other.");
    if (!given.heights.isEmpty() && !options.heights)
        return QStringLiteral("--heights takes ellipsoid or sea-level, not '%1'.").arg(given.heights.constLast());
    if (!given.heights.isEmpty() && !(used & usesHeights))
        return QStringLiteral("--heights applies to the outputs that read heights (reports, --table, --format %1); "
                              "the window's GPX 1.0 track and summary keep the input's.")
            .arg(formatNamesUsing(usesHeights, QLatin1String(", ")));
    if ((!given.groundAlts.isEmpty() || !given.dems.isEmpty()) && !(used & usesLanding))
        return QStringLiteral("--ground-alt and --dem serve the landing estimate of the reports and of --format %1; "
                              "they do not apply here.")
            .arg(formatNamesUsing(usesLanding, QLatin1String(" and ")));
    if (!given.dems.isEmpty() && given.dems.constLast().isEmpty())
        return QStringLiteral("--dem needs the path of a terrain model or a folder of tiles.");
    if (options.action == Action::Summary && !options.request.json)
        return QStringLiteral("--summary needs --json.");
    if (given.noHeader && options.action != Action::Table)
        return QStringLiteral("--no-header needs --table.");
    if (!given.stations.isEmpty() && !options.station)
        return QStringLiteral("--station takes LAT,LON or LAT,LON,HEIGHT in degrees and metres, not '%1'.")
            .arg(given.stations.constLast());
    if (pages.size() > 1 || (!pages.isEmpty() && pages.first().isEmpty()))
        return QStringLiteral("--season-page takes one file name.");
    if (!pages.isEmpty() && options.action == Action::Summary)
        return QStringLiteral("--season-page does not go with --summary.");
    if (!pages.isEmpty() && options.action == Action::LandingReplay)
        return QStringLiteral("--season-page does not go with --landing-replay.");
    if (!given.stations.isEmpty() && !(used & usesStation))
        return QStringLiteral("--station serves the reports, --table, the season page and --format %1; "
                              "it does not apply here.")
            .arg(formatNamesUsing(usesStation, QLatin1String(" and ")));
    if (!converting && !outputs.isEmpty())
        return QStringLiteral("--summary and the reports write to standard output; -o does not apply.");
    if (!converting && !given.formats.isEmpty())
        return QStringLiteral("--summary and the reports write no track; --format does not apply.");
    if (outputs.size() > 1)
        return QStringLiteral("-o may be given once.");
    if (!outputs.isEmpty() && outputs.first().isEmpty())
        return QStringLiteral("-o needs a file name, or - for standard output.");
    if (!given.jobs.isEmpty() && !readJobs(given.jobs.constLast()))
        return QStringLiteral("-j needs a whole number of at least 1, not '%1'.").arg(given.jobs.constLast());
    if (options.files.isEmpty())
        return QStringLiteral("No FILE given.");
    if (!outputs.isEmpty() && options.files.size() > 1)
        return QStringLiteral("-o takes one FILE; without it each FILE is written beside itself.");
    if (options.files.count(QStringLiteral("-")) > 1)
        return QStringLiteral("Standard input (-) can be read once only.");
    return QString();
}

QString terrainModelError(const Arguments& given)
{
    if (given.dems.isEmpty())
        return QString();
    const flight::GroundOptions ground = optionsFrom(given).ground;
    // Through the name's bytes, as every name the user gives (io/file_name.h).
    struct stat st {};
    if (::stat(fileNameBytes(ground.demPath).constData(), &st) != 0)
        return QStringLiteral("--dem: %1 does not exist.").arg(QString::fromUtf8(shownFileName(given.dems.constLast())));
    const QString failure = flight::Ground(ground).failure();
    if (!failure.isEmpty())
        return QStringLiteral("--dem: %1.").arg(failure);
    return QString();
}

bool parseCommandLine(const QCoreApplication& app, Options& options, QString& error)
{
    return parseCommandLine(app.arguments(), options, error);
}

bool parseCommandLine(const QStringList& arguments, Options& options, QString& error)
{
    Arguments given;
    if (!readArguments(arguments, given, error))
        return false;
    if (given.help) {
        std::fputs(helpText(QThread::idealThreadCount()).toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (given.version) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }
    // The rules first, then the terrain model, which the disk must answer.
    error = usageError(given);
    if (error.isEmpty())
        error = terrainModelError(given);
    if (!error.isEmpty())
        return false;
    options = optionsFrom(given);
    return true;
}

}  // namespace tarnwick::cli
