#include "terrain/dem_raster.h"

#include "flight/bilinear_sample.h"
#include "flight/landing/terrain_model.h"
#include "terrain/gdal_setup.h"

#include <QFile>

#include <cpl_conv.h>
#include <cpl_vsi.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace tarnwick::terrain {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The largest block (strip or tile) of a terrain model read: 64 MB, some
// hundred times what SRTM tiles (one row a strip) or 256 x 256 tiles need.
constexpr double maxBlockBytes = 64e6;

struct SrsDeleter {
    void operator()(OGRSpatialReferenceH srs) const { OSRDestroySpatialReference(srs); }
};
using Srs = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, SrsDeleter>;

Srs wgs84Degrees()
{
    Srs wgs84(OSRNewSpatialReference(nullptr));
    OSRSetWellKnownGeogCS(wgs84.get(), "WGS84");
    OSRSetAxisMappingStrategy(wgs84.get(), OAMS_TRADITIONAL_GIS_ORDER);
    return wgs84;
}

// WGS84 degrees, longitude first, into the raster's coordinates (or back).
OGRCoordinateTransformationH transformation(const QByteArray& wkt, bool toRaster)
{
    Srs raster(OSRNewSpatialReference(wkt.constData()));
    if (!raster)
        return nullptr;
    OSRSetAxisMappingStrategy(raster.get(), OAMS_TRADITIONAL_GIS_ORDER);
    const Srs wgs84 = wgs84Degrees();
    return toRaster ? OCTNewCoordinateTransformation(wgs84.get(), raster.get())
                    : OCTNewCoordinateTransformation(raster.get(), wgs84.get());
}

bool usableTransform(const double t[6], double inverse[6])
{
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(t[i]))
            return false;
    const double determinant = t[1] * t[5] - t[2] * t[4];
    if (!(std::fabs(determinant) > 0.0) || !GDALInvGeoTransform(const_cast<double*>(t), inverse))
        return false;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(inverse[i]))
            return false;
    return true;
}

bool tileName(const char* name)
{
    static const char* const extensions[] = {".hgt", ".tif", ".tiff", ".vrt", ".dem", ".dt0", ".dt1", ".dt2", ".img", ".asc"};
    const QByteArray lower = QByteArray(name).toLower();
    for (const char* extension : extensions)
        if (lower.endsWith(extension))
            return true;
    return false;
}

}  // namespace

QList<QByteArray> demTileNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    while (const dirent* entry = ::readdir(dir)) {
        if (!tileName(entry->d_name))
            continue;
        const QByteArray path = prefix + entry->d_name;
        struct stat st {};
        // stat follows links and never opens: a link to a pipe is left out here.
        if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            names << path;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int order = qstricmp(a.constData(), b.constData());
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

namespace {

// A grid written as text (the ASCII grids of Arc/Info and GRASS) needs at
// least a digit and a separator a value.  GDAL looks for a row of a grid
// shorter than its header says by scanning again from every row before it,
// which takes minutes on a header of some thousands of rows, so such a file
// is refused before a post is read.
bool shortTextGrid(GDALDatasetH dataset, const QByteArray& path, const DemTile& tile)
{
    const GDALDriverH driver = GDALGetDatasetDriver(dataset);
    const QByteArray kind = driver ? QByteArray(GDALGetDriverShortName(driver)) : QByteArray();
    if (kind != "AAIGrid" && kind != "GRASSASCIIGrid")
        return false;
    VSIStatBufL stat;
    if (VSIStatL(path.constData(), &stat) != 0)
        return true;
    return double(stat.st_size) < 2.0 * double(tile.columns) * double(tile.rows);
}

}  // namespace

std::optional<DemTile> describeTile(const QByteArray& path, QString* why)
{
    registerGdal();
    const QString name = QFile::decodeName(path);
    GDALDatasetH dataset = GDALOpenEx(path.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset) {
        *why = QStringLiteral("cannot read %1 as a terrain model: %2").arg(name, QString::fromUtf8(CPLGetLastErrorMsg()));
        return std::nullopt;
    }
    DemTile tile;
    tile.path = path;
    tile.columns = GDALGetRasterXSize(dataset);
    tile.rows = GDALGetRasterYSize(dataset);
    std::optional<DemTile> result;
    if (GDALGetRasterCount(dataset) < 1 || tile.columns < 1 || tile.rows < 1
        || GDALGetGeoTransform(dataset, tile.transform) != CE_None) {
        *why = QStringLiteral("%1 is no georeferenced raster").arg(name);
    } else if (!usableTransform(tile.transform, tile.inverse)) {
        *why = QStringLiteral("%1: its georeference is not finite or has no extent").arg(name);
    } else if (shortTextGrid(dataset, path, tile)) {
        *why = QStringLiteral("%1 holds fewer values than its header says (%2 x %3)").arg(name).arg(tile.columns).arg(tile.rows);
    } else {
        const OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
        const Srs wgs84 = wgs84Degrees();
        const char* const sameOptions[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};
        if (srs && !OSRIsSameEx(srs, wgs84.get(), sameOptions)) {
            char* wkt = nullptr;
            const char* const wktOptions[] = {"FORMAT=WKT2_2019", nullptr};
            if (OSRExportToWktEx(srs, &wkt, wktOptions) == OGRERR_NONE && wkt)
                tile.srsWkt = wkt;
            CPLFree(wkt);
        }
        // The extent: the raster's edges, at 16 places each, in WGS84 degrees.
        OGRCoordinateTransformationH toWgs84 = tile.srsWkt.isEmpty() ? nullptr : transformation(tile.srsWkt, false);
        if (!tile.srsWkt.isEmpty() && !toWgs84) {
            *why = QStringLiteral("%1: its coordinate system cannot be reached from WGS84").arg(name);
        } else {
            double west = 1e300, south = 1e300, east = -1e300, north = -1e300;
            constexpr int steps = 16;
            for (int i = 0; i <= steps; ++i) {
                for (int j = 0; j <= steps; ++j) {
                    if (i != 0 && i != steps && j != 0 && j != steps)
                        continue;
                    const double px = double(tile.columns) * i / steps, py = double(tile.rows) * j / steps;
                    double x = tile.transform[0] + px * tile.transform[1] + py * tile.transform[2];
                    double y = tile.transform[3] + px * tile.transform[4] + py * tile.transform[5];
                    if (toWgs84 && !OCTTransform(toWgs84, 1, &x, &y, nullptr))
                        continue;
                    if (!std::isfinite(x) || !std::isfinite(y))
                        continue;
                    west = std::min(west, x);
                    east = std::max(east, x);
                    south = std::min(south, y);
                    north = std::max(north, y);
                }
            }
            if (toWgs84)
                OCTDestroyCoordinateTransformation(toWgs84);
            // Latitudes beyond the poles are no place: what is left between them.
            south = std::max(-90.0, south);
            north = std::min(90.0, north);
            if (!(west <= east && south <= north)) {
                *why = QStringLiteral("%1: no part of it lies on the globe").arg(name);
            } else {
                tile.west = west;
                tile.east = east;
                tile.south = south;
                tile.north = north;
                result = tile;
            }
        }
    }
    GDALClose(dataset);
    return result;
}

OpenTile::OpenTile(const DemTile& tile) : tile_(tile)
{
    registerGdal();
    dataset_ = GDALOpenEx(tile.path.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    band_ = dataset_ && GDALGetRasterCount(dataset_) > 0 ? GDALGetRasterBand(dataset_, 1) : nullptr;
    if (band_) {
        int has = 0;
        noData_ = GDALGetRasterNoDataValue(band_, &has);
        hasNoData_ = has != 0;
    }
    if (!tile.srsWkt.isEmpty())
        toRaster_ = transformation(tile.srsWkt, true);
    // The file changed since it was described: it is not read.
    broken_ = !band_ || GDALGetRasterXSize(dataset_) != tile.columns || GDALGetRasterYSize(dataset_) != tile.rows
        || (!tile.srsWkt.isEmpty() && !toRaster_);
    // GDAL reads a post by reading its whole block (a strip or a tile) into
    // memory, of every band at once where the bands are interleaved by pixel.
    // Terrain models keep one band in blocks of a few rows or 256 x 256
    // posts; a header claiming strips of gigabytes (or tens of thousands of
    // interleaved bands) would take the memory, and under a sanitizer end the
    // process, so such a file is not read.
    if (!broken_) {
        int blockColumns = 0, blockRows = 0;
        GDALGetBlockSize(band_, &blockColumns, &blockRows);
        const double blockBytes = double(blockColumns) * double(blockRows)
            * double(GDALGetDataTypeSizeBytes(GDALGetRasterDataType(band_))) * double(GDALGetRasterCount(dataset_));
        if (!(blockBytes > 0.0 && blockBytes <= maxBlockBytes)) {
            broken_ = true;
            openProblem_ = QStringLiteral("%1 is stored in blocks of %2 MB, beyond the %3 MB a terrain model needs; not read")
                               .arg(QFile::decodeName(tile.path))
                               .arg(blockBytes / 1e6, 0, 'f', 0)
                               .arg(maxBlockBytes / 1e6, 0, 'f', 0);
        }
    }
}

OpenTile::~OpenTile()
{
    if (toRaster_)
        OCTDestroyCoordinateTransformation(toRaster_);
    if (dataset_)
        GDALClose(dataset_);
}

double OpenTile::post(int column, int row, QString& problem)
{
    float v = 0.0f;
    if (GDALRasterIO(band_, GF_Read, column, row, 1, 1, &v, 1, 1, GDT_Float32, 0, 0) != CE_None) {
        broken_ = true;
        if (problem.isEmpty())
            problem = QStringLiteral("cannot read %1: %2").arg(QFile::decodeName(tile_.path), QString::fromUtf8(CPLGetLastErrorMsg()));
        return nan;
    }
    if ((hasNoData_ && v == float(noData_)) || v == -32768.0f || !std::isfinite(v))  // SRTM voids are -32768
        return nan;
    if (!(v >= flight::lowestTerrainM && v <= flight::highestTerrainM)) {
        if (problem.isEmpty())
            problem = QStringLiteral("%1 holds a height of %2 m, beyond %3 to %4 m")
                          .arg(QFile::decodeName(tile_.path))
                          .arg(double(v), 0, 'f', 0)
                          .arg(flight::lowestTerrainM, 0, 'f', 0)
                          .arg(flight::highestTerrainM, 0, 'f', 0);
        return nan;
    }
    return v;
}

double OpenTile::heightM(double lat, double lon, QString& problem)
{
    if (broken_) {
        if (problem.isEmpty())
            problem = openProblem_;
        return nan;
    }
    double x = lon, y = lat;
    if (toRaster_ && !OCTTransform(toRaster_, 1, &x, &y, nullptr))
        return nan;
    // Pixel coordinates, then cell-centre units.
    const double* inv = tile_.inverse;
    const double px = inv[0] + x * inv[1] + y * inv[2] - 0.5;
    const double py = inv[3] + x * inv[4] + y * inv[5] - 0.5;
    // Written so that NaN fails too.
    if (!(px >= -0.5 && py >= -0.5 && px <= tile_.columns - 0.5 && py <= tile_.rows - 0.5))
        return nan;
    return flight::bilinearSample(px, py, [&](long column, long row) {
        return broken_ ? nan
                       : post(int(std::clamp(column, 0L, long(tile_.columns) - 1)),
                              int(std::clamp(row, 0L, long(tile_.rows) - 1)), problem);
    });
}

}  // namespace tarnwick::terrain
