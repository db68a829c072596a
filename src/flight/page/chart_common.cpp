// What the three charts share: the phases of the flight and their legend.
#include "flight/page/charts.h"

#include "flight/page/html_text.h"
#include "flight/quantile.h"
#include "text/locale_number.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

std::vector<Phase> flightPhases(const FlightEvents& events)
{
    if (events.first < 0 || events.last < 0)
        return {};
    // The fall heard starts at the burst, or, without one, at the top of a
    // fall picked up on its way down (no ascent before it when it was first
    // heard falling).
    const int top = events.fallFrom;
    if (top < 0)
        return {{events.first, events.last, QStringLiteral("flight"), QStringLiteral("Flight (no burst heard)")}};
    std::vector<Phase> phases;
    if (top > events.first || events.burst >= 0)
        phases.push_back({events.first, top, QStringLiteral("ascent"), QStringLiteral("Ascent")});
    if (top < events.last)
        phases.push_back({top, events.last, QStringLiteral("descent"), QStringLiteral("Descent")});
    return phases;
}

namespace {

struct EventStyle {
    const char* cssClass;
    const char* label;
    Shape shape;
};

// First fix, burst, last fix and landing: a colour and a shape each, so that they stay
// apart in grey print and for colour-blind readers.
EventStyle eventStyle(Event event)
{
    switch (event) {
    case Event::First: return {"first", "First fix", Shape::Circle};
    case Event::Burst: return {"burst", "Burst", Shape::Triangle};
    case Event::Landing: return {"landing", "Landing (heard)", Shape::TriangleDown};
    case Event::Last: break;
    }
    return {"last", "Last fix", Shape::Square};
}

}  // namespace

std::vector<LegendItem> chartLegend(const std::vector<Phase>& phases, const FlightEvents& events)
{
    std::vector<LegendItem> items;
    for (const Phase& p : phases)
        items.push_back({p.cssClass, p.label});
    for (Event event : allEvents) {
        if (eventFix(events, event) < 0)
            continue;
        const EventStyle style = eventStyle(event);
        items.push_back({QLatin1String(style.cssClass), QLatin1String(style.label), true, style.shape});
    }
    return items;
}

int eventFix(const FlightEvents& events, Event event)
{
    switch (event) {
    case Event::First: return events.first;
    case Event::Burst: return events.burst;
    case Event::Landing: return events.landing && events.landing->heard ? events.landing->fix : -1;
    case Event::Last: break;
    }
    return events.last;
}

void drawEventMarker(QString& out, Event event, QPointF at)
{
    const EventStyle style = eventStyle(event);
    drawMarker(out, style.shape, at, QLatin1String(style.cssClass), QLatin1String(style.label));
}

std::int64_t chartGapMs(const Flight& flight)
{
    std::vector<double> spacingsMs;
    for (std::size_t i = 1; i < flight.fixes.size(); ++i)
        spacingsMs.push_back(double(flight.fixes[i].timeMs - flight.fixes[i - 1].timeMs));
    if (spacingsMs.empty())
        return minGapMs;
    return std::max(minGapMs, std::int64_t(std::llround(gapSpacings * median(std::move(spacingsMs)))));
}

std::vector<std::vector<int>> heardStretches(const Flight& flight, const std::vector<int>& fixes, std::int64_t gapMs)
{
    std::vector<std::vector<int>> stretches;
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        const auto at = [&](std::size_t j) { return flight.fixes[static_cast<std::size_t>(fixes[j])].timeMs; };
        if (k == 0 || at(k) - at(k - 1) > gapMs)
            stretches.emplace_back();
        stretches.back().push_back(fixes[k]);
    }
    return stretches;
}

bool drawHeardLines(QString& out, const Flight& flight, const std::vector<int>& fixes, std::int64_t gapMs,
                    const std::function<QPointF(int)>& at,
                    const std::function<std::vector<int>(const std::vector<QPointF>&)>& reduce,
                    const QString& cssClass)
{
    const std::vector<std::vector<int>> stretches = heardStretches(flight, fixes, gapMs);
    for (const std::vector<int>& stretch : stretches) {
        std::vector<QPointF> points;
        for (int i : stretch)
            points.push_back(at(i));
        if (points.size() == 1)
            drawPolyline(out, points, {0, 0}, cssClass);  // a dot, by the round line cap
        else
            drawPolyline(out, points, reduce(points), cssClass);
    }
    return stretches.size() > 1;
}

QString gapNote(std::int64_t gapMs)
{
    return QStringLiteral("<p class=\"note\">Lines break where no fix was heard for over %1 s.</p>\n")
        .arg(localeNumberText(static_cast<long long>(gapMs / 1000)));
}

QString missingNote(const QString& text)
{
    return QStringLiteral("<p class=\"missing\">%1</p>\n").arg(htmlEscaped(text));
}

}  // namespace tarnwick::flight
