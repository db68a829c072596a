#pragma once
// Conversion while the input is read: a log's lines become track points one
// by one, JSON records' points go out a batch at a time, so that memory does
// not grow with the length of a log, nor with the document of JSON records.
// Results, bytes written and the failure reported are those of the window's
// Load, Convert and Export on a fresh program state: a failed read comes
// before a failed conversion, which comes before a failed write.  Both throw
// std::bad_alloc when memory runs out.

#include "io/file_identity.h"
#include "state/program_state.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarnwick {

class TrackOutput;

// How a streamed conversion ended.
struct WrittenTrack {
    QString failure;  // the window's status message for the step that failed; empty: written
    QString reason;   // why, when the step knows it ("No such file or directory")
    int points = 0;   // track points in the document written
};

// Converts the log read from the descriptor `fd` (rdzTTGOsonde when `rdz`,
// else auto_rx), after its first bytes `head` read from it before, to
// `output`, which must not lead to the file `input`.
WrittenTrack convertLog(int fd, const QByteArray& head, bool rdz, TrackOutput& output,
                            const std::optional<FileIdentity>& input);

// Converts the JSON records loaded into `state` to `output`, which must not
// lead to the file the load read (state.loadedFile).
WrittenTrack convertRecords(ProgramState& state, TrackOutput& output);

}  // namespace tarnwick
