#pragma once
// Files tarnwick-convert writes, told from their first bytes, so that one fed
// back as an input is refused for what it is instead of being read as a log
// (a sounding CSV would otherwise pass for an auto_rx log without header).

#include <QByteArray>

namespace tarnwick::flight {

// What the file that starts with `head` is, when it is one of the outputs
// ("a sounding file (--format sounding)", "a flight or season page (--format
// html, --season-page)", "a table (--table)", "a GPX track", "a KML file");
// null for anything else:
//  - the header line of the sounding CSV or of the table;
//  - an HTML document that carries the pages' generator mark;
//  - an XML document whose root element is <gpx> or <kml>.
const char* ownOutputKind(const QByteArray& head);

}  // namespace tarnwick::flight
