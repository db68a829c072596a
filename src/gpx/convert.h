#pragma once
// Converting the loaded data into the GPX document, and writing it to a file.

#include "state/outcomes.h"
#include "io/file_identity.h"
#include "state/program_state.h"

#include <QString>

class QIODevice;

namespace tarnwick {

// Empties state.xml and builds the whole document from what the last load left
// (preConvert, genHdr, genJsonTrkseg or genTrkseg, genTrailer).  Gives
// ConvertStatus::failed when a builder failed; the lines built until then
// stay in state.xml.
ConvertStatus convertLoaded(ProgramState& state);

// True when `xml` holds a whole document, as a conversion that succeeded leaves it.
bool isCompleteDocument(const QStringList& xml);

// The output path for an input name: outputPath (io/output_path.h) with ".gpx".
QString gpxOutputPath(const QString& logFileName);

// Writes state.xml to gpxOutputPath(state.logFileName) with writeDocument
// (ExportStatus::noFileName, and nothing done, when the file name is empty).
// An empty or incomplete document is refused first.
ExportStatus exportDocument(const ProgramState& state);

// Writes state.xml to the file `outFileName`.  An empty or incomplete
// document is refused.  The file is replaced only once it has been written
// whole and synced, in UTF-8 with a line feed after every line; a line that
// UTF-8 cannot hold (a lone surrogate) and an output path that leads to the
// loaded input file (state.loadedFile, by any name) fail without touching
// any file.  `outFileName` is taken as a plain path.
// Devices and the standard streams are written into (see OutputFile).  A
// failure to write puts its reason (the system's error text) in `reason`
// when given.
ExportStatus writeDocument(const QString& outFileName, const ProgramState& state, QString* reason = nullptr);

// As above, to `device`, open for writing (standard output, say): the same
// refusals, checked before the first byte is written, and the same bytes.
ExportStatus writeDocument(QIODevice& device, const ProgramState& state);

}  // namespace tarnwick
