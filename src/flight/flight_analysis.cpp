#include "flight/flight_analysis.h"

namespace tarnwick::flight {

FlightAnalysis analyseFlight(const Flight& flight, const GroundOptions& ground,
                             const std::optional<StationPlace>& station, bool withSounding)
{
    const FlightEvents heard = findEvents(flight);
    const FlightEnds ends = estimateEnds(flight, heard, ground);
    return analysisOf(flight, withEstimatedEnds(heard, ends), &ends, station, withSounding);
}

FlightAnalysis analysisOf(const Flight& flight, const FlightEvents& events, const FlightEnds* ends,
                          const std::optional<StationPlace>& station, bool withSounding)
{
    FlightAnalysis analysis;
    if (ends)
        analysis.ends = *ends;
    analysis.events = events;
    analysis.where = whereToLook(flight, events, ends);
    if (withSounding)
        analysis.sounding = buildSounding(flight, events);
    analysis.stationPlace = station;
    if (station)
        analysis.station = stationView(flight, events, *station);
    if (namesStations(flight.source))
        analysis.heardLongest = longestHearing(flight, events);
    return analysis;
}

}  // namespace tarnwick::flight
