#include "gpx/track_document.h"
#include "gpx/track_point.h"
#include "gpx/track_segment.h"
#include "state/log_formats.h"
#include "text/log_fields.h"

#include <algorithm>

namespace tarnwick {

bool appendLogPoint(QStringList& trkXml, QStringView line, LogType logType)
{
    // Six fields tell a short line and hold every field used.
    const LogFields fields(line, 6);
    if (fields.count() <= 4)
        return false;  // the segment ends at the first short line
    const LogFormat& format = logFormat(logType);
    if (format.latField < 0 || format.lonField < 0 || format.timeField < 0)
        throw ConversionError("log lines of a document type without field positions");
    if (format.lonField >= fields.count())
        throw ConversionError("log line lacks the longitude field");
    appendPointLine(trkXml, fields.at(format.latField), fields.at(format.lonField));
    appendPointEnd(trkXml, fields.at(format.timeField));
    return true;
}

void genTrkseg(QStringList& trkXml, const QStringList& log, int strt, LogType logType)
{
    openTrkseg(trkXml);
    for (int i = std::max(strt, 0); i < log.size(); ++i)
        if (!appendLogPoint(trkXml, log.at(i), logType))
            break;
    closeTrkseg(trkXml);
}

}  // namespace tarnwick
