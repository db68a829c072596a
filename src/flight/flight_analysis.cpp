#include "flight/flight_analysis.h"

namespace tarnwick::flight {

FlightAnalysis analyseFlight(const Flight& flight, const GroundOptions& ground,
                             const std::optional<StationPlace>& station)
{
    const FlightEvents heard = findEvents(flight);
    const FlightEnds ends = estimateEnds(flight, heard, ground);
    return analysisOf(flight, withEstimatedEnds(heard, ends), &ends, station);
}

FlightAnalysis analysisOf(const Flight& flight, const FlightEvents& events, const FlightEnds* ends,
                          const std::optional<StationPlace>& station)
{
    FlightAnalysis analysis;
    if (ends)
        analysis.ends = *ends;
    analysis.events = events;
    analysis.where = whereToLook(flight, events, ends);
    analysis.sounding = buildSounding(flight, events);
    analysis.stationPlace = station;
    if (station)
        analysis.station = stationView(flight, events, *station);
    if (namesStations(flight.source))
        analysis.heardLongest = longestHearing(flight, events);
    return analysis;
}

}  // namespace tarnwick::flight
