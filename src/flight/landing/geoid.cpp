#include "flight/landing/geoid.h"

#include "flight/landing/raster_grid.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>

namespace tarnwick::flight {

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

double geoidUndulationM(double lat, double lon)
{
    // Read once for the whole process (static initialisation is thread-safe).
    static const RasterGrid grid = RasterGrid::read(geoidGridPath());
    return grid.bilinear(lat, lon);
}

void loadGeoid()
{
    geoidUndulationM(0.0, 0.0);
}

}  // namespace tarnwick::flight
