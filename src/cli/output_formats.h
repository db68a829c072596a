#pragma once
// The formats tarnwick-convert writes: one row each.  The option parser,
// --help, the name of the file written beside the input and the conversion
// all read this table; a new format is one row here and one writer.

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <vector>

namespace tarnwick::flight {
struct Flight;
struct FlightAnalysis;
}  // namespace tarnwick::flight

namespace tarnwick::cli {

// What a format needs of a flight to be written.
enum class FlightNeed {
    windowTrack,  // the window's own Load and Convert read the input: no flight
    altitudes,    // a fix with an altitude: the track in 3D
    anyFix,       // any fix: the page draws what there is and says what is missing
    levels,       // a level of the ascent (height and temperature): the sounding, a row a level
};

// What the options say of a document beyond its format.
struct WriteOptions {
    double levelsM = 0;  // --levels: the sounding every levelsM metres of height; 0: every level
};

// Writes the document of a flight from its analysis (its estimates, and with
// --station the station's view, in it); for FlightNeed::levels, an empty
// document when the flight has no level (or, with --levels, none at a
// multiple of the step).
using FlightWriter = QByteArray (*)(const flight::Flight&, const flight::FlightAnalysis&, const WriteOptions&);

struct OutputFormat {
    QLatin1String name;       // the value of --format
    QLatin1String extension;  // of the file written beside the input
    QLatin1String kind;       // of the file, in messages: "GPX", "KML"
    FlightNeed need;
    FlightWriter write;  // none for the window's track
    const char* help;    // what it is, for --help: lines of at most 51 characters
    bool readsSounding = false;  // its writer reads the analysis's sounding
};

// Every format, the default first.
const std::vector<OutputFormat>& outputFormats();

// The default format: the window's GPX 1.0 track.
const OutputFormat& defaultFormat();

// The format called `name`, or none.
const OutputFormat* formatNamed(const QString& name);

// "gpx, gpx11, kml or html": the names of the formats for a message.
QString formatNames();

// "KML file written, but the system could not confirm it is safe on disk!":
// a file of `format` in place whose folder could not be synced.
QString notConfirmedOnDisk(const OutputFormat& format);

}  // namespace tarnwick::cli
