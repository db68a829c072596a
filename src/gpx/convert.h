#pragma once
// Converting the loaded data into the GPX document, and writing it to a file.

#include "state/program_state.h"

#include <QString>

namespace tarnwick {

// Empties state.xml and builds the whole document from what the last load left
// (preConvert, genHdr, genJsonTrkseg or genTrkseg, genTrailer).  Returns false
// when a builder failed; the lines built until then stay in state.xml.
bool convertLoaded(ProgramState& state);

// True when `xml` holds a whole document, as a conversion that succeeded leaves it.
bool isCompleteDocument(const QStringList& xml);

// The output path for an input name, taken as it stands (trailing blanks
// too): the last extension of its last path component (from the last dot on)
// replaced by ".gpx", or ".gpx" appended when that component has no dot.
QString gpxOutputPath(const QString& logFileName);

// Writes state.xml to gpxOutputPath(state.logFileName) and returns the status
// message to show (empty: nothing done, since the file name is empty).  An
// empty or incomplete document is refused.  The file is replaced only once it
// has been written whole, in UTF-8 with a line feed after every line; a line
// that UTF-8 cannot hold (a lone surrogate) and an output path that leads to
// the loaded input file fail without touching any file.
QString exportDocument(const ProgramState& state);

}  // namespace tarnwick
