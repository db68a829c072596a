#include "flight/landing/geoid.h"

#include "flight/landing/gtx_grid.h"

#include <QFileInfo>

#include <cstdlib>

namespace tarnwick::flight {

namespace {

// Mapped once for the whole process (static initialisation is thread-safe):
// an open, a stat and a map, tens of microseconds; the cells are paged in
// only where they are looked up.
const GtxFile& geoidFile()
{
    static const GtxFile file(geoidGridPath());
    return file;
}

}  // namespace

QString geoidGridPath()
{
    const QString name = QStringLiteral("egm96_15.gtx");
    for (const char* variable : {"PROJ_DATA", "PROJ_LIB"}) {
        const char* folder = std::getenv(variable);
        if (folder && *folder && QFileInfo::exists(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name))
            return QString::fromLocal8Bit(folder) + QLatin1Char('/') + name;
    }
    const QString system = QStringLiteral("/usr/share/proj/") + name;
    return QFileInfo::exists(system) ? system : QString();
}

double geoidUndulationM(double lat, double lon) { return geoidFile().grid().bilinear(lat, lon); }

void loadGeoid() { geoidFile(); }

QString geoidFailure() { return geoidFile().failure(); }

}  // namespace tarnwick::flight
