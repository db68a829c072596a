#pragma once
// A terrain model written by the test with GDAL: a GeoTIFF with a step up to a
// hill across the path of the closed-form flights (support/closed_form_flight.h).

#include <gdal.h>

#include <QString>

#include <vector>

// A GeoTIFF in WGS84 degrees over 49.5-50.5 N, 7.5-9.5 E: 0 m west of
// `stepLon`, `hillM` above sea level east of it.
inline bool writeHill(const QString& path, double stepLon, double hillM)
{
    GDALAllRegister();
    constexpr int columns = 1000, rows = 500;
    GDALDatasetH d = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), columns, rows, 1, GDT_Float32, nullptr);
    if (!d)
        return false;
    double transform[6] = {7.5, 0.002, 0.0, 50.5, 0.0, -0.002};
    GDALSetGeoTransform(d, transform);
    GDALSetProjection(d, "EPSG:4326");
    std::vector<float> heights(std::size_t(columns) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            heights[std::size_t(r) * columns + std::size_t(c)] = 7.5 + (c + 0.5) * 0.002 > stepLon ? float(hillM) : 0.0f;
    const bool ok = GDALRasterIO(GDALGetRasterBand(d, 1), GF_Write, 0, 0, columns, rows, heights.data(), columns, rows,
                                 GDT_Float32, 0, 0) == CE_None;
    GDALClose(d);
    return ok;
}


#include <functional>

// A GeoTIFF of `columns` × `rows` posts of float32 heights(column, row),
// geotransform `transform`, coordinate system `srs` (as GDAL takes it:
// "EPSG:4326", WKT; empty: none).
inline bool writeRaster(const QString& path, int columns, int rows, const double (&transform)[6], const char* srs,
                        const std::function<float(int, int)>& heights)
{
    GDALAllRegister();
    GDALDatasetH d = GDALCreate(GDALGetDriverByName("GTiff"), path.toUtf8().constData(), columns, rows, 1, GDT_Float32, nullptr);
    if (!d)
        return false;
    double t[6];
    std::copy(transform, transform + 6, t);
    GDALSetGeoTransform(d, t);
    if (srs && *srs)
        GDALSetProjection(d, srs);
    std::vector<float> values(std::size_t(columns) * std::size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            values[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = heights(c, r);
    const bool ok = GDALRasterIO(GDALGetRasterBand(d, 1), GF_Write, 0, 0, columns, rows, values.data(), columns, rows,
                                 GDT_Float32, 0, 0) == CE_None;
    GDALClose(d);
    return ok;
}
