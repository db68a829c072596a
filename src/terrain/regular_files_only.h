#pragma once
// GDAL opens a named pipe as it opens any file and then waits in open() for
// a writer, for ever: a tile, the source of a .vrt or a side file (.aux.xml,
// .prj) that is a pipe would hang the run.  Here GDAL's handler of plain
// files is wrapped so that a file is opened only after a look without
// waiting (open with O_NONBLOCK, fstat) found a regular file or a folder.
// This is the one place that decides, whichever file of a model GDAL opens.

namespace tarnwick::terrain {

// Installs the wrapper in place of GDAL's handler of plain files; once, after
// GDALAllRegister.
void openRegularFilesOnly();

}  // namespace tarnwick::terrain
