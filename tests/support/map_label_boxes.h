#pragma once
// The labels of a map as a browser lays them out: each <text> of a class in
// one chart of a page, with the box the page's code takes it to cover.

#include "flight/page/map_labels.h"
#include "support/html_page.h"

#include <QRectF>

#include <vector>

struct MapLabel {
    QString text;
    QRectF box;
};

inline std::vector<MapLabel> mapLabels(const ParsedPage& page, int chart, const QString& cssClass)
{
    std::vector<MapLabel> labels;
    for (const SvgElement& e : page.elements) {
        if (e.chart != chart || e.name != QLatin1String("text") || e.attributes.value(QStringLiteral("class")) != cssClass)
            continue;
        const QPointF at(tarnwick::parseDecimal(e.attributes.value(QStringLiteral("x"))),
                         tarnwick::parseDecimal(e.attributes.value(QStringLiteral("y"))));
        const QString anchor = e.attributes.value(QStringLiteral("text-anchor"), QStringLiteral("start"));
        labels.push_back({e.text, tarnwick::flight::labelBox(at, e.text, qPrintable(anchor))});
    }
    return labels;
}

// The plot frame of a chart: the <rect> of its axes (the first rect without a class).
inline QRectF plotFrame(const ParsedPage& page, int chart)
{
    for (const SvgElement& e : page.elements)
        if (e.chart == chart && e.name == QLatin1String("rect") && !e.attributes.contains(QStringLiteral("class")))
            return QRectF(tarnwick::parseDecimal(e.attributes.value(QStringLiteral("x"))),
                          tarnwick::parseDecimal(e.attributes.value(QStringLiteral("y"))),
                          tarnwick::parseDecimal(e.attributes.value(QStringLiteral("width"))),
                          tarnwick::parseDecimal(e.attributes.value(QStringLiteral("height"))));
    return QRectF();
}

// Empty when every label lies inside `frame` and no two overlap; else which.
inline QString labelFault(const std::vector<MapLabel>& labels, const QRectF& frame)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!frame.contains(labels[i].box))
            return QStringLiteral("\"%1\" outside the frame").arg(labels[i].text);
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i].box.intersects(labels[j].box))
                return QStringLiteral("\"%1\" overlaps \"%2\"").arg(labels[i].text, labels[j].text);
    }
    return QString();
}
