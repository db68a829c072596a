#include "flight/landing/sea_level_heights.h"

#include "flight/landing/geoid.h"

namespace tarnwick::flight {

void toSeaLevelHeights(Flight& flight, std::optional<HeightDatum> assumed)
{
    if (assumed)
        flight.heightDatum = *assumed;
    if (flight.heightDatum == HeightDatum::SeaLevel)
        return;
    if (!isKnown(geoidUndulationM(0.0, 0.0)))
        return;  // no geoid grid: the heights stay above the ellipsoid, and say so
    for (Fix& fix : flight.fixes)
        if (isKnown(fix.altitudeM))
            fix.altitudeM -= geoidUndulationM(fix.lat, fix.lon);
    flight.heightDatum = HeightDatum::SeaLevel;
}

const char* heightReferenceName(HeightDatum datum)
{
    return datum == HeightDatum::SeaLevel ? "EGM96" : "WGS84 ellipsoid";
}

}  // namespace tarnwick::flight
