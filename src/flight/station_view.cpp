#include "flight/station_view.h"

#include "flight/physical_constants.h"

#include <GeographicLib/LocalCartesian.hpp>

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

using constants::degreesPerRadian;

bool heard(const Flight& flight, const Fix& fix, int station)
{
    if (station < 0)
        return true;
    const StationIndices stations = flight.stationsOf(fix);
    return std::find(stations.begin(), stations.end(), station) != stations.end();
}

// The station's east-north-up frame; GeographicLib's conversion is exact
// (through geocentric coordinates), not a flat-earth approximation.
RangeAndElevation seen(const GeographicLib::LocalCartesian& frame, const Fix& fix)
{
    double east = 0, north = 0, up = 0;
    frame.Forward(fix.lat, fix.lon, fix.altitudeM, east, north, up);
    const double horizontal = std::hypot(east, north);
    return {std::hypot(horizontal, up), std::atan2(up, horizontal) * degreesPerRadian};
}

}  // namespace

RangeAndElevation rangeAndElevation(const StationPlace& station, double lat, double lon, double altitudeM)
{
    const GeographicLib::LocalCartesian frame(station.lat, station.lon, station.heightM);
    Fix fix;
    fix.lat = lat;
    fix.lon = lon;
    fix.altitudeM = altitudeM;
    return seen(frame, fix);
}

StationView stationView(const Flight& flight, const FlightEvents& events, const StationPlace& station, int heardBy)
{
    StationView view;
    const GeographicLib::LocalCartesian frame(station.lat, station.lon, station.heightM);
    for (std::size_t i = 0; i < flight.fixes.size(); ++i) {
        const Fix& fix = flight.fixes[i];
        if (!isKnown(fix.altitudeM) || !heard(flight, fix, heardBy))
            continue;
        const RangeAndElevation here = seen(frame, fix);
        const int index = static_cast<int>(i);
        if (view.firstFix < 0) {
            view.firstFix = index;
            view.firstRangeM = here.rangeM;
            view.firstElevationDeg = here.elevationDeg;
        }
        view.lastFix = index;
        view.lastRangeM = here.rangeM;
        view.lastElevationDeg = here.elevationDeg;
        if (!(here.rangeM <= view.maxRangeM)) {
            view.maxRangeM = here.rangeM;
            view.maxRangeFix = index;
        }
        if (events.fallFrom >= 0 && index > events.fallFrom && !(fix.altitudeM >= view.lowestHeardDescendingM))
            view.lowestHeardDescendingM = fix.altitudeM;
    }
    return view;
}

std::vector<HeardBy> longestHearing(const Flight& flight, const FlightEvents& events, int count)
{
    const std::size_t n = flight.stations.size();
    std::vector<std::int64_t> first(n, 0), last(n, 0);
    std::vector<bool> any(n, false);
    for (const Fix& fix : flight.fixes)
        for (int s : flight.stationsOf(fix)) {
            const auto i = static_cast<std::size_t>(s);
            if (!any[i])
                first[i] = fix.timeMs;
            any[i] = true;
            last[i] = fix.timeMs;
        }
    std::vector<HeardBy> all;
    for (std::size_t i = 0; i < n; ++i)
        if (any[i] && isKnown(flight.stations[i].lat) && isKnown(flight.stations[i].lon))
            all.push_back({static_cast<int>(i), (last[i] - first[i]) / 1000.0, {}});
    std::stable_sort(all.begin(), all.end(), [](const HeardBy& a, const HeardBy& b) { return a.heardForS > b.heardForS; });
    if (all.size() > static_cast<std::size_t>(count))
        all.resize(static_cast<std::size_t>(count));
    for (HeardBy& h : all) {
        const Station& s = flight.stations[static_cast<std::size_t>(h.station)];
        h.view = stationView(flight, events, StationPlace{s.lat, s.lon, 0}, h.station);
    }
    return all;
}

}  // namespace tarnwick::flight
