#pragma once
// What a live run does: the settings the command line gives
// (cli/live_options.h parses them).

#include "flight/flight.h"
#include "flight/landing/ground.h"
#include "live/live_estimate.h"

#include <QString>

#include <optional>

namespace tarnwick::live {

constexpr quint16 defaultListenPort = 55673;

struct LiveSettings {
    QString followPath;                    // --follow FILE; empty: none
    std::optional<flight::Source> source;  // --json: telemetry insisted on; else recognised from the log
    bool listen = false;                   // --listen [ADDRESS:]PORT
    QString listenAddress = QStringLiteral("127.0.0.1");  // as QHostAddress writes it (live/udp_listener.h)
    quint16 listenPort = defaultListenPort;
    QString recordFolder;                  // --record FOLDER
    std::optional<HunterPlace> station;    // --station LAT,LON[,H]
    bool gpsd = false;                     // --gpsd [HOST:PORT]
    QString gpsdHost = QStringLiteral("localhost");
    quint16 gpsdPort = 2947;
    flight::GroundOptions ground;          // --ground-alt, --dem
    bool untilLanded = false;              // --until-landed
    bool jsonLines = false;                // --json-lines
    QString liveKml;                       // --live-kml FILE
    QString livePage;                      // --live-page FILE
    bool quiet = false;                    // -q: no notices but failures
};

// Estimates at most this often (ms of a steady clock).
constexpr std::int64_t estimateEveryMs = 1000;
// Seconds between reloads of the live page and of the KML's network link.
constexpr int refreshS = 5;

}  // namespace tarnwick::live
