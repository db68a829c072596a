#include "cli/live_options.h"

#include "live/live_session.h"
#include "io/plain_path.h"
#include "live/stop_signals.h"
#include "live/udp_listener.h"
#include "text/number_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>

namespace tarnwick::cli {

namespace {

const QString followName = QStringLiteral("follow");
const QString listenName = QStringLiteral("listen");

bool isOption(const QString& argument, const QString& name)
{
    return argument == QLatin1String("--") + name || argument.startsWith(QLatin1String("--") + name + QLatin1Char('='));
}

// [ADDRESS:]PORT, [HOST:]PORT: a port of 1 to 65535, and the host before it.
bool parseHostPort(const QString& text, QString& host, quint16& port)
{
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    const QString portText = colon < 0 ? text : text.mid(colon + 1);
    if (colon >= 0)
        host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);  // [::1]:55673
    bool ok = false;
    const uint n = portText.toUInt(&ok);
    if (!ok || n < 1 || n > 65535 || (colon >= 0 && host.isEmpty()))
        return false;
    port = static_cast<quint16>(n);
    return true;
}

std::optional<live::HunterPlace> parsePlace(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    std::optional<double> numbers[3] = {std::nullopt, std::nullopt, flight::unknown};
    for (int i = 0; i < parts.size(); ++i)
        numbers[i] = readDecimalNotation(parts.at(i));
    if (!numbers[0] || !numbers[1] || !numbers[2] || !(std::fabs(*numbers[0]) <= 90) || !(std::fabs(*numbers[1]) <= 180)
        || (parts.size() == 3 && !(std::fabs(*numbers[2]) <= 10000)))
        return std::nullopt;
    return live::HunterPlace{*numbers[0], *numbers[1], *numbers[2]};
}

}  // namespace

bool isLiveCommandLine(const QStringList& arguments)
{
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--") || a == QLatin1String("-h") || a == QLatin1String("--help")
            || a == QLatin1String("--version"))
            return false;  // the converter's own answer
        if (isOption(a, followName) || isOption(a, listenName))
            return true;
    }
    return false;
}

QString liveHelpText()
{
    return QStringLiteral(
        "Live, while the sonde is still falling:\n"
        "  --follow FILE     follow a log a receiver is writing (auto_rx, rdzTTGOsonde,\n"
        "                    telemetry one record a line); waits for it to appear,\n"
        "                    follows it when cut short or replaced\n"
        "  --listen [ADDRESS:]PORT  the receivers' UDP payload summaries (default\n"
        "                    127.0.0.1:55673; 0.0.0.0:55673 hears the whole network)\n"
        "  --record FOLDER   with --listen: keep what is heard as auto_rx logs\n"
        "  --station LAT,LON[,HEIGHT]  where the hunter is: distance and bearing\n"
        "  --gpsd [HOST:PORT]  the hunter's position from gpsd (localhost:2947)\n"
        "  --ground-alt METRES, --dem PATH  the ground, as for the reports\n"
        "  --json-lines      one JSON object a line instead of the text line\n"
        "  --live-kml FILE   a KML rewritten after each estimate, and FILE's\n"
        "                    NetworkLink (name-link.kml) for Google Earth\n"
        "  --live-page FILE  the flight page, reloading itself\n"
        "  --until-landed    end once the landing is heard\n"
        "  One line a second at most after new fixes: time, height, vertical speed,\n"
        "  the predicted landing (time, latitude, longitude, height, radius) and the\n"
        "  hunter's distance and bearing to it.  Ctrl-C ends it.  For example:\n"
        "  tarnwick-convert --follow ~/auto_rx/log/S1234567_sonde.log --gpsd\n"
        "      the landing re-estimated as the receiver writes its log, with the\n"
        "      distance and bearing from the car's GPS\n"
        "  tarnwick-convert --listen 55673 --record ~/sondes --live-kml chase.kml\n"
        "      every sonde the receivers on this machine hear, kept as logs, with\n"
        "      a KML that Google Earth reloads (open chase-link.kml)\n");
}

bool parseLiveCommandLine(const QStringList& arguments, live::LiveSettings& s, QString& error)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption follow(followName, QString(), QStringLiteral("FILE"));
    const QCommandLineOption listen(listenName, QString(), QStringLiteral("[ADDRESS:]PORT"));
    const QCommandLineOption record(QStringLiteral("record"), QString(), QStringLiteral("FOLDER"));
    const QCommandLineOption station(QStringLiteral("station"), QString(), QStringLiteral("LAT,LON[,HEIGHT]"));
    const QCommandLineOption gpsd(QStringLiteral("gpsd"));
    const QCommandLineOption gpsdAt(QStringLiteral("gpsd-at"), QString(), QStringLiteral("HOST:PORT"));
    const QCommandLineOption groundAlt(QStringLiteral("ground-alt"), QString(), QStringLiteral("METRES"));
    const QCommandLineOption dem(QStringLiteral("dem"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption jsonLines(QStringLiteral("json-lines"));
    const QCommandLineOption liveKml(QStringLiteral("live-kml"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption livePage(QStringLiteral("live-page"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption untilLanded(QStringLiteral("until-landed"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    parser.addOptions({follow, listen, record, station, gpsd, gpsdAt, groundAlt, dem, jsonLines, liveKml, livePage,
                       untilLanded, json, quiet});

    // --gpsd takes its HOST:PORT only when one follows it (QCommandLineParser
    // has no optional values): "--gpsd HOST:PORT" becomes --gpsd-at.
    QStringList args = arguments;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--gpsd") && i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'))) {
            args[i] = QStringLiteral("--gpsd-at");
        } else if (args.at(i).startsWith(QLatin1String("--gpsd="))) {
            args[i] = QStringLiteral("--gpsd-at=") + args.at(i).mid(7);
        }
    }
    // "--listen" alone: the default port.
    for (int i = 1; i < args.size(); ++i)
        if (args.at(i) == QLatin1String("--listen") && (i + 1 == args.size() || args.at(i + 1).startsWith(QLatin1Char('-'))))
            args[i] = QStringLiteral("--listen=%1").arg(live::defaultListenPort);
    if (!parser.parse(args)) {
        error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("--follow and --listen take no FILE: '%1'.").arg(parser.positionalArguments().first());
        return false;
    }
    const QStringList follows = parser.values(follow);
    if (follows.size() > 1 || (!follows.isEmpty() && follows.first().isEmpty())) {
        error = QStringLiteral("--follow takes one file.");
        return false;
    }
    if (!follows.isEmpty())
        s.followPath = follows.first();
    if (parser.isSet(listen)) {
        QString host = QStringLiteral("127.0.0.1");
        std::optional<QString> address;
        QString failure;
        if (parseHostPort(parser.values(listen).constLast(), host, s.listenPort))
            address = live::listenAddressText(host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : host,
                                              failure);
        if (!failure.isEmpty()) {
            error = QStringLiteral("--listen: %1.").arg(failure);
            return false;
        }
        if (!address) {
            error = QStringLiteral("--listen takes [ADDRESS:]PORT, such as 55673 or 0.0.0.0:55673, not '%1'.")
                        .arg(parser.values(listen).constLast());
            return false;
        }
        s.listenAddress = *address;
        s.listen = true;
    }
    if (parser.isSet(record)) {
        s.recordFolder = parser.values(record).constLast();
        if (!s.listen || s.recordFolder.isEmpty()) {
            error = QStringLiteral("--record takes a folder and goes with --listen (a followed log is its own record).");
            return false;
        }
    }
    if (parser.isSet(station)) {
        s.station = parsePlace(parser.values(station).constLast());
        if (!s.station) {
            error = QStringLiteral("--station takes LAT,LON or LAT,LON,HEIGHT in degrees and metres, not '%1'.")
                        .arg(parser.values(station).constLast());
            return false;
        }
    }
    if (parser.isSet(gpsd) || parser.isSet(gpsdAt)) {
        s.gpsd = true;
        if (parser.isSet(gpsdAt) && !parseHostPort(parser.values(gpsdAt).constLast(), s.gpsdHost, s.gpsdPort)) {
            error = QStringLiteral("--gpsd takes [HOST:]PORT, such as localhost:2947, not '%1'.")
                        .arg(parser.values(gpsdAt).constLast());
            return false;
        }
    }
    if (parser.isSet(groundAlt)) {
        s.ground.altitudeM = readDecimalNotation(parser.values(groundAlt).constLast()).value_or(flight::unknown);
        if (!(std::fabs(s.ground.altitudeM) <= 9000)) {
            error = QStringLiteral("--ground-alt needs a height in metres within \u00b19000, not '%1'.")
                        .arg(parser.values(groundAlt).constLast());
            return false;
        }
    }
    if (parser.isSet(dem)) {
        s.ground.demPath = plainFilePath(parser.values(dem).constLast());  // as every name the user gives
        if (parser.isSet(groundAlt) || !QFileInfo::exists(s.ground.demPath)) {
            error = QStringLiteral("--dem needs a terrain model that exists, without --ground-alt.");
            return false;
        }
    }
    if (parser.isSet(json))
        s.source = flight::Source::Json;
    s.jsonLines = parser.isSet(jsonLines);
    s.untilLanded = parser.isSet(untilLanded);
    s.quiet = parser.isSet(quiet);
    if (parser.isSet(liveKml))
        s.liveKml = parser.values(liveKml).constLast();
    if (parser.isSet(livePage))
        s.livePage = parser.values(livePage).constLast();
    if ((parser.isSet(liveKml) && s.liveKml.isEmpty()) || (parser.isSet(livePage) && s.livePage.isEmpty())) {
        error = QStringLiteral("--live-kml and --live-page take a file name.");
        return false;
    }
    if (parser.isSet(json) && s.followPath.isEmpty()) {
        error = QStringLiteral("--json goes with --follow (the type of a log is recognised from its first line).");
        return false;
    }
    return true;
}

int runLive(const live::LiveSettings& settings)
{
    // A closed standard output is an error to report, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    live::LiveSession session(settings, stdout, stderr);
    live::StopSignals stopSignals;
    int status = 0;
    QObject::connect(&stopSignals, &live::StopSignals::received, &session, [&session](int number) {
        session.stop(number == SIGINT ? QStringLiteral("interrupted") : QStringLiteral("terminated"));
    });
    QObject::connect(&session, &live::LiveSession::finished, QCoreApplication::instance(), [&status](int s) {
        status = s;
        QCoreApplication::exit(s);
    });
    QString error;
    if (!session.start(error)) {
        std::fprintf(stderr, "tarnwick-convert: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    QCoreApplication::exec();
    return status;
}

}  // namespace tarnwick::cli
