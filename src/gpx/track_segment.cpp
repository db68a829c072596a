#include "gpx/track_segment.h"

namespace tarnwick {

void openTrkseg(QStringList& trkXml)
{
    trkXml.append(QStringLiteral("<trkseg>"));
}

void closeTrkseg(QStringList& trkXml)
{
    trkXml.append(QStringLiteral("</trkseg>"));
}

}  // namespace tarnwick
