#include "io/output_path.h"

namespace tarnwick {

QString outputPath(const QString& logFileName, QLatin1String extension)
{
    // The extension is everything from the last dot of the last path
    // component on, trailing white space included.
    const int componentStart = logFileName.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = logFileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= componentStart ? logFileName.left(dot) : logFileName;
    return stem + extension;
}

}  // namespace tarnwick
