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

// What a format reads beyond the flight, each served by options of the
// command line; an option that no output of a run reads is refused.
enum Uses : unsigned {
    usesNothing = 0,
    usesHeights = 1,   // the flight model's heights: --heights
    usesLanding = 2,   // the landing estimate: --ground-alt, --dem
    usesLevels = 4,    // a row every so many metres: --levels
    usesStation = 8,   // the station's view: --station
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
    unsigned uses;       // what it reads of the options (Uses)
    bool flightPage;     // the page of one flight that the season page links, and writes by default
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

// "gpx11, kml and html": the names of the formats that read `use`, joined by
// `last` before the last name.
QString formatNamesUsing(unsigned use, QLatin1String last);

// The format of the flight pages that the season page links.
const OutputFormat& flightPageFormat();

// "KML file written, but the system could not confirm it is safe on disk!":
// a file of `format` in place whose folder could not be synced.
QString notConfirmedOnDisk(const OutputFormat& format);

}  // namespace tarnwick::cli
