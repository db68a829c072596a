#include "flight/write/landing_gpx.h"

#include "flight/flight_time.h"
#include "text/number_text.h"
#include "text/quantity_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

// <rtept ...> with its elevation and time, left open.
void appendPoint(QByteArray& out, const char* element, const PathPoint& p)
{
    out.append('<').append(element).append(" lat=\"");
    appendQuantity(out, p.lat, Quantity::Degrees, Precision::Track);
    out.append("\" lon=\"");
    appendQuantity(out, p.lon == 180.0 ? -180.0 : p.lon, Quantity::Degrees, Precision::Track);
    out.append("\"><ele>");
    appendQuantity(out, p.altitudeM, Quantity::HeightM, Precision::Track);
    out.append("</ele><time>");
    appendIsoTime(out, p.timeMs);
    out.append("</time>");
}

}  // namespace

void appendPredictedRoute(QByteArray& out, const FlightEnds& ends)
{
    const LandingEstimate& e = ends.landing;
    if (!e.made)
        return;
    out.append("<rte>\n<name>Predicted descent</name>\n<desc>search radius ");
    appendQuantity(out, e.radiusM, Quantity::RadiusM);
    out.append(" m; ground: ").append(groundKindName(e.ground)).append("</desc>\n");
    for (const PathPoint& p : e.path) {
        appendPoint(out, "rtept", p);
        out.append("</rtept>\n");
    }
    out.append("</rte>\n");
}

}  // namespace tarnwick::flight
