#include "terrain/gdal_setup.h"

#include "terrain/regular_files_only.h"

#include <cpl_conv.h>
#include <gdal.h>

#include <mutex>

namespace tarnwick::terrain {

void registerGdal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        openRegularFilesOnly();
        // GDAL lists a raster's folder on every open to find its side files
        // (.prj, .aux.xml): in a folder of n tiles, n^2 names read.  It then
        // looks for each side file by name instead.
        CPLSetConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "TRUE");
    });
}

}  // namespace tarnwick::terrain
