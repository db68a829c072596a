#include "bench_files.h"

#include "flight_generator.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

namespace tarnwick::bench {

namespace {

QTemporaryDir& runDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("cannot make a temporary directory");
    return dir;
}

template <class Make>
QString cachedFile(const QString& name, Make make)
{
    const QString path = scratchPath(name);
    if (!QFileInfo::exists(path) && !writeBytes(path.toStdString(), make()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

QString autoRxFile(int lines)
{
    return cachedFile(QStringLiteral("auto_rx_%1.log").arg(lines), [lines] { return autoRxLog(lines); });
}

QString jsonFile(int records)
{
    return cachedFile(QStringLiteral("records_%1.json").arg(records),
                      [records] { return telemetryJson(records); });
}

QString scratchPath(const QString& name)
{
    return runDir().filePath(name);
}

}  // namespace tarnwick::bench
