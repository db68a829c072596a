#include "gpx/convert.h"

#include "io/output_file.h"
#include "io/output_path.h"
#include "io/utf8_lines.h"
#include "io/file_identity.h"
#include "io/plain_path.h"
#include "io/system_error.h"

#include <QFileDevice>
#include <cerrno>
#include <exception>

namespace tarnwick {

namespace {

// True when UTF-8 can hold every line: none holds a lone surrogate.  Checked
// before a device gets its first byte, since what it was given stays there.
bool encodable(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!QStringView(line).isValidUtf16())
            return false;
    return true;
}

// written, or writtenNotDurable with the reason in `reason` when given, for
// a committed `file`.
ExportStatus committed(const OutputFile& file, QString* reason)
{
    if (file.durable())
        return ExportStatus::written;
    if (reason)
        *reason = systemErrorText(file.failure());
    return ExportStatus::writtenNotDurable;
}

// Writes `lines` to `path` (see OutputFile).  Failed on any failure, with its
// reason in `reason` when given; a file replaced is then as it was.
ExportStatus saveLines(const QString& path, const QStringList& lines, QString* reason)
{
    OutputFile file(path);
    // A target written into keeps every byte it gets: a lone surrogate is
    // looked for before the first.
    if (file.isOpen() && (file.replaces() || encodable(lines)) && writeUtf8Lines(file, lines) && file.commit())
        return committed(file, reason);
    if (reason)  // no system error: the lines hold a lone surrogate
        *reason = systemErrorText(file.failure() ? file.failure() : EILSEQ);
    return ExportStatus::failed;
}

}  // namespace

QString gpxOutputPath(const QString& logFileName) { return outputPath(logFileName, QLatin1String(".gpx")); }

ExportStatus exportDocument(const ProgramState& state)
{
    if (!isCompleteDocument(state.xml))  // empty, or left by a failed conversion
        return ExportStatus::nothingToExport;
    if (state.logFileName.isEmpty())
        return ExportStatus::noFileName;
    return writeDocument(gpxOutputPath(state.logFileName), state);
}

ExportStatus writeDocument(const QString& outFileName, const ProgramState& state, QString* reason)
{
    if (!isCompleteDocument(state.xml))
        return ExportStatus::nothingToExport;
    if (state.loadedFile && leadsToFile(outFileName, *state.loadedFile))
        return ExportStatus::failed;  // never overwrite the loaded input
    try {
        return saveLines(plainFilePath(outFileName), state.xml, reason);
    } catch (const std::exception&) {  // memory running out while encoding
        if (reason)
            *reason = systemErrorText(ENOMEM);
        return ExportStatus::failed;
    }
}

ExportStatus writeDocument(QIODevice& device, const ProgramState& state)
{
    if (!isCompleteDocument(state.xml))
        return ExportStatus::nothingToExport;
    try {
        if (!encodable(state.xml) || !writeUtf8Lines(device, state.xml))
            return ExportStatus::failed;
        auto* file = qobject_cast<QFileDevice*>(&device);
        return !file || file->flush() ? ExportStatus::written : ExportStatus::failed;
    } catch (const std::exception&) {  // memory running out while encoding
        return ExportStatus::failed;
    }
}

}  // namespace tarnwick
