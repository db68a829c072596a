#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tarnwick::cli {

bool parseCommandLine(const QCoreApplication& app, Options& options, QString& error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts radiosonde flight logs and JSON telemetry records to GPX tracks\n"
        "exactly as the Tarnwick window's Load, Convert and Export do, or prints\n"
        "the flight summary of JSON records (Options > JSON Analysis).\n"
        "Each FILE is written beside itself with the extension .gpx (flight.log\n"
        "-> flight.gpx), replacing an existing file only once the new one is whole.\n"
        "The type of each FILE is recognised from its content (auto_rx log,\n"
        "rdzTTGOsonde log or SD-card log, JSON telemetry: array, one record a line,\n"
        "or gzip of either); --rdz and --json insist on a type.\n"
        "--format gpx11 and --format kml write the flight in 3D with launch, burst\n"
        "and last fix; --format html a page of the flight with its profiles and\n"
        "ground track; --report prints the flight's figures instead."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption rdz(QStringLiteral("rdz"), QStringLiteral("The files are rdzTTGOsonde logs (default: auto_rx logs)."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The files hold JSON telemetry records."));
    const QCommandLineOption summary(QStringLiteral("summary"),
        QStringLiteral("Print the flight summary of each file to standard output,\n"
                       "in the user's number format, instead of converting (with --json)."));
    const QCommandLineOption format(QStringLiteral("format"),
        QStringLiteral("The track's format: gpx (default: the window's GPX 1.0, no elevation),\n"
                       "gpx11 (GPX 1.1 with elevation, temperature, launch, burst and last fix)\n"
                       "kml (KML for Google Earth, in 3D; written as FILE.kml)\n"
                       "or html (a self-contained page of the flight with its charts; FILE.html)."),
        QStringLiteral("FORMAT"), QStringLiteral("gpx"));
    const QCommandLineOption report(QStringLiteral("report"),
        QStringLiteral("Print the flight report of each file to standard output (launch,\n"
                       "burst, last fix, rates, distances; your number format) instead of converting."));
    const QCommandLineOption reportJson(QStringLiteral("report-json"),
        QStringLiteral("The same as one JSON object a line, for scripts."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the track to <OUT> instead (one FILE only); - for standard output."),
        QStringLiteral("OUT"));
    parser.addOptions({rdz, json, summary, format, report, reportJson, output});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The input files."), QStringLiteral("FILE..."));

    if (!parser.parse(app.arguments())) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))  // no Qt options apply here
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();

    options.request.json = parser.isSet(json);
    options.request.rdz = parser.isSet(rdz);
    const int actions = int(parser.isSet(summary)) + int(parser.isSet(report)) + int(parser.isSet(reportJson));
    if (parser.isSet(summary))
        options.action = Action::Summary;
    else if (parser.isSet(report))
        options.action = Action::Report;
    else if (parser.isSet(reportJson))
        options.action = Action::ReportJson;
    const QStringList formats = parser.isSet(format) ? parser.values(format) : QStringList();
    const QString formatName = formats.isEmpty() ? QStringLiteral("gpx") : formats.last();
    if (formatName == QLatin1String("gpx11"))
        options.format = Format::Gpx11;
    else if (formatName == QLatin1String("kml"))
        options.format = Format::Kml;
    else if (formatName == QLatin1String("html"))
        options.format = Format::Html;
    const bool converting = options.action == Action::Convert;
    options.files = parser.positionalArguments();
    const QStringList outputs = parser.values(output);

    if (options.request.json && options.request.rdz)
        error = QStringLiteral("--rdz and --json exclude each other.");
    else if (formatName != QLatin1String("gpx") && formatName != QLatin1String("gpx11") && formatName != QLatin1String("kml")
             && formatName != QLatin1String("html"))
        error = QStringLiteral("--format takes gpx, gpx11, kml or html.");
    else if (actions > 1)
        error = QStringLiteral("--summary, --report and --report-json exclude each other.");
    else if (options.action == Action::Summary && !options.request.json)
        error = QStringLiteral("--summary needs --json.");
    else if (!converting && !outputs.isEmpty())
        error = QStringLiteral("--summary and the reports write to standard output; -o does not apply.");
    else if (!converting && !formats.isEmpty())
        error = QStringLiteral("--summary and the reports write no track; --format does not apply.");
    else if (outputs.size() > 1)
        error = QStringLiteral("-o may be given once.");
    else if (!outputs.isEmpty() && outputs.first().isEmpty())
        error = QStringLiteral("-o needs a file name, or - for standard output.");
    else if (options.files.isEmpty())
        error = QStringLiteral("No FILE given.");
    else if (!outputs.isEmpty() && options.files.size() > 1)
        error = QStringLiteral("-o takes one FILE; without it each FILE is written beside itself.");
    if (!error.isEmpty())
        return false;

    if (!outputs.isEmpty()) {
        options.output = outputs.first() == QLatin1String("-") ? Output::Stdout : Output::File;
        options.outputPath = outputs.first();
    }
    return true;
}

}  // namespace tarnwick::cli
