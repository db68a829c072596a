#pragma once
// Recognising the kind of an input file from its content.

#include "flight/flight.h"

#include <QByteArray>
#include <optional>

namespace tarnwick::flight {

// The input format `bytes` hold (after a UTF-8 byte-order mark), or none
// when they fit none:
//  - gzip data: the format its first uncompressed bytes hold (a compressed
//    log is that log); JSON when nothing inflates or it holds gzip again;
//  - text whose first non-blank character is "[" or "{": JSON;
//  - a first line that is the header of an auto_rx log ("timestamp,..."), of
//    the window's rdzTTGOsonde layout ("Date/Time,..."), of the SD-card log
//    ("validID,...") or of the radiosondy.info export ("STATION;SONDE;DateTime;...");
//  - otherwise the first line of at least five fields (header-less logs):
//    an ISO time in field 0 and a whole number in field 2 is auto_rx's old
//    layout (time, serial, frame, lat, lon, ...); an ISO time in field 0 and
//    a whole number in field 3 the window's rdzTTGOsonde layout (time, type,
//    id, frame, lat, ...); 16 fields or more with 0 or 1 in field 0 and a
//    whole number in field 12 (Unix seconds) the SD-card log.
std::optional<Source> sniffSource(const QByteArray& bytes);

}  // namespace tarnwick::flight
