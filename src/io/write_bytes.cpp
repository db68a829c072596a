#include "io/write_bytes.h"

#include "io/output_file.h"
#include "io/plain_path.h"
#include "io/system_error.h"

#include <cerrno>

namespace tarnwick {

WriteOutcome writeBytes(const QString& outFileName, QByteArray bytes, const FileIdentity* input, QString* reason)
{
    if (input && leadsToFile(outFileName, *input))
        return WriteOutcome::failed;  // never overwrite the input
    OutputFile file(plainFilePath(outFileName));
    const bool written = file.isOpen() && file.write(bytes) == bytes.size();
    bytes = QByteArray();
    if (written && file.commit()) {
        if (file.durable())
            return WriteOutcome::written;
        if (reason)
            *reason = systemErrorText(file.failure());
        return WriteOutcome::writtenNotDurable;
    }
    if (reason)
        *reason = systemErrorText(file.failure() ? file.failure() : EIO);
    return WriteOutcome::failed;
}

}  // namespace tarnwick
