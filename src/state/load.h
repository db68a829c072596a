#pragma once
// Loading the named input file into the program state.

#include "state/program_state.h"

#include <QString>

namespace tarnwick {

struct LoadRequest {
    bool json = false;  // the JSON check box: load one JSON value into `data`
    bool rdz = false;   // the rdzTTGOsonde check box: a text log is of type 2
};

// What a load leaves for the window to show.
struct LoadOutcome {
    bool refused = false;        // no file name: nothing else was done
    bool succeeded = false;      // the file was read whole (and parsed)
    QString status;              // the status message; empty: none
    QString inputText;           // plain text of the input area
    bool refreshOutput = false;  // a text load read the whole file: empty the output area
};

// Loads state.logFileName (without its trailing white space), as the check
// boxes in `request` say, and sets rxLog, data and logType.
LoadOutcome loadInput(ProgramState& state, LoadRequest request);

// The name of the file to open for an input name: without trailing white space.
QString nameToOpen(const QString& logFileName);

}  // namespace tarnwick
