#include "flight/write/kml_writer.h"

#include "flight/flight_time.h"
#include "flight/write/where_to_look_text.h"
#include "flight/write/flight_naming.h"
#include "flight/write/landing_kml.h"
#include "text/number_text.h"
#include "text/quantity_text.h"

namespace tarnwick::flight {

namespace {

// longitude,latitude[,altitude]: KML's order.
void appendCoordinates(QByteArray& out, const Fix& fix)
{
    appendQuantity(out, fix.lon, Quantity::Degrees, Precision::Track);
    out.append(',');
    appendQuantity(out, fix.lat, Quantity::Degrees, Precision::Track);
    if (isKnown(fix.altitudeM)) {
        out.append(',');
        appendQuantity(out, fix.altitudeM, Quantity::HeightM, Precision::Track);
    }
}

// `description`: HTML (escaped here) in place of the time and altitude.
void appendPlacemark(QByteArray& out, const Fix& fix, const char* name, const char* style,
                     const QString& description = QString())
{
    out.append("<Placemark>\n<name>").append(name).append("</name>\n<description>");
    if (!description.isEmpty()) {
        appendXmlText(out, description);
    } else {
        appendIsoTime(out, fix.timeMs);
        if (isKnown(fix.altitudeM)) {
            out.append(", altitude ");
            appendQuantity(out, fix.altitudeM, Quantity::HeightM, Precision::Track);
            out.append(" m");
        }
    }
    out.append("</description>\n<TimeStamp><when>");
    appendIsoTime(out, fix.timeMs);
    out.append("</when></TimeStamp>\n<styleUrl>#").append(style).append("</styleUrl>\n<Point>\n");
    out.append(isKnown(fix.altitudeM) ? "<altitudeMode>absolute</altitudeMode>\n" : "<altitudeMode>clampToGround</altitudeMode>\n");
    out.append("<coordinates>");
    appendCoordinates(out, fix);
    out.append("</coordinates>\n</Point>\n</Placemark>\n");
}

// The rows of where to look, a line each, and the map links.
QString whereToLookHtml(const WhereToLook& where)
{
    QString html;
    for (const FactRow& row : whereToLookRows(where, NumberStyle::Plain)) {
        if (row.label == QLatin1String("Map"))
            continue;
        html += row.label.toHtmlEscaped() + QStringLiteral(": ") + row.text.toHtmlEscaped() + QStringLiteral("<br/>\n");
    }
    const auto link = [](const QString& url, const char* text) {
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), QLatin1String(text));
    };
    html += link(openStreetMapUrl(where.lat, where.lon), "OpenStreetMap") + QStringLiteral(" \u00b7 ")
        + link(googleMapsUrl(where.lat, where.lon), "Google Maps") + QStringLiteral(" \u00b7 ")
        + link(geoUri(where.lat, where.lon), "geo:");
    return html;
}

void appendIconStyle(QByteArray& out, const char* id, const char* icon)
{
    out.append("<Style id=\"").append(id).append("\">\n<IconStyle>\n<Icon><href>http://maps.google.com/mapfiles/kml/paddle/")
        .append(icon)
        .append("</href></Icon>\n</IconStyle>\n</Style>\n");
}

}  // namespace

QByteArray writeKml(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& events = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QByteArray out;
    out.reserve(static_cast<int>(48 * flight.fixes.size() + 4096));
    const QString name = flightName(flight);
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>");
    appendXmlText(out, name);
    out.append("</name>\n"
               "<Style id=\"track\">\n"
               "<LineStyle>\n<color>ff00aaff</color>\n<width>3</width>\n</LineStyle>\n"
               "<PolyStyle>\n<color>5500aaff</color>\n</PolyStyle>\n"
               "</Style>\n");
    forEachWaypoint(flight, events, [&out](const Fix&, const EventName& name) {
        appendIconStyle(out, name.style, name.kmlIcon);
    });
    if (ends)
        appendEstimateStyles(out, *ends);
    // The landing's placemark says where to look, as the page's box does;
    // Google Earth shows a description as HTML, with its links.
    const std::optional<WhereToLook>& where = analysis.where;
    forEachWaypoint(flight, events, [&](const Fix& fix, const EventName& name) {
        appendPlacemark(out, fix, name.label, name.style,
                        where && isLanding(name) ? whereToLookHtml(*where) : QString());
    });
    if (ends)
        appendEstimatePlacemarks(out, *ends);
    out.append("<Placemark>\n<name>");
    appendXmlText(out, name);
    out.append("</name>\n<styleUrl>#track</styleUrl>\n<LineString>\n<extrude>1</extrude>\n"
               "<altitudeMode>absolute</altitudeMode>\n<coordinates>\n");
    for (const Fix& fix : flight.fixes) {
        if (!isTrackPoint(fix))
            continue;
        appendCoordinates(out, fix);
        out.append('\n');
    }
    out.append("</coordinates>\n</LineString>\n</Placemark>\n</Document>\n</kml>\n");
    return out;
}

}  // namespace tarnwick::flight
