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
        "-> flight.gpx), replacing an existing file only once the new one is whole."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption rdz(QStringLiteral("rdz"), QStringLiteral("The files are rdzTTGOsonde logs (default: auto_rx logs)."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("The files hold JSON telemetry records."));
    const QCommandLineOption summary(QStringLiteral("summary"),
        QStringLiteral("Print the flight summary of each file to standard output,\n"
                       "in the user's number format, instead of converting (with --json)."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the track to <OUT> instead (one FILE only); - for standard output."),
        QStringLiteral("OUT"));
    parser.addOptions({rdz, json, summary, output});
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
    options.summary = parser.isSet(summary);
    options.files = parser.positionalArguments();
    const QStringList outputs = parser.values(output);

    if (options.request.json && options.request.rdz)
        error = QStringLiteral("--rdz and --json exclude each other.");
    else if (options.summary && !options.request.json)
        error = QStringLiteral("--summary needs --json.");
    else if (options.summary && !outputs.isEmpty())
        error = QStringLiteral("--summary writes to standard output; -o does not apply.");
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
