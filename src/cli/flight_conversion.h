#pragma once
// What tarnwick-convert does beyond the window: the type of each input found
// from its content, the flight in the formats of cli/output_formats.h and the
// flight reports.  Each input is opened once (cli/opened_input.h).  When
// memory runs out, the failure is "out of memory", whatever the step, and
// nothing is written.

#include "cli/command_line.h"
#include "flight/flight.h"
#include "flight/write/flight_row.h"
#include "flight/landing/flight_ends.h"
#include "flight/landing/landing_replay.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace tarnwick::cli {

struct FileConversion {
    QString failure;   // what went wrong and what to try; empty: written
    QString reason;    // why, when the system or the check says ("No space left on device")
    QString typeName;  // the input type recognised, for the progress line; empty when forced
    int points = 0;    // track points written
    bool noFlight = false;  // failed because the file holds no flight record at all
    std::optional<flight::FlightRow> row;  // the flight's table row, with --season-page
    flight::TerrainNotes terrain;          // what the terrain model could not give, and what GDAL said
};

// Converts `file` into options.format and writes it to `target` (or to
// `device` when given), replacing nothing unless there is at least one
// track point.  The type of the file is the type its content shows
// (flight/read/input_sniffer.h); with --json or --rdz that type must agree,
// and it is only used when the content shows none; with neither an
// unrecognised file is taken for an auto_rx log, as the window takes it.
FileConversion convertInput(const QString& file, const Options& options, const QString& target, QIODevice* device);

// The output file beside `file`: its extension replaced by that of `format`
// (flight.json.gz -> flight.json.kml).
QString besideInput(const QString& file, const OutputFormat& format);

struct FileReport {
    QString failure;
    QString reason;   // why the file cannot be read, as the system says
    QByteArray text;  // the report (UTF-8), ending in a line feed
    bool noFlight = false;  // failed because the file holds no flight record at all
    std::optional<flight::FlightRow> row;  // the flight's table row
    std::vector<flight::ReplayCut> cuts;  // --landing-replay: the cuts tried
    flight::TerrainNotes terrain;         // what the terrain model could not give, and what GDAL said
};

// What a report says of a flight: its text from the flight and its events.
enum class ReportKind { Text, Json, Table };

// The report of `file` (lines in the user's number format, one JSON object
// on one line, or one line of the season table), with its table row; the
// landing estimated on `ground`; with `station`, the station's view too.
// `heights` (--heights) overrides the datum of the input's heights.
FileReport reportInput(const QString& file, LoadRequest forced, ReportKind kind, const flight::GroundOptions& ground,
                       const std::optional<flight::StationPlace>& station = std::nullopt,
                       std::optional<flight::HeightDatum> heights = std::nullopt);

// Empty unless the first bytes of `file` show that it is no flight record of
// any type (one that cannot be read fails later, with its reason): then
// "no flight record", or what it is when the converter wrote it.
QString notFlightRecord(const QString& file);

// True when the first bytes of `file` show one of the converter's own
// outputs (flight/read/own_outputs.h).
bool writtenByConverter(const QString& file);

// The landing estimate tried on cuts of the descent of `file`: its table.
FileReport replayInput(const QString& file, LoadRequest forced,
                       std::optional<flight::HeightDatum> heights = std::nullopt);

}  // namespace tarnwick::cli
