#pragma once
// The options of tarnwick-convert.

#include "state/load.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tarnwick::cli {

// Where converted documents go.
enum class Output {
    BesideInput,  // gpxOutputPath of each input, as the window's Export
    File,         // -o OUT, one input only
    Stdout,       // -o -, one input only
};

struct Options {
    LoadRequest request;      // --json, --rdz: the window's check boxes
    bool summary = false;     // --summary: the flight summary instead of a GPX track
    Output output = Output::BesideInput;
    QString outputPath;       // for Output::File
    QStringList files;
};

// Parses the command line of `app`.  --help and --version print their text
// and end the process with status 0.  Returns false with a message in `error`
// for a usage error.
bool parseCommandLine(const QCoreApplication& app, Options& options, QString& error);

}  // namespace tarnwick::cli
