#include "flight/page/ground_scale.h"

#include "flight/page/chart_ticks.h"
#include "flight/page/html_text.h"
#include "flight/page/map_labels.h"

namespace tarnwick::flight {

namespace {

// The ticks of multiples of `step` within [lo, hi].
std::vector<double> ticksWithin(double lo, double hi, double step)
{
    std::vector<double> ticks;
    for (long long k = static_cast<long long>(std::ceil(lo / step)); k * step <= hi; ++k)
        ticks.push_back(static_cast<double>(k) * step);
    return ticks;
}

// A scale bar of a round length about a fifth of the plot's width, in its
// lower left corner, and a north arrow in its upper right corner; returns
// the boxes they cover.
std::vector<QRectF> drawScaleAndNorth(QString& out, const Plot& plot)
{
    const double spanKm = plot.xMax - plot.xMin;
    const std::vector<double> steps = roundTicks(0, spanKm / 5, 2);
    double lengthKm = steps.back();
    if (lengthKm > spanKm / 3)
        lengthKm /= 2;  // a 5 halved is 2.5: still round enough for a scale bar
    const double x0 = plot.left + 16;
    const double x1 = x0 + lengthKm / spanKm * plot.width;
    const double y = plot.top + plot.height - 20;
    out += QLatin1String("<g class=\"scale\">");
    drawLine(out, {x0, y}, {x1, y}, QString());
    drawLine(out, {x0, y - 5}, {x0, y + 5}, QString());
    drawLine(out, {x1, y - 5}, {x1, y + 5}, QString());
    const QString label = lengthKm < 1 ? localeFixed(lengthKm * 1000, 0) + QStringLiteral(" m")
                                       : localeFixed(lengthKm, 3) + QStringLiteral(" km");
    drawText(out, {(x0 + x1) / 2, y - 9}, label, "middle");
    const double nx = plot.left + plot.width - 24;
    const double ny = plot.top + 14;
    out += QStringLiteral("<polygon points=\"%1,%2 %3,%4 %1,%5 %6,%4\"/>")
               .arg(svgNumber(nx), svgNumber(ny), svgNumber(nx + 8), svgNumber(ny + 26),
                    svgNumber(ny + 20), svgNumber(nx - 8));
    drawText(out, {nx, ny + 42}, QStringLiteral("N"), "middle", QStringLiteral("title"));
    out += QLatin1String("</g>\n");
    const QRectF bar(x0 - 2, y - 9 - labelFontPx, x1 - x0 + 4, labelFontPx + 16);
    return {bar.united(labelBox({(x0 + x1) / 2, y - 9}, label, "middle")).adjusted(-2, -2, 2, 2),
            QRectF(nx - 10, ny - 2, 20, 48)};
}

}  // namespace

Plot groundPlot(const GroundExtent& e, int extraTop)
{
    const double span = std::max({e.xHi - e.xLo, e.yHi - e.yLo, 1.0}) * 1.1;
    Plot plot{72, 36.0 + extraTop, 616, 616};
    plot.xMin = (e.xLo + e.xHi - span) / 2;
    plot.xMax = plot.xMin + span;
    plot.yMin = (e.yLo + e.yHi - span) / 2;
    plot.yMax = plot.yMin + span;
    return plot;
}

std::vector<QRectF> drawGroundAxes(QString& out, const Plot& plot, const QString& origin)
{
    const std::vector<double> round = roundTicks(0, plot.xMax - plot.xMin, 8);
    const double step = round[1] - round[0];
    drawAxes(out, plot, numberTicks(ticksWithin(plot.xMin, plot.xMax, step)),
             QStringLiteral("East of %1 (km)").arg(origin), numberTicks(ticksWithin(plot.yMin, plot.yMax, step)),
             QStringLiteral("North of %1 (km)").arg(origin));
    return drawScaleAndNorth(out, plot);
}

}  // namespace tarnwick::flight
