#include "gpx/log_fields.h"
#include "gpx/track_document.h"
#include "gpx/track_point.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Fields of latitude and longitude in a line of a log of type `logType`.
struct CoordinateFields {
    int lat;
    int lon;
};

CoordinateFields coordinateFields(int logType)
{
    switch (logType) {
    case LogTypeAutoRx: return {3, 4};
    case LogTypeRdz: return {4, 5};
    default: throw ConversionError("log lines of an unidentified document type");
    }
}

}  // namespace

void genTrkseg(QStringList& trkXml, const QStringList& log, int strt, int logType)
{
    trkXml.append(QStringLiteral("<trkseg>"));
    for (int i = std::max(strt, 0); i < log.size(); ++i) {
        // Six fields tell a short line and hold every field used.
        const LogFields fields(log.at(i), 6);
        if (fields.count() <= 4)
            break;  // the segment ends at the first short line
        const CoordinateFields at = coordinateFields(logType);
        if (at.lon >= fields.count())
            throw ConversionError("log line lacks the longitude field");
        appendPointLine(trkXml, fields.at(at.lat), fields.at(at.lon));
        appendPointEnd(trkXml, fields.at(0));
    }
    trkXml.append(QStringLiteral("</trkseg>"));
}

}  // namespace tarnwick
