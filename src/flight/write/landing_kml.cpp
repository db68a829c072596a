#include "flight/write/landing_kml.h"

#include "flight/landing/search_circle.h"
#include "text/number_text.h"
#include "text/quantity_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

void appendCoordinates(QByteArray& out, double lat, double lon, double altitudeM)
{
    appendQuantity(out, lon, Quantity::Degrees, Precision::Track);
    out.append(',');
    appendQuantity(out, lat, Quantity::Degrees, Precision::Track);
    out.append(',');
    appendQuantity(out, altitudeM, Quantity::HeightM, Precision::Track);
}

// The fall in dashes: every other stretch of kmlDashS, as line strings of
// one MultiGeometry.
void appendDashedPath(QByteArray& out, const std::vector<PathPoint>& path)
{
    out.append("<Placemark>\n<name>Predicted descent</name>\n<styleUrl>#predicted</styleUrl>\n<MultiGeometry>\n");
    const double startMs = double(path.front().timeMs);
    const auto dashOf = [&](const PathPoint& p) { return long(std::floor((double(p.timeMs) - startMs) / 1000.0 / kmlDashS)); };
    // The path keeps a point each kmlDashS at most (fall_path.h), so each
    // pair of neighbours is one dash or one gap.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (dashOf(path[i]) % 2 != 0)
            continue;
        out.append("<LineString>\n<altitudeMode>absolute</altitudeMode>\n<coordinates>");
        appendCoordinates(out, path[i].lat, path[i].lon, path[i].altitudeM);
        out.append(' ');
        appendCoordinates(out, path[i + 1].lat, path[i + 1].lon, path[i + 1].altitudeM);
        out.append("</coordinates>\n</LineString>\n");
    }
    out.append("</MultiGeometry>\n</Placemark>\n");
}

void appendCircle(QByteArray& out, const PathPoint& centre, double radiusM)
{
    out.append("<Placemark>\n<name>Search area</name>\n<description>radius ");
    appendQuantity(out, radiusM, Quantity::RadiusM);
    out.append(" m</description>\n<styleUrl>#search</styleUrl>\n<Polygon>\n<altitudeMode>clampToGround</altitudeMode>\n"
               "<outerBoundaryIs>\n<LinearRing>\n<coordinates>");
    for (const LatLon& p : searchCircle(centre.lat, centre.lon, radiusM)) {
        appendQuantity(out, p.lon, Quantity::Degrees, Precision::Track);
        out.append(',');
        appendQuantity(out, p.lat, Quantity::Degrees, Precision::Track);
        out.append(' ');
    }
    out.chop(1);
    out.append("</coordinates>\n</LinearRing>\n</outerBoundaryIs>\n</Polygon>\n</Placemark>\n");
}

}  // namespace

void appendEstimateStyles(QByteArray& out, const FlightEnds& ends)
{
    if (!ends.landing.made)
        return;
    out.append("<Style id=\"predicted\">\n<LineStyle>\n<color>ff0000ff</color>\n<width>3</width>\n</LineStyle>\n</Style>\n"
               "<Style id=\"search\">\n<LineStyle>\n<color>ff0000ff</color>\n<width>2</width>\n</LineStyle>\n"
               "<PolyStyle>\n<color>330000ff</color>\n</PolyStyle>\n</Style>\n");
}

void appendEstimatePlacemarks(QByteArray& out, const FlightEnds& ends)
{
    const LandingEstimate& e = ends.landing;
    if (!e.made)
        return;
    appendDashedPath(out, e.path);
    if (e.radiusM > 0)
        appendCircle(out, e.landing(), e.radiusM);
}

}  // namespace tarnwick::flight
