#pragma once
// The options of tarnwick-convert.

#include "cli/option_table.h"
#include "cli/output_formats.h"
#include "flight/station_view.h"
#include "flight/landing/ground.h"
#include "state/load.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

namespace tarnwick::cli {

// Where converted documents go.
enum class Output {
    BesideInput,  // gpxOutputPath of each input, as the window's Export
    File,         // -o OUT, one input only
    Stdout,       // -o -, one input only
};

// What a run does with each file.
enum class Action {
    Convert,     // write the track in `format`
    Summary,     // --summary: the window's JSON flight summary
    Report,      // --report: the flight report in the user's number format
    ReportJson,  // --report-json: the flight report as one JSON object
    Table,       // --table: one CSV line a file on standard output
    LandingReplay,  // --landing-replay: the landing estimate tried on cuts of each descent
};

// The FILE that names standard input.
inline bool isStandardInput(const QString& file) { return file == QLatin1String("-"); }

struct Options {
    LoadRequest request;      // --json, --rdz: the window's check boxes
    Action action = Action::Convert;
    const OutputFormat* format = &defaultFormat();  // --format
    double levelsM = 0;       // --levels: with the sounding, a row every levelsM metres; 0: every fix
    bool quiet = false;       // -q: report failures only
    bool verbose = false;     // -v: name each file of a folder that is skipped, and what the terrain model's reader said
    int jobs = 1;             // -j: files converted at a time
    Output output = Output::BesideInput;
    QString outputPath;       // for Output::File
    QStringList files;        // as given; a folder stands for the flight files in it
    bool recursive = false;   // -r: folders with their subfolders
    bool tableHeader = true;  // --table without --no-header
    QString seasonPage;       // --season-page FILE: every flight of the run on one page
    std::optional<flight::StationPlace> station;  // --station LAT,LON[,HEIGHT]
    flight::GroundOptions ground;  // --ground-alt, --dem: where a falling sonde stops
    std::optional<flight::HeightDatum> heights;  // --heights: the datum of the inputs' heights
};

// The text of --help; `cores` is the default of --jobs.
QString helpText(int cores);

// Reads `arguments` (the program's name first) option by option into
// `given`; false with the parser's message in `error` for an option it does
// not know or one without its value.
bool readArguments(const QStringList& arguments, Arguments& given, QString& error);

// The first usage error of `given`, or an empty string: the rules of which
// options go together and what their values may be.  Reads no file.
QString usageError(const Arguments& given);

// Why the terrain model --dem names cannot serve, or an empty string; this
// one looks at the file system (and opens the model).
QString terrainModelError(const Arguments& given);

// The options `given` says, once usageError found none.
Options optionsFrom(const Arguments& given);

// Parses the command line of `app`.  --help and --version print their text
// and end the process with status 0.  Returns false with a message in `error`
// for a usage error.
bool parseCommandLine(const QCoreApplication& app, Options& options, QString& error);

// The same for the program's arguments `arguments` (the program's name
// first), file names held as io/file_name.h has them.
bool parseCommandLine(const QStringList& arguments, Options& options, QString& error);

}  // namespace tarnwick::cli
