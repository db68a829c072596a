#pragma once
// A flight that grows while its log is written: each batch of whole lines is
// read with the readers of finished files (flight/read/) and joined to what
// was read before, so that the flight of a log followed to its end is the
// flight of the finished file (the same fixes, merged and ordered the same
// way), without the file being read twice.

#include "flight/flight.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <QHash>

namespace tarnwick::live {

class GrowingFlight {
public:
    // `source`: the format of the log, or none to recognise it from its
    // first line.
    explicit GrowingFlight(std::optional<flight::Source> source = std::nullopt);

    // Reads `lines`, whole lines each ending in a line break, the next of
    // the log.  Returns the number of fixes added (a copy of a fix already
    // held adds none).  A JSON array (not one record a line) cannot be read
    // line by line: failure() says so and nothing more is read.
    int appendLines(const QByteArray& lines);

    // Adds fixes of `part` (from one reader of the same flight) as if read
    // after what is held: in order, copies of one time merged.
    int appendFlight(flight::Flight&& part);

    const flight::Flight& flight() const { return flight_; }
    QString failure() const { return failure_; }
    std::optional<flight::Source> source() const { return source_; }

private:
    std::optional<flight::Source> source_;
    flight::Flight flight_;
    QByteArray scratch_;  // the header and a batch, for the reader
    QByteArray header_;  // the log's header line with its line break; empty: none
    bool started_ = false;
    QString failure_;
    QHash<QString, int> stationIndex_;   // callsign -> index into flight_.stations
};

}  // namespace tarnwick::live
