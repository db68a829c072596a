#pragma once
// The name of the file written beside an input.

#include <QLatin1String>
#include <QString>

namespace tarnwick {

// The output path for an input name, taken as it stands (trailing blanks
// too): the last extension of its last path component (from the last dot on)
// replaced by `extension` (".kml", say), or `extension` appended when that
// component has no dot.
QString outputPath(const QString& logFileName, QLatin1String extension);

}  // namespace tarnwick
