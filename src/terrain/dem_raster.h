#pragma once
// One raster file of a terrain model read with GDAL (SRTM .hgt, GeoTIFF,
// VRT, any format GDAL reads).  Heights are above sea level (the EGM96
// geoid, as SRTM's are), in metres.  A raster whose coordinate system is not
// WGS84 degrees (a projection, the Paris meridian, grads) is sampled through
// the transformation from WGS84 degrees.

#include "terrain/gdal_messages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gdal.h>
#include <ogr_srs_api.h>

#include <optional>

namespace tarnwick::terrain {

// What a tile is, read once when the model is opened; the file is closed again.
struct DemTile {
    QByteArray path;             // as the file system's bytes
    int columns = 0, rows = 0;
    double transform[6] = {};    // pixel to the raster's coordinates
    double inverse[6] = {};
    QByteArray srsWkt;           // empty: WGS84 degrees (or none given, taken as such)
    double west = 0, south = 0, east = 0, north = 0;  // its extent in WGS84 degrees
};

// The tile at `path`, or why it is none: it cannot be opened, has no band,
// no geotransform or one that is not finite or cannot be inverted, or a
// coordinate system that WGS84 degrees cannot be transformed into.
std::optional<DemTile> describeTile(const QByteArray& path, QString* why);

// A tile open for looking heights up; not shared between threads.
class OpenTile {
public:
    explicit OpenTile(const DemTile& tile);
    ~OpenTile();
    OpenTile(const OpenTile&) = delete;
    OpenTile& operator=(const OpenTile&) = delete;

    // The height at (lat, lon) interpolated between the four nearest posts
    // (the edge post stands for the half cell beyond it); NaN outside the
    // tile or on a void.  A read that fails, or a post beyond the heights
    // terrain may have, sets `problem` (when empty) and gives NaN; after a
    // failed read the tile is not read again.
    double heightM(double lat, double lon, QString& problem);

private:
    const DemTile& tile_;
    GDALDatasetH dataset_ = nullptr;
    GDALRasterBandH band_ = nullptr;
    OGRCoordinateTransformationH toRaster_ = nullptr;
    bool hasNoData_ = false;
    double noData_ = 0.0;
    bool broken_ = false;
    QString openProblem_;  // why the tile is not read at all, said at the first look-up
    double post(int column, int row, QString& problem);
};

// The raster files of a folder that are taken as tiles: .hgt, .tif, .tiff,
// .vrt, .dem, .dt0-.dt2, .img, .asc (any case), regular files only (a link
// to a pipe is left out), sorted by name; as the file system's bytes.
QList<QByteArray> demTileNames(const QByteArray& folder);

}  // namespace tarnwick::terrain
