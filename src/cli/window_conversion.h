#pragma once
// One input file through the window's commands: Load, Convert and Export, or
// Load and JSON Analysis.  Each file starts from a fresh program state, as the
// first load after the window opens.  A FILE of "-" is standard input.  When
// memory runs out, the failure is "out of memory", whatever the step.

#include "gpx/streamed_track.h"
#include "state/load.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace tarnwick::cli {

class OpenedInput;

// The failure may also be "out of memory".
using ConversionResult = WrittenTrack;

// Loads and converts `input`, then writes the document to `outFileName` (the
// window's Export when it is gpxOutputPath of the input), or to `device` when
// that is given.  A log is converted while it is read
// (gpx/streamed_track.h), after the head `input` has read, if any.  A
// document without track points is not written (points 0, no failure).
ConversionResult convertFile(OpenedInput& input, LoadRequest request, const QString& outFileName,
                             QIODevice* device = nullptr);

struct SummaryResult {
    QString failure;    // as in ConversionResult; empty: done
    QString reason;     // why, when the step knows it ("No such file or directory")
    QStringList lines;  // the summary, when done
};

// Loads `input` as JSON and builds its flight summary.
SummaryResult summariseFile(OpenedInput& input);

}  // namespace tarnwick::cli
