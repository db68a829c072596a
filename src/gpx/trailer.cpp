#include "gpx/track_document.h"

namespace tarnwick {

void genTrailer(QStringList& endXml)
{
    endXml.append(QStringLiteral("</trk>"));
    endXml.append(QStringLiteral("</gpx>"));
}

}  // namespace tarnwick
