#include "terrain/gdal_setup.h"

#include "terrain/regular_files_only.h"

#include <gdal.h>

#include <mutex>

namespace tarnwick::terrain {

void registerGdal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        openRegularFilesOnly();
    });
}

}  // namespace tarnwick::terrain
