#include "flight/write/flight_row.h"

#include "flight/sea_level_rate.h"

namespace tarnwick::flight {

namespace {

RowPlace placeOf(const Flight& flight, int index)
{
    if (index < 0)
        return {};
    const Fix& fix = flight.fixes[static_cast<std::size_t>(index)];
    return {true, fix.timeMs, fix.lat, fix.lon, fix.altitudeM};
}

RowPlace placeOf(const PlaceEvent& event)
{
    return {true, event.timeMs, event.lat, event.lon, event.altM};
}

double highestAltitude(const Flight& flight, const FlightEvents& events)
{
    if (events.burst >= 0)  // the burst rule already passes over bad frames
        return flight.fixes[static_cast<std::size_t>(events.burst)].altitudeM;
    double highest = unknown;
    for (const Fix& fix : flight.fixes)
        if (isKnown(fix.altitudeM) && !(fix.altitudeM <= highest))
            highest = fix.altitudeM;
    return highest;
}

}  // namespace

FlightRow flightRow(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& events = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    FlightRow row;
    row.serial = flight.serial;
    row.type = flight.type;
    row.inputType = QLatin1String(sourceName(flight.source));
    row.fixes = static_cast<int>(flight.fixes.size());
    row.first = placeOf(flight, events.first);
    if (events.launch) {
        row.launch = placeOf(*events.launch);
        row.launchKind = events.launch->heard ? QStringLiteral("heard") : QStringLiteral("estimated");
    }
    if (events.landing) {
        row.landing = placeOf(*events.landing);
        row.landingKind = events.landing->heard ? QStringLiteral("heard") : QStringLiteral("predicted");
        if (!events.landing->heard && ends && ends->landing.made)
            row.landingRadiusM = ends->landing.radiusM;
    }
    row.burst = placeOf(flight, events.burst);
    row.last = placeOf(flight, events.last);
    row.highestM = highestAltitude(flight, events);
    row.ascentRateMps = events.ascentRateMps;
    row.descentRateMps = events.descentRateMps;
    row.seaLevelDescentRateMps = seaLevelDescentRateMps(flight, events);
    row.durationS = events.durationS;
    if (events.lowestTemperature >= 0) {
        const Fix& coldest = flight.fixes[static_cast<std::size_t>(events.lowestTemperature)];
        row.lowestTemperatureC = coldest.temperatureC;
        row.lowestTemperatureAltitudeM = coldest.altitudeM;
    }
    row.stationCount = events.stationCount;
    if (events.firstStation >= 0)
        row.firstStation = flight.stations[static_cast<std::size_t>(events.firstStation)].callsign;
    row.station = analysis.station;
    return row;
}

}  // namespace tarnwick::flight
