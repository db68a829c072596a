#include "flight/write/gpx11_writer.h"

#include "flight/flight_time.h"
#include "flight/write/where_to_look_text.h"
#include "flight/write/flight_naming.h"
#include "flight/write/landing_gpx.h"
#include "text/number_text.h"
#include "text/quantity_text.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

// GPX longitudes lie in [-180, 180): 180° is written as the same meridian -180°.
double gpxLongitude(double lon) { return lon == 180.0 ? -180.0 : lon; }

void appendLatLon(QByteArray& out, const char* element, const Fix& fix)
{
    out.append('<').append(element).append(" lat=\"");
    appendQuantity(out, fix.lat, Quantity::Degrees, Precision::Track);
    out.append("\" lon=\"");
    appendQuantity(out, gpxLongitude(fix.lon), Quantity::Degrees, Precision::Track);
    out.append("\">");
}

void appendEleTime(QByteArray& out, const Fix& fix)
{
    if (isKnown(fix.altitudeM)) {
        out.append("<ele>");
        appendQuantity(out, fix.altitudeM, Quantity::HeightM, Precision::Track);
        out.append("</ele>");
    }
    out.append("<time>");
    appendIsoTime(out, fix.timeMs);
    out.append("</time>");
}

void appendBounds(QByteArray& out, const std::vector<Fix>& fixes)
{
    double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
    for (const Fix& fix : fixes) {
        minLat = std::min(minLat, fix.lat);
        maxLat = std::max(maxLat, fix.lat);
        minLon = std::min(minLon, gpxLongitude(fix.lon));
        maxLon = std::max(maxLon, gpxLongitude(fix.lon));
    }
    out.append("<bounds minlat=\"");
    appendQuantity(out, minLat, Quantity::Degrees, Precision::Track);
    out.append("\" minlon=\"");
    appendQuantity(out, minLon, Quantity::Degrees, Precision::Track);
    out.append("\" maxlat=\"");
    appendQuantity(out, maxLat, Quantity::Degrees, Precision::Track);
    out.append("\" maxlon=\"");
    appendQuantity(out, maxLon, Quantity::Degrees, Precision::Track);
    out.append("\"/>\n");
}

// With `where`, the landing's <desc> says where to look, a line a fact, and
// its <link> opens OpenStreetMap there.
void appendWaypoint(QByteArray& out, const Fix& fix, const char* name, const char* symbol,
                    const WhereToLook* where = nullptr)
{
    appendLatLon(out, "wpt", fix);
    appendEleTime(out, fix);
    out.append("<name>").append(name).append("</name>");
    if (where) {
        QString desc;
        for (const FactRow& row : whereToLookRows(*where, NumberStyle::Plain))
            desc += (desc.isEmpty() ? QString() : QStringLiteral("\n")) + row.label + QStringLiteral(": ") + row.text;
        out.append("<desc>");
        appendXmlText(out, desc);
        out.append("</desc><link href=\"");
        appendXmlText(out, openStreetMapUrl(where->lat, where->lon));
        out.append("\"><text>OpenStreetMap</text></link>");
    }
    out.append("<sym>").append(symbol).append("</sym></wpt>\n");
}

}  // namespace

QByteArray writeGpx11(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& events = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QByteArray out;
    out.reserve(static_cast<int>(160 * flight.fixes.size() + 2048));
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"Tarnwick\" xmlns=\"http://www.topografix.com/GPX/1/1\""
               " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\""
               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
               " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd"
               " http://www.garmin.com/xmlschemas/TrackPointExtension/v2"
               " https://www8.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n");
    const QString name = flightName(flight);
    out.append("<metadata>\n<name>");
    appendXmlText(out, name);
    out.append("</name>\n");
    if (!flight.fixes.empty()) {
        out.append("<time>");
        appendIsoTime(out, flight.fixes.front().timeMs);
        out.append("</time>\n");
        appendBounds(out, flight.fixes);
    }
    out.append("</metadata>\n");
    const std::optional<WhereToLook>& where = analysis.where;
    forEachWaypoint(flight, events, [&](const Fix& fix, const EventName& name) {
        appendWaypoint(out, fix, name.label, name.gpxSymbol, where && isLanding(name) ? &*where : nullptr);
    });
    if (ends)
        appendPredictedRoute(out, *ends);
    out.append("<trk>\n<name>");
    appendXmlText(out, name);
    out.append("</name>\n<trkseg>\n");
    for (const Fix& fix : flight.fixes) {
        if (!isTrackPoint(fix))
            continue;
        appendLatLon(out, "trkpt", fix);
        appendEleTime(out, fix);
        if (isKnown(fix.temperatureC)) {
            // On lines of their own, as Garmin writes them: GDAL then reads the
            // extension as the text it is (on one line it takes it for a number
            // and warns).
            out.append("\n<extensions>\n<gpxtpx:TrackPointExtension>\n<gpxtpx:atemp>");
            appendQuantity(out, fix.temperatureC, Quantity::TemperatureC, Precision::Track);
            out.append("</gpxtpx:atemp>\n</gpxtpx:TrackPointExtension>\n</extensions>\n");
        }
        out.append("</trkpt>\n");
    }
    out.append("</trkseg>\n</trk>\n</gpx>\n");
    return out;
}

}  // namespace tarnwick::flight
