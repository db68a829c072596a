#pragma once
// Loading the named input file into the program state.

#include "state/outcomes.h"
#include "state/program_state.h"

#include <QString>
#include <functional>

namespace tarnwick {

struct LoadRequest {
    bool json = false;  // the JSON check box: load one JSON value into `data`
    bool rdz = false;   // the rdzTTGOsonde check box: a text log is of type 2
};

// Shows the input text (in the window's input area) as part of a load; gives
// false, or throws, when it cannot, which fails the load as a read failure.
using ShowInput = std::function<bool(const QString& inputText)>;

// What a load leaves for the window to show.
struct LoadOutcome {
    LoadStatus status = LoadStatus::failed;
    QString inputText;           // plain text of the input area
    bool refreshOutput = false;  // a text load read the whole file: empty the output area
    QString reason;              // why a load failed, in English, when known ("Is a named pipe")

    // The file was read whole (and parsed).
    bool succeeded() const { return status != LoadStatus::noFileName && status != LoadStatus::failed; }
};
// Loads state.logFileName (without its trailing white space), as the check
// boxes in `request` say, and sets rxLog, data and logType.  With an empty
// file name it does nothing and gives LoadStatus::noFileName.  `show`, if
// set, shows the input text once it is made, before the document type is set.
LoadOutcome loadInput(ProgramState& state, LoadRequest request, const ShowInput& show = {});

// As loadInput, for the bytes of a file read elsewhere (standard input, say).
LoadOutcome loadInputBytes(ProgramState& state, LoadRequest request, const QByteArray& bytes);

// The name of the file to open for an input name: without trailing white space.
QString nameToOpen(const QString& logFileName);

}  // namespace tarnwick
