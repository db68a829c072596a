#include "flight/landing/landing_place.h"

#include <GeographicLib/Geodesic.hpp>

namespace tarnwick::flight {

std::optional<WhereToLook> whereToLook(const Flight& flight, const FlightEvents& events, const FlightEnds* ends)
{
    if (!events.landing || events.last < 0)
        return std::nullopt;
    const PlaceEvent& l = *events.landing;
    WhereToLook w;
    w.heard = l.heard;
    w.timeMs = l.timeMs;
    w.lat = l.lat;
    w.lon = l.lon;
    w.heightM = l.altM;
    w.datum = flight.heightDatum;
    if (!l.heard && ends && ends->landing.made)
        w.radiusM = ends->landing.radiusM;
    const Fix& last = flight.fixes[static_cast<std::size_t>(events.last)];
    double s12 = 0, azi1 = 0, azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(last.lat, last.lon, l.lat, l.lon, s12, azi1, azi2);
    w.fromLastM = s12;
    w.bearingDeg = azi1 < 0 ? azi1 + 360.0 : azi1;
    return w;
}

}  // namespace tarnwick::flight
