#include "flight/page/season_map.h"

#include "flight/flight_time.h"
#include "flight/landing/search_circle.h"
#include "flight/page/charts.h"
#include "flight/page/ground_scale.h"
#include "flight/page/html_text.h"
#include "flight/page/map_labels.h"
#include "flight/page/predicted_marks.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarnwick::flight {

const char seasonMapStyle[] = ".search{fill:#CC79A7;fill-opacity:.15;stroke:#CC79A7;stroke-width:1.5;stroke-dasharray:2 4}\n"
                              "h3{font-size:1em;margin:1em 0 .2em;font-weight:normal}\n";

namespace {

// Union–find over the flights' indices, the smaller index the root, so that
// the grouping does not depend on the order pairs are joined in.
int rootOf(std::vector<int>& parent, int i)
{
    while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

// "52.20° N, 8.00° E", locale-free like every coordinate on the pages.
QString placeName(double lat, double lon)
{
    return QStringLiteral("%1\u00b0 %2, %3\u00b0 %4")
        .arg(QString::number(std::fabs(lat), 'f', 2), lat < 0 ? QStringLiteral("S") : QStringLiteral("N"),
             QString::number(std::fabs(lon), 'f', 2), lon < 0 ? QStringLiteral("W") : QStringLiteral("E"));
}

// What a landing is labelled with: the sonde's serial, else its launch date,
// else its file; only characters the page's fonts draw.
QString landingLabel(const SeasonFlight& f)
{
    const QString serial = labelText(f.row.serial);
    if (!serial.isEmpty())
        return serial;
    const RowPlace start = launchOrFirst(f.row);
    return start.known ? utcDate(start.timeMs) : labelText(f.name);
}

struct DownStyle {
    const char* cssClass;
    const char* legend;
    Shape shape;
};

DownStyle downStyle(const QString& kind)
{
    if (kind == QLatin1String("heard"))
        return {"heardland", "Landing (heard)", Shape::Circle};
    if (kind == QLatin1String("predicted"))
        return {"predicted", "Landing (predicted)", Shape::Diamond};
    return {"lastfix", "Last fix, falling", Shape::Triangle};
}

// The map of one site's flights (indices into `flights`).
QString siteMap(const std::vector<SeasonFlight>& flights, const std::vector<std::size_t>& site, int number)
{
    double latSum = 0, lonSum = 0;
    for (std::size_t i : site) {
        const RowPlace p = launchOrFirst(flights[i].row);
        latSum += p.lat;
        lonSum += p.lon;  // a site's launches lie within a chain of 50 km: far from the antimeridian but for a rare few
    }
    const double lat0 = latSum / double(site.size()), lon0 = lonSum / double(site.size());
    const Projection projection = Projection::at(lat0, lon0);
    GroundExtent extent;
    std::vector<std::vector<QPointF>> circles(site.size());  // km
    bool anyDown = false;
    for (std::size_t k = 0; k < site.size(); ++k) {
        const SeasonFlight& f = flights[site[k]];
        const RowPlace start = launchOrFirst(f.row);
        extent.extend(projection.km(start.lat, start.lon));
        const CameDown down = cameDown(f.row);
        if (!down.place.known)
            continue;
        anyDown = true;
        extent.extend(projection.km(down.place.lat, down.place.lon));
        if (down.kind == QLatin1String("predicted") && isKnown(f.row.landingRadiusM) && f.row.landingRadiusM > 0)
            for (const LatLon& p : searchCircle(down.place.lat, down.place.lon, f.row.landingRadiusM)) {
                circles[k].push_back(projection.km(p.lat, p.lon));
                extent.extend(circles[k].back());
            }
    }
    const QString heading = QStringLiteral("<h3>Site %1: %2 launched around %3</h3>\n")
                                .arg(number)
                                .arg(site.size() == 1 ? QStringLiteral("1 flight") : QStringLiteral("%1 flights").arg(site.size()))
                                .arg(placeName(lat0, lon0));
    if (!anyDown)
        return heading + QStringLiteral("<p class=\"note\">No flight from this site was heard coming down.</p>\n");

    const Plot plot = groundPlot(extent);
    const QRectF frame(plot.left, plot.top, plot.width, plot.height);
    QString out;
    openSvg(out, groundChartWidth, groundChartHeight,
            QStringLiteral("Site %1: where the flights came down").arg(number));
    std::vector<QRectF> obstacles = drawGroundAxes(out, plot, QStringLiteral("the mean launch place"));
    const auto onPlot = [&](QPointF km) { return plot.at(km.x(), km.y()); };
    bool searchAreas = false;
    for (const std::vector<QPointF>& ring : circles) {
        std::vector<QPointF> points;
        for (const QPointF& p : ring)
            points.push_back(onPlot(p));
        drawSearchArea(out, points);
        searchAreas = searchAreas || points.size() >= 3;
    }
    for (std::size_t i : site) {
        const RowPlace start = launchOrFirst(flights[i].row);
        const QPointF at = onPlot(projection.km(start.lat, start.lon));
        drawMarker(out, Shape::Square, at, QStringLiteral("launches"), htmlEscaped(flights[i].name));
        obstacles.push_back(markerBox(at));
    }
    bool kinds[3] = {false, false, false};
    std::vector<LabelRequest> requests;
    for (std::size_t i : site) {
        const CameDown down = cameDown(flights[i].row);
        if (!down.place.known)
            continue;
        const DownStyle style = downStyle(down.kind);
        kinds[style.shape == Shape::Circle ? 0 : style.shape == Shape::Diamond ? 1 : 2] = true;
        const QPointF at = onPlot(projection.km(down.place.lat, down.place.lon));
        drawMarker(out, style.shape, at, QLatin1String(style.cssClass),
                   htmlEscaped(flights[i].name + QStringLiteral(", ") + down.kind));
        obstacles.push_back(markerBox(at));
        requests.push_back({at, landingLabel(flights[i])});
    }
    drawMarker(out, Shape::Circle, onPlot({0, 0}), QStringLiteral("meanlaunch"), QStringLiteral("Mean launch place"));
    obstacles.push_back(markerBox(onPlot({0, 0})));
    for (const PlacedLabel& p : placeLabels(requests, frame, obstacles))
        drawText(out, p.at, htmlEscaped(requests[static_cast<std::size_t>(p.request)].text), p.anchor,
                 QStringLiteral("maplabel"));
    std::vector<LegendItem> legend{{QStringLiteral("launches"), QStringLiteral("Launch"), true, Shape::Square},
                                   {QStringLiteral("meanlaunch"), QStringLiteral("Mean launch"), true, Shape::Circle}};
    for (const QString& kind : {QStringLiteral("heard"), QStringLiteral("predicted"), QStringLiteral("last fix")}) {
        const DownStyle style = downStyle(kind);
        if (kinds[style.shape == Shape::Circle ? 0 : style.shape == Shape::Diamond ? 1 : 2])
            legend.push_back({QLatin1String(style.cssClass), QLatin1String(style.legend), true, style.shape});
    }
    if (searchAreas)
        legend.push_back({QStringLiteral("search"), QStringLiteral("Search area")});
    drawLegend(out, {plot.left, 16}, legend);
    closeSvg(out);
    return heading + out;
}

}  // namespace

std::vector<int> launchSites(const std::vector<RowPlace>& places, double linkKm)
{
    const int n = static_cast<int>(places.size());
    std::vector<int> parent(places.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Degrees of latitude the link spans at most, with room: a cheap test
    // before the geodesic that keeps a season of a thousand flights quick.
    const double latWindow = linkKm / 110.0 + 0.01;
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    for (int i = 0; i < n; ++i) {
        const RowPlace& a = places[static_cast<std::size_t>(i)];
        if (!a.known)
            continue;
        for (int j = i + 1; j < n; ++j) {
            const RowPlace& b = places[static_cast<std::size_t>(j)];
            if (!b.known || std::fabs(a.lat - b.lat) > latWindow)
                continue;
            double metres = 0;
            earth.Inverse(a.lat, a.lon, b.lat, b.lon, metres);
            if (metres > linkKm * 1000)
                continue;
            const int ra = rootOf(parent, i), rb = rootOf(parent, j);
            parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
        }
    }
    std::vector<int> site(places.size(), -1);
    std::vector<int> numberOfRoot(places.size(), -1);
    int next = 0;
    for (int i = 0; i < n; ++i) {
        if (!places[static_cast<std::size_t>(i)].known)
            continue;
        int& number = numberOfRoot[static_cast<std::size_t>(rootOf(parent, i))];
        if (number < 0)
            number = next++;
        site[static_cast<std::size_t>(i)] = number;
    }
    return site;
}

QString landingMaps(const std::vector<SeasonFlight>& flights)
{
    const bool anyDown = std::any_of(flights.begin(), flights.end(), [](const SeasonFlight& f) {
        return launchOrFirst(f.row).known && cameDown(f.row).place.known;
    });
    if (!anyDown)
        return missingNote(QStringLiteral("No flight was heard coming down: no landing places to show."));
    std::vector<RowPlace> places;
    for (const SeasonFlight& f : flights)
        places.push_back(launchOrFirst(f.row));
    const std::vector<int> site = launchSites(places);
    const int sites = site.empty() ? 0 : *std::max_element(site.begin(), site.end()) + 1;
    QString out;
    if (sites > 1)
        out += QStringLiteral("<p class=\"note\">%1 launch sites: flights launched within %2 km of one another "
                              "share a site and a map.</p>\n")
                   .arg(sites)
                   .arg(siteLinkKm, 0, 'f', 0);
    for (int s = 0; s < sites; ++s) {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < flights.size(); ++i)
            if (site[i] == s)
                members.push_back(i);
        out += siteMap(flights, members, s + 1);
    }
    return out;
}

}  // namespace tarnwick::flight
