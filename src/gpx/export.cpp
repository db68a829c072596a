#include "gpx/convert.h"

#include "state/load.h"
#include "state/status_messages.h"

#include <QFileInfo>
#include <QSaveFile>
#include <exception>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tarnwick {

namespace {

// True when both names exist and lead to the same file (through links too).
bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    if (!infoA.exists() || !infoB.exists())
        return false;
    if (infoA.canonicalFilePath() == infoB.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    struct stat statA {};
    struct stat statB {};
    if (::stat(QFile::encodeName(a).constData(), &statA) == 0
        && ::stat(QFile::encodeName(b).constData(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
#endif
    return false;
}

// Writes `lines` to `path` in UTF-8, each followed by a line feed, through a
// temporary file that replaces `path` only once it is complete.  False on any
// failure, also for a line that UTF-8 cannot encode (a lone surrogate); the
// file at `path` is then as it was.
bool writeLines(const QString& path, const QStringList& lines)
{
    constexpr int chunkSize = 1 << 20;  // characters encoded and written at a time
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString chunk;
    chunk.reserve(chunkSize + 1024);
    const auto flush = [&] {
        const QByteArray bytes = chunk.toUtf8();
        chunk.resize(0);
        return file.write(bytes) == bytes.size();
    };
    for (const QString& line : lines) {
        if (!QStringView(line).isValidUtf16()) {
            file.cancelWriting();
            return false;
        }
        chunk.append(line);
        chunk.append(QLatin1Char('\n'));
        if (chunk.size() >= chunkSize && !flush())
            return false;
    }
    return flush() && file.commit();
}

}  // namespace

QString exportDocument(const ProgramState& state)
{
    if (!isCompleteDocument(state.xml))  // empty, or left by a failed conversion
        return msg::nothingToExport();
    if (state.logFileName.isEmpty())
        return QString();
    const QString outFileName = gpxOutputPath(state.logFileName);
    if (isSameFile(outFileName, nameToOpen(state.logFileName)))
        return msg::writeFailed();  // never overwrite the loaded input
    try {
        return writeLines(outFileName, state.xml) ? msg::gpxWritten() : msg::writeFailed();
    } catch (const std::exception&) {  // memory running out while encoding
        return msg::writeFailed();
    }
}

}  // namespace tarnwick
