// Chart 3 of the flight page: the ground track at true scale.
#include "flight/page/chart_ticks.h"
#include "flight/page/charts.h"
#include "flight/page/ground_scale.h"
#include "flight/page/html_text.h"
#include "flight/page/map_labels.h"
#include "flight/page/polyline_reduce.h"
#include "flight/page/predicted_marks.h"
#include "flight/page/rect_clip.h"
#include "flight/landing/search_circle.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnwick::flight {

namespace {

// A station with a place on the Earth (a record's garbage beyond the poles
// is drawn nowhere).
bool hasPosition(const Station& s)
{
    return isKnown(s.lat) && isKnown(s.lon) && std::fabs(s.lat) <= 90 && std::fabs(s.lon) <= 360;
}

// The first fix `station` heard, -1 when none.
int firstHeardBy(const Flight& flight, int station)
{
    for (std::size_t i = 0; i < flight.fixes.size(); ++i) {
        const StationIndices heard = flight.stationsOf(flight.fixes[i]);
        if (std::find(heard.begin(), heard.end(), station) != heard.end())
            return static_cast<int>(i);
    }
    return -1;
}

// The most stations labelled: the first to hear the flight, then the
// nearest to its track.
constexpr std::size_t labelledStations = 8;

// How far inside the frame a station beyond it is drawn, in chart units.
constexpr double edgeInset = 20;

// The point `inset` units inside the frame of `plot` on the way from its
// centre to `target` (a point outside it).
QPointF towards(const Plot& plot, QPointF target, double inset)
{
    const QPointF centre(plot.left + plot.width / 2, plot.top + plot.height / 2);
    const QPointF d = target - centre;
    const double halfW = plot.width / 2 - inset, halfH = plot.height / 2 - inset;
    const double scale = std::min(d.x() != 0 ? halfW / std::fabs(d.x()) : std::numeric_limits<double>::infinity(),
                                  d.y() != 0 ? halfH / std::fabs(d.y()) : std::numeric_limits<double>::infinity());
    return centre + d * std::min(scale, 1.0);
}

// An arrowhead beyond `at`, pointing along the unit vector `u`; returns its box.
QRectF drawArrow(QString& out, QPointF at, QPointF u)
{
    const QPointF tip = at + u * 16, base = at + u * 8, across(-u.y() * 5, u.x() * 5);
    out += QStringLiteral("<polygon class=\"far\" points=\"%1,%2 %3,%4 %5,%6\"/>\n")
               .arg(svgNumber(tip.x()), svgNumber(tip.y()), svgNumber((base + across).x()),
                    svgNumber((base + across).y()), svgNumber((base - across).x()), svgNumber((base - across).y()));
    return markerBox((tip + base) / 2, 6);
}

// The least distance in km from `p` to the points of `track` (every one of
// a short track, a sample of a long one).
double distanceToTrack(QPointF p, const std::vector<QPointF>& track)
{
    const std::size_t step = std::max<std::size_t>(1, track.size() / 4000);
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < track.size(); i += step)
        best = std::min(best, std::hypot(p.x() - track[i].x(), p.y() - track[i].y()));
    return best;
}

// A station as the ground track draws it.
struct StationMark {
    std::size_t index = 0;  // into Flight::stations
    QPointF at;             // in chart units
    bool far = false;       // beyond the frame: drawn at its edge
    QPointF direction;      // the unit vector to it, when far
    double fromFirstKm = 0; // along the ellipsoid, from the first fix
    double trackKm = 0;     // from the nearest fix, in the chart's plane
};

}  // namespace

QString trackChart(const Flight& flight, const FlightEvents& events, const FlightEnds* ends)
{
    if (flight.fixes.empty() || events.first < 0)
        return missingNote(QStringLiteral("No position in this file: no ground track."));
    if (flight.fixes.size() < 2)
        return missingNote(QStringLiteral("Only one fix: no ground track."));

    const Fix& origin = flight.fixes[static_cast<std::size_t>(events.first)];
    const Projection projection = Projection::at(origin.lat, origin.lon);
    std::vector<QPointF> track;  // km, one per fix
    GroundExtent extent;
    for (const Fix& f : flight.fixes) {
        track.push_back(projection.km(f.lat, f.lon));
        extent.extend(track.back());
    }
    // The estimated ends, in km: the predicted fall, its search circle, the launch.
    std::vector<QPointF> fall, circle;
    if (ends && ends->landing.made) {
        const LandingEstimate& e = ends->landing;
        for (const PathPoint& p : e.path)
            fall.push_back(projection.km(p.lat, p.lon));
        if (e.radiusM > 0)
            for (const LatLon& p : searchCircle(e.landing().lat, e.landing().lon, e.radiusM))
                circle.push_back(projection.km(p.lat, p.lon));
    }
    const bool launchEstimated = ends && ends->launch.made;
    const QPointF launchKm = launchEstimated ? projection.km(ends->launch.launch.lat, ends->launch.launch.lon) : QPointF();
    for (const QPointF& p : fall)
        extent.extend(p);
    for (const QPointF& p : circle)
        extent.extend(p);
    if (launchEstimated)
        extent.extend(launchKm);
    // The frame holds the flight and its estimates, not the stations: a
    // download's stations may stand hundreds of kilometres away, and the
    // flight would shrink to a blob among them.
    // Legend rows above the plot: the flight's phases and events; the
    // stations (when any has a place), which would not fit beside them in
    // the chart's width; the estimated ends.
    const bool stationRow = std::any_of(flight.stations.begin(), flight.stations.end(), hasPosition);
    const bool predictedRow = !fall.empty() || launchEstimated;
    const int extraRows = (stationRow ? legendRowHeight : 0) + (predictedRow ? legendRowHeight : 0);

    const Plot plot = groundPlot(extent, extraRows);
    QString out;
    openSvg(out, groundChartWidth, groundChartHeight + extraRows, QStringLiteral("Ground track"));

    const QRectF frame(plot.left, plot.top, plot.width, plot.height);
    std::vector<QRectF> obstacles = drawGroundAxes(out, plot, QStringLiteral("first fix"));
    std::vector<LegendItem> legend;
    std::vector<StationMark> marks;
    for (std::size_t i = 0; i < flight.stations.size(); ++i) {
        const Station& s = flight.stations[i];
        if (!hasPosition(s))
            continue;
        StationMark m;
        m.index = i;
        const QPointF km = projection.km(s.lat, s.lon);
        m.at = plot.at(km.x(), km.y());
        m.trackKm = distanceToTrack(km, track);
        double metres = 0;
        GeographicLib::Geodesic::WGS84().Inverse(origin.lat, origin.lon, s.lat, s.lon, metres);
        m.fromFirstKm = metres / 1000;
        if (!frame.contains(m.at)) {
            const QPointF centre = frame.center(), d = m.at - centre;
            m.direction = d / std::hypot(d.x(), d.y());
            m.at = towards(plot, m.at, edgeInset);
            m.far = true;
        }
        marks.push_back(m);
    }
    int farStations = 0;
    if (!marks.empty()) {
        const int first = events.firstStation;
        const int heard = first >= 0 ? firstHeardBy(flight, first) : -1;
        if (heard >= 0 && hasPosition(flight.stations[static_cast<std::size_t>(first)])) {
            // The true line from the station, cut where it leaves the frame.
            const Station& s = flight.stations[static_cast<std::size_t>(first)];
            const QPointF from = projection.km(s.lat, s.lon);
            const QPointF to = track[static_cast<std::size_t>(heard)];
            for (const std::vector<QPointF>& part : clipPolyline({plot.at(from.x(), from.y()), plot.at(to.x(), to.y())}, frame))
                if (part.size() >= 2)
                    drawLine(out, part.front(), part.back(), QStringLiteral("heard"));
            legend.push_back({QStringLiteral("heard"), QStringLiteral("First heard")});
        }
        for (const StationMark& m : marks) {
            const Station& s = flight.stations[m.index];
            QString title = htmlEscaped(s.callsign);
            if (m.far) {
                title += QStringLiteral(", %1 km from the first fix").arg(localeFixed(m.fromFirstKm, 0));
                obstacles.push_back(drawArrow(out, m.at, m.direction));
                ++farStations;
            }
            drawMarker(out, Shape::Diamond, m.at, QStringLiteral("station"), title);
            obstacles.push_back(markerBox(m.at));
        }
        legend.push_back({QStringLiteral("station"), QStringLiteral("Station"), true, Shape::Diamond});
    }

    const auto onPlot = [&](const std::vector<QPointF>& km) {
        std::vector<QPointF> points;
        for (const QPointF& p : km)
            points.push_back(plot.at(p.x(), p.y()));
        return points;
    };
    drawSearchArea(out, onPlot(circle));
    drawPredictedFall(out, onPlot(fall));
    if (!fall.empty())
        obstacles.push_back(markerBox(onPlot(fall).back()));
    if (launchEstimated) {
        drawEstimatedLaunch(out, plot.at(launchKm.x(), launchKm.y()));
        obstacles.push_back(markerBox(plot.at(launchKm.x(), launchKm.y())));
    }

    const std::vector<Phase> phases = flightPhases(events);
    const std::int64_t gapMs = chartGapMs(flight);
    bool broken = false;
    for (const Phase& phase : phases) {
        std::vector<int> fixes;
        for (int i = phase.first; i <= phase.last; ++i)
            fixes.push_back(i);
        const auto at = [&](int i) { return plot.at(track[static_cast<std::size_t>(i)].x(), track[static_cast<std::size_t>(i)].y()); };
        const auto reduce = [](const std::vector<QPointF>& points) { return reduceLine(points, {}, maxLinePoints); };
        broken = drawHeardLines(out, flight, fixes, gapMs, at, reduce, phase.cssClass) || broken;
    }
    for (Event event : allEvents) {
        const int i = eventFix(events, event);
        if (i >= 0) {
            const QPointF at = plot.at(track[static_cast<std::size_t>(i)].x(), track[static_cast<std::size_t>(i)].y());
            drawEventMarker(out, event, at);
            obstacles.push_back(markerBox(at));
        }
    }
    // The labels last, over the lines: the first station to hear the
    // flight, then the nearest; those beyond the frame with their distance.
    std::stable_sort(marks.begin(), marks.end(), [&](const StationMark& a, const StationMark& b) {
        const bool aFirst = int(a.index) == events.firstStation, bFirst = int(b.index) == events.firstStation;
        return aFirst != bFirst ? aFirst : a.trackKm < b.trackKm;
    });
    std::vector<LabelRequest> requests;
    for (std::size_t k = 0; k < std::min(labelledStations, marks.size()); ++k) {
        const StationMark& m = marks[k];
        QString text = labelText(flight.stations[m.index].callsign);
        if (m.far)
            text = (text.isEmpty() ? QString() : text + QLatin1Char(' ')) + localeFixed(m.fromFirstKm, 0) + QStringLiteral(" km");
        requests.push_back({m.at, text});
    }
    for (const PlacedLabel& p : placeLabels(requests, frame, obstacles))
        drawText(out, p.at, htmlEscaped(requests[static_cast<std::size_t>(p.request)].text), p.anchor,
                 QStringLiteral("callsign"));
    double legendY = 16;
    drawLegend(out, {plot.left, legendY}, chartLegend(phases, events));
    if (!legend.empty())
        drawLegend(out, {plot.left, legendY += legendRowHeight}, legend);
    if (predictedRow)
        drawLegend(out, {plot.left, legendY + legendRowHeight}, predictedLegend(!fall.empty(), !circle.empty(), launchEstimated));
    closeSvg(out);
    if (broken)
        out += gapNote(gapMs);
    if (farStations > 0)
        out += QStringLiteral("<p class=\"note\">%1 beyond the frame: drawn at its edge with an arrow towards "
                              "%2, labelled with the distance from the first fix.</p>\n")
                   .arg(farStations == 1 ? QStringLiteral("One station lies")
                                         : QStringLiteral("%1 stations lie").arg(farStations),
                        farStations == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    return out;
}

}  // namespace tarnwick::flight
