#include "flight/write/flight_naming.h"

#include "text/xml_escape.h"

#include <algorithm>

namespace tarnwick::flight {

QString flightName(const Flight& flight)
{
    if (flight.type.isEmpty() && flight.serial.isEmpty())
        return QStringLiteral("Radiosonde");
    if (flight.type.isEmpty() || flight.serial.isEmpty())
        return flight.type + flight.serial;
    return flight.type + QLatin1Char(' ') + flight.serial;
}

int trackPointCount(const Flight& flight)
{
    return static_cast<int>(std::count_if(flight.fixes.begin(), flight.fixes.end(), isTrackPoint));
}

void appendXmlText(QByteArray& out, const QString& text)
{
    QString escaped;
    appendXmlEscaped(escaped, text);
    out.append(escaped.toUtf8());
}

}  // namespace tarnwick::flight

namespace tarnwick::flight {

void forEachWaypoint(const Flight& flight, const FlightEvents& events,
                     const std::function<void(const Fix&, const EventName&)>& visit)
{
    const auto fixAt = [&](int i) -> const Fix& { return flight.fixes[static_cast<std::size_t>(i)]; };
    const auto place = [](const PlaceEvent& e) {
        Fix fix;
        fix.timeMs = e.timeMs;
        fix.lat = e.lat;
        fix.lon = e.lon;
        fix.altitudeM = e.altM;
        return fix;
    };
    if (events.first >= 0)
        visit(fixAt(events.first), {"First fix", "first", "Flag, Green", "grn-circle.png"});
    if (events.launch)
        visit(place(*events.launch), {events.launch->heard ? "Launch (heard)" : "Launch (estimated)", "launch",
                                      "Flag, Green", "grn-stars.png"});
    if (events.burst >= 0)
        visit(fixAt(events.burst), {"Burst", "burst", "Flag, Red", "red-stars.png"});
    if (events.last >= 0)
        visit(fixAt(events.last), {"Last fix", "last", "Flag, Blue", "ylw-circle.png"});
    if (events.landing)
        visit(place(*events.landing), {events.landing->heard ? "Landing (heard)" : "Landing (predicted)", "landing",
                                       "Parachute Area", "blu-stars.png"});
}

}  // namespace tarnwick::flight
