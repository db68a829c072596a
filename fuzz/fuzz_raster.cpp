// The terrain reader on any bytes, given to GDAL as a file of its in-memory
// file system (/vsimem/): describing the tile (size, georeference, extent)
// and looking heights up over it never crashes, reads out of bounds or
// converts a NaN to a number (the sanitizers check), and a height given is
// one terrain may have.

#include "flight/landing/terrain_model.h"
#include "fuzz_support.h"
#include "terrain/dem_raster.h"
#include "terrain/gdal_setup.h"

#include <cpl_vsi.h>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnwick::terrain;
    registerGdal();
    GdalMessages messages;
    const CaughtGdalMessages caught(messages);
    static const char* const name = "/vsimem/fuzz.tif";
    VSILFILE* file = VSIFileFromMemBuffer(name, const_cast<GByte*>(data), vsi_l_offset(size), FALSE);
    if (!file)
        return 0;
    VSIFCloseL(file);
    QString why;
    if (const std::optional<DemTile> tile = describeTile(QByteArray(name), &why)) {
        FUZZ_CHECK(tile->west <= tile->east && tile->south <= tile->north);
        OpenTile open(*tile);
        QString problem;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                const double lat = tile->south + (tile->north - tile->south) * i / 8.0;
                const double lon = tile->west + (tile->east - tile->west) * j / 8.0;
                const double h = open.heightM(lat, lon, problem);
                FUZZ_CHECK(std::isnan(h)
                           || (h >= tarnwick::flight::lowestTerrainM && h <= tarnwick::flight::highestTerrainM));
            }
        open.heightM(NAN, NAN, problem);
    } else {
        FUZZ_CHECK(!why.isEmpty());
    }
    VSIUnlink(name);
    return 0;
}
