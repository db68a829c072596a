#pragma once
// The "payload summary" that receivers broadcast over UDP for chase-car
// software: one JSON object a datagram.
//
// radiosonde_auto_rx sends it (auto_rx/autorx/ozimux.py, send_payload_summary;
// the format is described in projecthorus/horus_utils's wiki, "UDP Broadcast
// Messages", payload summary) as
//   {"type": "PAYLOAD_SUMMARY", "station": "<its callsign>",
//    "callsign": "<sonde serial>", "latitude": deg, "longitude": deg,
//    "altitude": m, "speed": km/h, "heading": deg, "time": "HH:MM:SS",
//    "comment": "Radiosonde", "model": "RS41", "freq": "403.001 MHz",
//    "temp": °C, "frame": n}
// plus, when the decoder gives them, "humidity" (%), "vel_v" and "vel_h"
// (m/s), "subtype" ("RS41-SGP"), "sats", "batt", "snr" and more.  Its time is
// the time of day (UTC) alone: the date is the receipt's, the day nearest to
// it.  A full ISO 8601 "datetime", which some senders add, is taken instead
// when present.

#include "flight/flight.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tarnwick::live {

// What became of a datagram.
enum class Datagram {
    Accepted,
    TooLong,      // beyond maxDatagramBytes: no payload summary is that long
    NotUtf8,
    NotJson,      // not a JSON object
    OtherType,    // "type" is not PAYLOAD_SUMMARY (other messages of the same port)
    Impossible,   // no serial, time or usable position, or a value no sonde reports
    Duplicate,    // the same fix of the same sonde again
    TooManySondes,  // of a sonde beyond the most followed at once (live/live_session.h)
    Flooded,      // beyond the fixes a flight may hold waiting for its estimate
    Count
};
constexpr int datagramKinds = static_cast<int>(Datagram::Count);
const char* datagramName(Datagram kind);

// The longest datagram read: a payload summary is some 400 bytes.
constexpr int maxDatagramBytes = 8192;

struct PayloadSummary {
    QString serial;   // "callsign"
    QString type;     // "subtype", else "model"
    double freqMhz = flight::unknown;
    int frame = -1;
    flight::Fix fix;
    int valuesLeftOut = 0;  // values no sonde reports, left unknown
};

// Reads `datagram`, received at `receivedMs` (UTC).  Not Accepted: `summary`
// is unspecified.
Datagram readPayloadSummary(const QByteArray& datagram, std::int64_t receivedMs, PayloadSummary& summary);

// The time of day `hhmmss` ("HH:MM:SS", optional fraction) on the day that
// puts it nearest to `nearMs`; none when it is no time of day.
std::optional<std::int64_t> timeOfDayNear(const QString& hhmmss, std::int64_t nearMs);

}  // namespace tarnwick::live
