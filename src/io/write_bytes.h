#pragma once
// Writing a whole output file of any format.

#include "io/file_identity.h"

#include <QByteArray>
#include <QString>

namespace tarnwick {

// How writing a whole file ended.
enum class WriteOutcome {
    written,            // written whole, and the system confirmed it on disk
    writtenNotDurable,  // written whole and in place, but the folder's sync failed
    failed,             // not written; a file replaced is as it was
};

// Writes the whole document `bytes` (UTF-8) to `outFileName`, taken as a
// plain path, through OutputFile (a file replaced only once written whole and
// synced), never onto the input file `input` when given; on failure, and when
// not confirmed on disk, the reason (the system's error text) goes to
// `reason` when given.  The bytes are let go once written, before the wait
// for the disk, so that files waiting for it hold little memory.
WriteOutcome writeBytes(const QString& outFileName, QByteArray bytes, const FileIdentity* input,
                        QString* reason = nullptr);

}  // namespace tarnwick
