#include "flight/write/where_to_look_text.h"

#include "text/locale_number.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

QString degrees6(double v) { return QString::number(v + 0.0, 'f', 6); }  // QString::number is locale-free

// The 16 points of the compass, by a bearing in degrees.
const char* compassPoint(double bearingDeg)
{
    static const char* const points[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                         "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const int i = int(std::lround(bearingDeg / 22.5)) % 16;
    return points[i < 0 ? i + 16 : i];
}

// `value` with `decimals`, in the user's number format or plain (a point,
// no grouping: files read on other machines).
QString numberText(double value, int decimals, NumberStyle style)
{
    return style == NumberStyle::Plain ? QString::number(value + 0.0, 'f', decimals) : localeNumberText(value, decimals);
}

}  // namespace

QString whereToLookTitle(const WhereToLook& w)
{
    return w.heard ? QStringLiteral("Heard landing") : QStringLiteral("Predicted landing");
}

QString copyableCoordinates(double lat, double lon)
{
    return plainFactText(lat, Quantity::Degrees) + QStringLiteral(", ") + plainFactText(lon, Quantity::Degrees);
}

QString searchRadiusText(double radiusM, NumberStyle style)
{
    if (!isKnown(radiusM))
        return QStringLiteral("search radius unknown");
    // A place to walk to: a kilometre and more to 100 m, less to 10 m.
    if (radiusM < 995.0)
        return QStringLiteral("search within ") + numberText(std::round(radiusM / 10.0) * 10.0, 0, style)
            + QStringLiteral(" m");
    return QStringLiteral("search within ") + numberText(std::round(radiusM / 100.0) / 10.0, 1, style)
        + QStringLiteral(" km");
}

QString heightAboveText(double heightM, HeightDatum datum, NumberStyle style)
{
    const QString height = style == NumberStyle::Plain && isKnown(heightM)
        ? plainFactText(heightM, Quantity::HeightM) + QStringLiteral(" m")
        : factText(heightM, Quantity::HeightM);
    return height
        + (datum == HeightDatum::SeaLevel ? QStringLiteral(" above sea level") : QStringLiteral(" above the WGS84 ellipsoid"));
}

QString distanceBearingText(double distanceM, double bearingDeg, NumberStyle style)
{
    QString text = style == NumberStyle::Plain && isKnown(distanceM)
        ? plainFactText(distanceM, Quantity::DistanceM) + QStringLiteral(" km")
        : factText(distanceM, Quantity::DistanceM);
    if (isKnown(bearingDeg) && distanceM >= 5.0)
        text += QStringLiteral(", bearing %1\u00b0 (%2)")
                    .arg(int(std::lround(bearingDeg)) % 360)
                    .arg(QLatin1String(compassPoint(bearingDeg)));
    return text;
}

QString geoUri(double lat, double lon)
{
    return QStringLiteral("geo:") + degrees6(lat) + QLatin1Char(',') + degrees6(lon);
}

QString openStreetMapUrl(double lat, double lon)
{
    const QString la = degrees6(lat), lo = degrees6(lon);
    return QStringLiteral("https://www.openstreetmap.org/?mlat=%1&mlon=%2#map=15/%1/%2").arg(la, lo);
}

QString googleMapsUrl(double lat, double lon)
{
    return QStringLiteral("https://www.google.com/maps/search/?api=1&query=%1,%2").arg(degrees6(lat), degrees6(lon));
}

std::vector<FactRow> whereToLookRows(const WhereToLook& w, NumberStyle style)
{
    std::vector<FactRow> rows;
    rows.push_back({whereToLookTitle(w), factTimeText(w.timeMs) + QStringLiteral(", ") + heightAboveText(w.heightM, w.datum, style)});
    QString place = copyableCoordinates(w.lat, w.lon) + QStringLiteral(" (") + positionText(w.lat, w.lon) + QLatin1Char(')');
    if (!w.heard)
        place += QStringLiteral("; ") + searchRadiusText(w.radiusM, style);
    rows.push_back({QStringLiteral("Where to look"), place});
    rows.push_back({QStringLiteral("From the last fix"), distanceBearingText(w.fromLastM, w.bearingDeg, style)});
    rows.push_back({QStringLiteral("Map"), openStreetMapUrl(w.lat, w.lon)});
    return rows;
}

}  // namespace tarnwick::flight
