// Chart 2 of the flight page: the vertical profile, temperature (and
// humidity beside it) against altitude.
#include "flight/page/chart_ticks.h"
#include "flight/page/charts.h"
#include "flight/page/polyline_reduce.h"

#include <algorithm>
#include <limits>

namespace tarnwick::flight {

namespace {

// The range of a quantity over the fixes that have it and an altitude.
struct Range {
    double lo = 0, hi = 0;
    int count = 0;

    void add(double v)
    {
        lo = count == 0 ? v : std::min(lo, v);
        hi = count == 0 ? v : std::max(hi, v);
        ++count;
    }
};

// One panel: the phases of `quantity` (temperature or humidity) against
// altitude, broken at gaps of over `gapMs`, values drawn at most at `ceiling`.
// True when a line broke.
bool drawPanel(QString& out, const Flight& flight, const std::vector<Phase>& phases,
               const Plot& plot, double Fix::*quantity, std::int64_t gapMs, double ceiling)
{
    bool broken = false;
    for (const Phase& phase : phases) {
        std::vector<int> fixes;
        for (int i = phase.first; i <= phase.last; ++i) {
            const Fix& f = flight.fixes[static_cast<std::size_t>(i)];
            if (isKnown(f.altitudeM) && isKnown(f.*quantity))
                fixes.push_back(i);
        }
        const auto at = [&](int i) {
            const Fix& f = flight.fixes[static_cast<std::size_t>(i)];
            return plot.at(std::min(f.*quantity, ceiling), f.altitudeM / 1000);
        };
        // Altitude rises through the ascent and falls through the descent.
        const auto reduce = [](const std::vector<QPointF>& points) { return reduceProfileLine(points, maxLinePoints); };
        broken = drawHeardLines(out, flight, fixes, gapMs, at, reduce, phase.cssClass) || broken;
    }
    return broken;
}

}  // namespace

QString profileChart(const Flight& flight, const FlightEvents& events)
{
    Range altitude, temperature, humidity;
    bool anyAltitude = false, anyTemperature = false;
    for (const Fix& f : flight.fixes) {
        anyAltitude = anyAltitude || isKnown(f.altitudeM);
        anyTemperature = anyTemperature || isKnown(f.temperatureC);
        if (!isKnown(f.altitudeM))
            continue;
        if (isKnown(f.temperatureC))
            temperature.add(f.temperatureC);
        if (isKnown(f.humidityPct))
            humidity.add(f.humidityPct);
        if (isKnown(f.temperatureC) || isKnown(f.humidityPct))
            altitude.add(f.altitudeM);
    }
    if (!anyAltitude)
        return missingNote(QStringLiteral("No altitude in this file: no vertical profile."));
    if (!anyTemperature)
        return missingNote(QStringLiteral("No temperature in this file: no vertical profile."));
    if (temperature.count < 2)
        return missingNote(QStringLiteral(
            "Fewer than two fixes with both altitude and temperature: no vertical profile."));

    constexpr int width = 720, height = 480;
    const bool withHumidity = humidity.count >= 2;
    const std::vector<double> yValues = roundTicks(altitude.lo / 1000, altitude.hi / 1000, 9);
    const std::vector<double> tValues = roundTicks(temperature.lo, temperature.hi, withHumidity ? 6 : 9);
    if (yValues.empty() || tValues.empty())
        return missingNote(QStringLiteral("Values beyond any scale: no vertical profile."));
    Plot left{64, 36, withHumidity ? 404.0 : width - 64 - 24.0, height - 36 - 52};
    left.xMin = tValues.front();
    left.xMax = tValues.back();
    left.yMin = yValues.front();
    left.yMax = yValues.back();

    const std::vector<Phase> phases = flightPhases(events);
    QString out;
    openSvg(out, width, height,
            withHumidity ? QStringLiteral("Temperature and humidity against altitude")
                         : QStringLiteral("Temperature against altitude"));
    drawAxes(out, left, numberTicks(tValues), QStringLiteral("Temperature (°C)"),
             numberTicks(yValues), QStringLiteral("Altitude (km)"));
    const std::int64_t gapMs = chartGapMs(flight);
    bool broken = drawPanel(out, flight, phases, left, &Fix::temperatureC, gapMs, std::numeric_limits<double>::infinity());
    if (withHumidity) {
        // 0 to 100 %: a sensor reads up to 110 % within its error in cloud,
        // which is saturation, drawn at 100 %.
        const std::vector<double> hValues = roundTicks(0, 100, 6);
        Plot right = left;
        right.left = left.left + left.width + 20;
        right.width = width - 24 - right.left;
        right.xMin = hValues.front();
        right.xMax = hValues.back();
        drawAxes(out, right, numberTicks(hValues), QStringLiteral("Humidity (%)"),
                 numberTicks(yValues), QString(), false);
        broken = drawPanel(out, flight, phases, right, &Fix::humidityPct, gapMs, 100) || broken;
    }
    drawLegend(out, {left.left, 16}, chartLegend(phases, FlightEvents{}));
    closeSvg(out);
    if (broken)
        out += gapNote(gapMs);
    return out;
}

}  // namespace tarnwick::flight
