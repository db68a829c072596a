#pragma once
// Flights for the flight page's tests, built as values: a long synthetic
// flight and the events its construction gives.

#include "flight/flight.h"
#include "flight/flight_events.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A flight of `count` fixes (count >= 3) from 2023-06-12 10:47:00 UTC: an
// ascent of 6 000 s at 5 m/s from 52.2 N 8.0 E at 80 m to a burst at the
// middle fix, then a descent of 2 400 s, fast at first and slowing, to 300 m,
// drifting east with a wind that grows with height; temperatures of the
// standard atmosphere and a humidity falling with height, each with a small
// ripple.
inline tarnwick::flight::Flight syntheticFlight(int count)
{
    using namespace tarnwick::flight;
    Flight flight;
    flight.source = Source::AutoRx;
    flight.serial = QStringLiteral("S3240815");
    flight.type = QStringLiteral("RS41-SG");
    const int burst = count / 2;
    const std::int64_t start = 1686566820000;  // 2023-06-12T10:47:00Z
    const double top = 80 + 5 * 6000.0;  // m
    double east = 0, north = 0;          // m
    double before = 0;                   // s, time of the fix before
    for (int i = 0; i < count; ++i) {
        const double u = i <= burst ? 0 : double(i - burst) / (count - 1 - burst);
        const double t = i <= burst ? i * 6000.0 / burst : 6000 + 2400 * u;
        const double altitude = i <= burst ? 80 + 5 * t : 300 + (top - 300) * (1 - u) * (1 - u);
        const double h = altitude / 1000;
        const double wind = 3 + 0.9 * h;  // m/s
        east += wind * (t - before) * 0.9;
        north += wind * (t - before) * 0.4 * std::sin(h / 5);
        before = t;
        Fix f;
        f.timeMs = start + static_cast<std::int64_t>(std::llround(t * 1000));
        f.lat = 52.2 + north / 111195.0;
        f.lon = 8.0 + east / (111195.0 * std::cos(52.2 * 3.14159265358979 / 180));
        f.altitudeM = altitude;
        f.temperatureC = (h < 11 ? 15 - 6.5 * h : h < 20 ? -56.5 : -56.5 + (h - 20)) + 0.3 * std::sin(i * 0.7);
        f.humidityPct = std::max(1.0, 80 - 6 * h + 4 * std::sin(i * 0.3));
        f.verticalSpeedMps = i <= burst ? 5 : -2 * (top - 300) * (1 - u) / 2400;
        flight.fixes.push_back(f);
    }
    return flight;
}

// The events of syntheticFlight(count), from its construction.
inline tarnwick::flight::FlightEvents syntheticEvents(const tarnwick::flight::Flight& flight)
{
    using namespace tarnwick::flight;
    FlightEvents e;
    const int n = static_cast<int>(flight.fixes.size());
    e.first = 0;
    e.burst = n / 2;
    e.fallFrom = e.burst;
    e.last = n - 1;
    e.ascentRateMps = 5;
    int twoMinutesBefore = n - 1;  // the first fix of the last two minutes
    while (twoMinutesBefore > 0 &&
           flight.fixes.back().timeMs - flight.fixes[static_cast<std::size_t>(twoMinutesBefore - 1)].timeMs <= 120000)
        --twoMinutesBefore;
    const Fix& a = flight.fixes[static_cast<std::size_t>(twoMinutesBefore)];
    e.descentRateMps = (flight.fixes.back().altitudeM - a.altitudeM) * 1000.0 / double(flight.fixes.back().timeMs - a.timeMs);
    e.descentFrom = twoMinutesBefore;
    e.descentTo = n - 1;
    e.durationS = (flight.fixes.back().timeMs - flight.fixes.front().timeMs) / 1000.0;
    e.lowestTemperature = 0;
    for (int i = 0; i < n; ++i)
        if (flight.fixes[static_cast<std::size_t>(i)].temperatureC <
            flight.fixes[static_cast<std::size_t>(e.lowestTemperature)].temperatureC)
            e.lowestTemperature = i;
    return e;
}
