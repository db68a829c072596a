// Reading terrain: the EGM96 geoid grid mapped in place (PROJ's .gtx layout)
// and terrain models through the terrain module, on hostile files: named
// pipes (never waited on), broken rasters, impossible georeferences and
// heights, coordinate systems other than WGS84 degrees, folders of many tiles.

#include "flight/landing/geoid.h"
#include "flight/landing/gtx_grid.h"
#include "flight/landing/terrain_model.h"
#include "support/closed_form_flight.h"
#include "support/convert_process.h"
#include "support/terrain_tile.h"

#include <cpl_conv.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

using namespace tarnwick::flight;

namespace {

void putBig(QByteArray& out, const void* value, int bytes)
{
    const auto* p = static_cast<const unsigned char*>(value);
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(p[i]));
}

// A .gtx grid: header, then rows × columns values(row from south, column).
QByteArray gtx(double southLat, double westLon, double dLat, double dLon, qint32 rows, qint32 columns,
               const std::function<float(int, int)>& value, qint64 cells = -1)
{
    QByteArray out;
    for (double d : {southLat, westLon, dLat, dLon})
        putBig(out, &d, 8);
    putBig(out, &rows, 4);
    putBig(out, &columns, 4);
    const qint64 n = cells >= 0 ? cells : qint64(rows) * columns;
    for (qint64 i = 0; i < n; ++i) {
        const float v = value(int(i / columns), int(i % columns));
        putBig(out, &v, 4);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray wktOf(int epsg)
{
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, epsg);
    char* wkt = nullptr;
    OSRExportToWkt(srs, &wkt);
    QByteArray out(wkt);
    CPLFree(wkt);
    OSRDestroySpatialReference(srs);
    return out;
}

// A tile over 49.5-50.5 N, 7.5-8.5 E of 100 × 100 posts, all `heightM`.
bool writeFlat(const QString& path, float heightM)
{
    const double t[6] = {7.5, 0.01, 0.0, 50.5, 0.0, -0.01};
    return writeRaster(path, 100, 100, t, "EPSG:4326", [heightM](int, int) { return heightM; });
}

}  // namespace

class TstTerrain : public QObject {
    Q_OBJECT

private slots:
    // The layout: the south-west cell centre first, rows south to north;
    // values at cell centres, halfway between them, and -88.8888 as no value.
    void gtxGrid()
    {
        // 3 rows (10, 11, 12 N) × 4 columns (20-23 E): value = 10 × row + column.
        const QByteArray bytes = gtx(10.0, 20.0, 1.0, 1.0, 3, 4, [](int r, int c) {
            return r == 0 && c == 3 ? -88.8888f : float(10 * r + c);
        });
        const GtxGrid g = GtxGrid::view(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()));
        QVERIFY(!g.empty());
        QCOMPARE(g.bilinear(10.0, 20.0), 0.0);
        QCOMPARE(g.bilinear(11.0, 22.0), 12.0);
        QCOMPARE(g.bilinear(10.5, 20.5), 5.5);
        QCOMPARE(g.bilinear(9.6, 20.0), 0.0);  // the half cell beyond the edge
        QVERIFY(std::isnan(g.bilinear(9.4, 20.0)));
        QVERIFY(std::isnan(g.bilinear(10.0, 23.0)));  // no value
        QVERIFY(std::isnan(g.bilinear(10.5, 22.5)));  // beside it
        QVERIFY(std::isnan(g.bilinear(11.0, 24.0)));  // east of a grid that does not wrap
        QVERIFY(std::isnan(g.bilinear(std::nan(""), 21.0)));
        // A global grid wraps: 8 columns of 45°, from 180 W.
        const QByteArray globe = gtx(-45.0, -180.0, 45.0, 45.0, 3, 8, [](int, int c) { return float(c); });
        const GtxGrid w = GtxGrid::view(reinterpret_cast<const unsigned char*>(globe.constData()), std::size_t(globe.size()));
        QCOMPARE(w.bilinear(0.0, 157.5), 3.5);  // halfway between the last column (7) and the first (0)
        QCOMPARE(w.bilinear(0.0, -180.0 + 360.0), 0.0);
        QCOMPARE(w.bilinear(0.0, 180.0 + 45.0), 1.0);
    }

    // A grid is refused, without allocating or reading a cell, when its
    // header is not a grid's or declares more cells than the file holds.
    void gtxRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("shorter than the header") << QByteArray(39, '\0');
        const auto one = [](int, int) { return 1.0f; };
        QTest::newRow("10^6 x 10^6 cells declared") << gtx(-90, -180, 0.25, 0.25, 1000000, 1000000, one, 4);
        QTest::newRow("one cell short") << gtx(-90, -180, 1, 1, 3, 3, one, 8);
        QTest::newRow("negative rows") << gtx(-90, -180, 1, 1, -3, 3, one, 0);
        QTest::newRow("no columns") << gtx(-90, -180, 1, 1, 3, 0, one, 0);
        QTest::newRow("NaN cell size") << gtx(-90, -180, std::nan(""), 1, 3, 3, one);
        QTest::newRow("zero cell size") << gtx(-90, -180, 1, 0, 3, 3, one);
        QTest::newRow("latitude beyond the pole") << gtx(-900, -180, 1, 1, 3, 3, one);
    }
    void gtxRefused()
    {
        QFETCH(QByteArray, bytes);
        QString why;
        QVERIFY(GtxGrid::view(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()), &why).empty());
        QVERIFY(!why.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("egm96_15.gtx"));
        QVERIFY(writeFile(path, bytes));
        const GtxFile file(path);
        QVERIFY(file.grid().empty());
        QVERIFY(!file.failure().isEmpty());
    }

    // A grid named through PROJ_DATA that is a pipe, a folder or missing is
    // refused at once, never waited on.
    void gtxNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("missing") << "missing";
    }
    void gtxNotAFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("egm96_15.gtx"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        const GtxFile file(path);
        QVERIFY(file.grid().empty());
        QVERIFY(!file.failure().isEmpty());
    }

    // The real grid's size matches its header, and a look-up needs no more
    // than the mapping (NGA's reference values are in tst_landing_physics).
    void realGrid()
    {
        const QString path = geoidGridPath();
        if (path.isEmpty())
            QFAIL("egm96_15.gtx not found: install proj-data (scripts/install-deps)");
        const GtxFile file(path);
        QVERIFY2(file.failure().isEmpty(), qPrintable(file.failure()));
        loadGeoid();
        QVERIFY(geoidFailure().isEmpty());
        QVERIFY(std::fabs(geoidUndulationM(0.0, 0.0) - 17.16) < 0.3);  // NGA: 17.16 m at 0 N 0 E
    }

    // Terrain models that cannot be used say why, at once: nothing waits on
    // a pipe, whether it is named, a tile of a folder, or the source of a VRT.
    void unusableModel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a named pipe") << "fifo";
        QTest::newRow("a folder whose only tile links to a pipe") << "tile link";
        QTest::newRow("a VRT whose source is a pipe") << "vrt";
        QTest::newRow("a NaN in the geotransform") << "nan transform";
        QTest::newRow("a geotransform of no extent") << "flat transform";
        QTest::newRow("no such file") << "missing";
        QTest::newRow("a raster beyond the pole") << "beyond the pole";
    }
    void unusableModel()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("model.tif"));
        const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            path = QFile::decodeName(fifo);
        } else if (kind == QLatin1String("tile link")) {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            QCOMPARE(::symlink(fifo.constData(), QFile::encodeName(dir.filePath(QStringLiteral("zz.hgt"))).constData()), 0);
            path = dir.path();
        } else if (kind == QLatin1String("vrt")) {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            path = dir.filePath(QStringLiteral("model.vrt"));
            QVERIFY(writeFile(path, "<VRTDataset rasterXSize=\"10\" rasterYSize=\"10\">\n"
                                    "  <GeoTransform>7.5, 0.1, 0, 50.5, 0, -0.1</GeoTransform>\n"
                                    "  <VRTRasterBand dataType=\"Float32\" band=\"1\">\n"
                                    "    <SimpleSource><SourceFilename relativeToVRT=\"1\">pipe</SourceFilename>"
                                    "<SourceBand>1</SourceBand></SimpleSource>\n"
                                    "  </VRTRasterBand>\n</VRTDataset>\n"));
        } else if (kind == QLatin1String("nan transform")) {
            const double t[6] = {7.5, std::nan(""), 0.0, 50.5, 0.0, -0.01};
            QVERIFY(writeRaster(path, 10, 10, t, "EPSG:4326", [](int, int) { return 100.0f; }));
        } else if (kind == QLatin1String("beyond the pole")) {
            const double t[6] = {7.5, 0.01, 0.0, 120.0, 0.0, -0.01};
            QVERIFY(writeRaster(path, 10, 10, t, "EPSG:4326", [](int, int) { return 100.0f; }));
        } else if (kind == QLatin1String("flat transform")) {
            const double t[6] = {7.5, 0.0, 0.0, 50.5, 0.0, -0.01};
            QVERIFY(writeRaster(path, 10, 10, t, "EPSG:4326", [](int, int) { return 100.0f; }));
        }
        const auto model = openTerrainModel(path);
        if (kind != QLatin1String("vrt"))
            QVERIFY(!model->failure().isEmpty());
        if (model->failure().isEmpty()) {
            // Opened (a VRT opens its sources late): then it gives no height.
            const auto lookup = model->lookup();
            QVERIFY(std::isnan(lookup->heightM(50.0, 8.0)));
            QVERIFY(!lookup->problem().isEmpty());
        }
    }

    // Heights beyond -500...9 000 m are no terrain: no height, and the
    // problem said.  A truncated raster: no height, one problem, and its
    // messages summarised, not one a post.
    void brokenHeights_data()
    {
        QTest::addColumn<float>("heightM");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("20 000 m") << 20000.0f << false;
        QTest::newRow("-900 m") << -900.0f << false;
        QTest::newRow("truncated GeoTIFF") << 300.0f << true;
    }
    void brokenHeights()
    {
        QFETCH(float, heightM);
        QFETCH(bool, truncated);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("model.tif"));
        QVERIFY(writeFlat(path, heightM));
        if (truncated) {
            QFile f(path);
            QVERIFY(f.resize(f.size() / 2));
        }
        const auto model = openTerrainModel(path);
        QVERIFY2(model->failure().isEmpty(), qPrintable(model->failure()));
        const auto lookup = model->lookup();
        for (int i = 0; i < 1000; ++i)
            QVERIFY(std::isnan(lookup->heightM(49.6 + i * 0.0008, 7.6 + i * 0.0008)));
        QVERIFY(!lookup->problem().isEmpty());
        QVERIFY(lookup->messages().size() <= 6);
    }

    // A raster in another geographic coordinate system is transformed into:
    // NTF (Paris), in grads from the Paris meridian (2.33722917° E).  100 m
    // west of 0.2 grad east of Paris (2.5172° E), 700 m east of it.
    void parisGrads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paris.tif"));
        const QByteArray wkt = wktOf(4807);
        QVERIFY(wkt.contains("grad"));
        const double t[6] = {0.0, 0.004, 0.0, 54.7, 0.0, -0.004};  // 0-0.4 grad east, 54.3-54.7 grad north
        QVERIFY(writeRaster(path, 100, 100, t, wkt.constData(), [](int c, int) { return c < 50 ? 100.0f : 700.0f; }));
        const auto model = openTerrainModel(path);
        QVERIFY2(model->failure().isEmpty(), qPrintable(model->failure()));
        const auto lookup = model->lookup();
        const double lat = 54.5 * 0.9;  // 49.05° N
        QCOMPARE(lookup->heightM(lat, 2.45), 100.0);
        QCOMPARE(lookup->heightM(lat, 2.60), 700.0);
        QVERIFY(std::isnan(lookup->heightM(lat, 0.3)));  // west of it, though 0.3 grad lies inside as degrees
    }

    // A folder of many tiles: each place is read from the tile that holds
    // it, the later in name order where two overlap.
    void manyTiles()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 30; ++i) {
            const double t[6] = {double(i), 0.1, 0.0, 46.0, 0.0, -0.1};
            QVERIFY(writeRaster(dir.filePath(QStringLiteral("t%1.tif").arg(i, 2, 10, QLatin1Char('0'))), 10, 10, t, "EPSG:4326",
                                [i](int, int) { return float(100 + i); }));
        }
        const double over[6] = {10.0, 0.05, 0.0, 45.6, 0.0, -0.05};  // over part of t10
        QVERIFY(writeRaster(dir.filePath(QStringLiteral("zz.tif")), 4, 4, over, "EPSG:4326", [](int, int) { return 2000.0f; }));
        const auto model = openTerrainModel(dir.path());
        QVERIFY2(model->failure().isEmpty(), qPrintable(model->failure()));
        const auto lookup = model->lookup();
        QCOMPARE(lookup->heightM(45.5, 3.5), 103.0);
        QCOMPARE(lookup->heightM(45.5, 29.5), 129.0);
        QCOMPARE(lookup->heightM(45.5, 10.1), 2000.0);
        QCOMPARE(lookup->heightM(45.3, 10.5), 110.0);
        QVERIFY(std::isnan(lookup->heightM(47.0, 5.5)));
        QVERIFY(lookup->problem().isEmpty());
    }

    // The converter: a model that gives no ground for the landing is said in
    // the report and in one line on standard error, even with -q, and GDAL's
    // messages only with -v, summarised; the run still succeeds on sea level.
    // A pipe as --dem is a usage error at once.  --dem takes a plain path
    // (a name with a colon is a file, not a Qt search path).
    void converter_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("truncated, -q") << "truncated" << QStringList{"-q"} << 0 << "the terrain model cannot be used: cannot read"
                                       << "the terrain model gives no ground for the landing";
        QTest::newRow("truncated, -v") << "truncated" << QStringList{"-v"} << 0 << "cannot read" << "GDAL: ";
        QTest::newRow("20 000 m high") << "high" << QStringList{"-q"} << 0 << "beyond -500 to 9000 m" << "beyond -500 to 9000 m";
        QTest::newRow("elsewhere") << "elsewhere" << QStringList{"-q"} << 0 << "it does not cover the landing"
                                   << "it does not cover the landing";
        QTest::newRow("a named pipe") << "pipe" << QStringList{} << 2 << "" << "not a regular file";
        QTest::newRow("a name with a colon") << "x:flat.tif" << QStringList{"-q"} << 0 << "ground: terrain model" << "";
    }
    void converter()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, report);
        QFETCH(QString, errorText);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f.log")), closed_form::autoRxLog(closed_form::closedFormFlight(closed_form::east10))));
        const double over[6] = {7.5, 0.002, 0.0, 50.5, 0.0, -0.002};
        const double away[6] = {-70.0, 0.002, 0.0, -30.0, 0.0, -0.002};
        const auto heights = [](float h) { return [h](int, int) { return h; }; };
        if (model == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(model)).constData(), 0600), 0);
        } else {
            const bool elsewhere = model == QLatin1String("elsewhere");
            QVERIFY(writeRaster(dir.filePath(model), 1000, 500, elsewhere ? away : over, "EPSG:4326",
                                heights(model == QLatin1String("high") ? 20000.0f : 300.0f)));
            if (model == QLatin1String("truncated")) {
                QFile f(dir.filePath(model));
                QVERIFY(f.resize(f.size() / 3));
            }
        }
        const Run r = convert(options + QStringList{"--report", "--dem", model, "f.log"}, dir.path(), QStringLiteral("C"), 60000);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.out.contains(report.toUtf8()), r.out.constData());
        QVERIFY2(r.err.contains(errorText.toUtf8()), r.err.constData());
        QVERIFY2(r.err.count('\n') <= 8, r.err.constData());
        if (!options.contains(QLatin1String("-v")))
            QVERIFY2(!r.err.contains("GDAL"), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TstTerrain)
#include "tst_terrain.moc"
