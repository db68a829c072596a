#pragma once
// Charts of places on the ground at true scale: the flight page's ground
// track and the season page's landing places.

#include "flight/longitude.h"
#include "flight/page/svg_chart.h"
#include "flight/physical_constants.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

using constants::radiansPerDegree;
constexpr double earthRadiusKm = constants::meanEarthRadiusM / 1000;

// Kilometres east and north of an origin, equirectangular: exact enough over
// the few hundred kilometres of a flight (the scale is true along the
// origin's parallel and errs by under 1 % within 100 km north or south).
struct Projection {
    double lat0 = 0, lon0 = 0, cosLat0 = 1;

    static Projection at(double lat, double lon) { return {lat, lon, std::cos(lat * radiansPerDegree)}; }

    QPointF km(double lat, double lon) const
    {
        const double dLon = wrappedLongitudeDeg(lon - lon0);
        return {earthRadiusKm * dLon * radiansPerDegree * cosLat0, earthRadiusKm * (lat - lat0) * radiansPerDegree};
    }
};

// The box of the points to show, in km; it holds the origin.
struct GroundExtent {
    double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
    void extend(QPointF p)
    {
        xLo = std::min(xLo, p.x());
        xHi = std::max(xHi, p.x());
        yLo = std::min(yLo, p.y());
        yHi = std::max(yHi, p.y());
    }
};

constexpr int groundChartWidth = 720;
constexpr int groundChartHeight = 704;

// A square plot showing a square of the land: the larger extent, a margin
// around it, at least 1 km; `extraTop` pixels more above it (a second legend
// row), which the chart's height must add.
Plot groundPlot(const GroundExtent& extent, int extraTop = 0);

// The frame of a ground plot, its km grid and axis titles ("East of
// `origin` (km)"), a scale bar in the lower left corner and a north arrow in
// the upper right one; returns the boxes of the scale bar and the north
// arrow, which labels keep clear of.
std::vector<QRectF> drawGroundAxes(QString& out, const Plot& plot, const QString& origin);

}  // namespace tarnwick::flight
