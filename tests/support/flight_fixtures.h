#pragma once
// The flight model's fixtures (tests/data/flight): small realistic logs and
// downloads, read as a flight the way the converter reads them.

#include "flight/landing/sea_level_heights.h"
#include "flight/read/read_flight.h"
#include "support/test_files.h"

#include <QString>

// The folder of the flight fixtures and of their golden outputs, with a
// slash at the end.
inline QString flightDataDir() { return QStringLiteral(TARNWICK_TEST_DATA "/flight/"); }

// The flight in the fixture `name` read as `source`, in the reader's heights.
inline tarnwick::flight::Flight readFlightFixture(const QString& name, tarnwick::flight::Source source)
{
    return tarnwick::flight::readFlight(fileBytes(flightDataDir() + name), source);
}

// The same in heights above sea level, as every output of the converter
// gives them (flight/landing/sea_level_heights.h).
inline tarnwick::flight::Flight convertedFlightFixture(const QString& name, tarnwick::flight::Source source)
{
    tarnwick::flight::Flight flight = readFlightFixture(name, source);
    tarnwick::flight::toSeaLevelHeights(flight);
    return flight;
}
