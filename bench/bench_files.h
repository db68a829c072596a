#pragma once
// The generated input files of a benchmark run, written on first use into a
// temporary directory that lives as long as the run.

#include <QString>

namespace tarnwick::bench {

// An auto_rx log of `lines` lines.
QString autoRxFile(int lines);

// A JSON array of `records` telemetry records.
QString jsonFile(int records);

// A path in the run's directory for an output file.
QString scratchPath(const QString& name);

}  // namespace tarnwick::bench
