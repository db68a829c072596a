#include "flight/page/predicted_marks.h"

#include "flight/write/where_to_look_text.h"


namespace tarnwick::flight {

const char predictedStyle[] = ".predicted{stroke:#D55E00;stroke-dasharray:2 4}\n"
                              ".search{fill:#D55E00;fill-opacity:.12;stroke:#D55E00;stroke-width:1.5;stroke-dasharray:2 4}\n"
                              ".predicted-landing *{fill:#D55E00}\n"
                              ".estimated *{fill:#fff}\n";

void drawPredictedFall(QString& out, const std::vector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    std::vector<int> all(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        all[i] = int(i);
    drawPolyline(out, points, all, QStringLiteral("predicted"));
    drawMarker(out, Shape::Diamond, points.back(), QStringLiteral("predicted-landing"), QStringLiteral("Landing (predicted)"));
}

void drawSearchArea(QString& out, const std::vector<QPointF>& ring)
{
    if (ring.size() < 3)
        return;
    out += QLatin1String("<polygon class=\"search\" points=\"");
    for (const QPointF& p : ring)
        out += QString::number(p.x(), 'f', 1) + QLatin1Char(',') + QString::number(p.y(), 'f', 1) + QLatin1Char(' ');
    out.chop(1);
    out += QLatin1String("\"><title>Search area</title></polygon>\n");
}

void drawEstimatedLaunch(QString& out, QPointF at)
{
    drawMarker(out, Shape::Circle, at, QStringLiteral("estimated"), QStringLiteral("Launch (estimated)"));
}

std::vector<LegendItem> predictedLegend(bool fall, bool searchArea, bool launch)
{
    std::vector<LegendItem> items;
    if (launch)
        items.push_back({QStringLiteral("estimated"), QStringLiteral("Launch (estimated)"), true, Shape::Circle});
    if (fall) {
        items.push_back({QStringLiteral("predicted"), QStringLiteral("Predicted fall")});
        items.push_back({QStringLiteral("predicted-landing"), QStringLiteral("Landing (predicted)"), true, Shape::Diamond});
    }
    if (searchArea)
        items.push_back({QStringLiteral("search"), QStringLiteral("Search area")});
    return items;
}

QString geoLink(double lat, double lon, const QString& text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(geoUri(lat, lon), text);
}

}  // namespace tarnwick::flight
