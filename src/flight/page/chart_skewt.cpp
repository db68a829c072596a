// Chart 4 of the flight page: the Skew-T log-p diagram (see chart_skewt.h).
#include "flight/page/chart_skewt.h"

#include "flight/page/charts.h"
#include "flight/page/html_text.h"
#include "flight/page/polyline_reduce.h"
#include "flight/page/rect_clip.h"
#include "flight/physical_constants.h"
#include "flight/sounding/thermodynamics.h"
#include "text/quantity_text.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

namespace {

constexpr int chartWidth = 720, chartHeight = 640;
constexpr double plotLeft = 64, plotTop = 36, plotWidth = 566, plotHeight = 552;
constexpr double barbColumn = plotLeft + plotWidth + 44;  // x of the wind barbs' bases
using constants::pi;

// Chart units of a temperature and pressure: y by the logarithm of
// pressure, x by temperature shifted right by the height above the bottom
// (45°: one unit up is one unit right).
struct SkewT {
    double bottomHpa = 1000, topHpa = 100;
    double leftC = -40, degreesWide = 90;  // temperature at the bottom left, span of the bottom edge

    double y(double p) const { return plotTop + plotHeight * std::log(p / topHpa) / std::log(bottomHpa / topHpa); }
    double x(double t, double p) const
    {
        return plotLeft + (t - leftC) * plotWidth / degreesWide + (plotTop + plotHeight - y(p));
    }
    QPointF at(double t, double p) const { return {x(t, p), y(p)}; }
    // The temperature at chart x on the isobar p.
    double temperatureAt(double xUnits, double p) const
    {
        return leftC + (xUnits - plotLeft - (plotTop + plotHeight - y(p))) * degreesWide / plotWidth;
    }
};

// Pressures from bottom to top, evenly spaced in their logarithm.
std::vector<double> isobars(const SkewT& s, int count)
{
    std::vector<double> p;
    for (int i = 0; i <= count; ++i)
        p.push_back(s.bottomHpa * std::pow(s.topHpa / s.bottomHpa, double(i) / count));
    return p;
}

// The skew that puts every temperature and dew point inside the plot.
SkewT fitSkewT(const Sounding& s)
{
    // From the surface (the bottom of the ascent) to its top, at least a tenth apart.
    SkewT k;
    k.bottomHpa = 0;
    k.topHpa = 1e9;
    for (const SoundingLevel& l : s.levels) {
        k.bottomHpa = std::max(k.bottomHpa, std::min(1100.0, l.pressureHpa));
        k.topHpa = std::min(k.topHpa, std::max(1.0, l.pressureHpa));
    }
    k.topHpa = std::min(k.topHpa, k.bottomHpa * 0.9);
    // The least and greatest of T − (shift at p) in the bottom's temperatures,
    // found twice: the shift depends on the span.
    for (int pass = 0; pass < 2; ++pass) {
        double lo = 1e9, hi = -1e9;
        const auto take = [&](double t, double p) {
            if (!isKnown(t))
                return;
            const double bottomT = k.temperatureAt(k.x(t, p), k.bottomHpa);
            lo = std::min(lo, bottomT);
            hi = std::max(hi, bottomT);
        };
        for (const SoundingLevel& l : s.levels) {
            take(l.temperatureC, l.pressureHpa);
            take(l.dewPointC, l.pressureHpa);
        }
        const double span = std::max(70.0, hi - lo + 10);
        k.degreesWide = std::ceil(span / 10) * 10;
        k.leftC = std::floor((lo - (k.degreesWide - (hi - lo)) / 2) / 10) * 10;
        if (k.leftC + k.degreesWide < hi + 2)
            k.leftC += 10;
    }
    return k;
}

const QRectF plotRect(plotLeft, plotTop, plotWidth, plotHeight);

// The parts of `points` inside the plot, each a polyline of `cssClass`.
void polyline(QString& out, const std::vector<QPointF>& points, const QString& cssClass)
{
    for (const std::vector<QPointF>& run : clipPolyline(points, plotRect)) {
        std::vector<int> all(run.size());
        for (std::size_t i = 0; i < run.size(); ++i)
            all[i] = static_cast<int>(i);
        drawPolyline(out, run, all, cssClass);
    }
}

// A measured line, reduced to what the pixels show; unknown values break it.
void dataLine(QString& out, const Sounding& s, const SkewT& k, const std::vector<double>& values, const QString& cssClass)
{
    std::vector<QPointF> run;
    const auto flush = [&]() {
        if (run.size() < 2) {
            run.clear();
            return;
        }
        // Pressure falls level by level, always when derived, nearly always
        // when measured; where it does not, the whole line is reduced.
        const bool falling = std::is_sorted(run.begin(), run.end(), [](QPointF a, QPointF b) { return a.y() > b.y(); });
        std::vector<QPointF> drawn;
        for (int i : falling ? reduceProfileLine(run, maxLinePoints) : reduceLine(run, {}, maxLinePoints))
            drawn.push_back(run[static_cast<std::size_t>(i)]);
        polyline(out, drawn, cssClass);  // the parcel may leave the plot
        run.clear();
    };
    for (std::size_t i = 0; i < s.levels.size(); ++i) {
        if (!isKnown(values[i])) {
            flush();
            continue;
        }
        run.push_back(k.at(values[i], s.levels[i].pressureHpa));
    }
    flush();
}

// The box a label of `size` px takes, its text anchored at `at` ("start", "middle" or "end").
QRectF labelBox(QPointF at, const QString& text, double size, const char* anchor)
{
    const double width = 0.6 * size * text.size();
    const double left = qstrcmp(anchor, "end") == 0 ? at.x() - width : qstrcmp(anchor, "middle") == 0 ? at.x() - width / 2 : at.x();
    return {left, at.y() - size, width, size + 2};
}

bool clear(const QRectF& box, const std::vector<QRectF>& taken)
{
    if (!plotRect.contains(box))
        return false;
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); });
}

// The mixing-ratio lines' labels ("4 g/kg"), at the top end of each line, or
// at its bottom end where that is taken; left out where neither is clear of
// the other labels and the level lines.
void mixingRatioLabel(QString& out, const std::vector<QPointF>& line, double gPerKg, std::vector<QRectF>& taken)
{
    if (line.size() < 2)
        return;
    constexpr double size = 9;
    const QString text = localeFixed(gPerKg, gPerKg < 1 ? 1 : 0) + QStringLiteral(" g/kg");
    for (const QPointF& at : {line.back() + QPointF(0, -3), QPointF(line.front().x(), plotTop + plotHeight - 4)}) {
        const QRectF box = labelBox(at, text, size, "middle");
        if (clear(box, taken)) {
            taken.push_back(box);
            drawText(out, at, text, "middle", QStringLiteral("ratio-label"));
            return;
        }
    }
}

void backgroundLines(QString& out, const SkewT& k, std::vector<QRectF> taken)
{
    const std::vector<double> p = isobars(k, 24);
    const double rightBottomC = k.leftC + k.degreesWide;
    const double leftTopC = k.temperatureAt(plotLeft, k.topHpa);
    out += QLatin1String("<g class=\"isotherm\">");
    for (double t = std::ceil(leftTopC / 10) * 10; t <= rightBottomC; t += 10)
        for (const std::vector<QPointF>& part : clipPolyline({k.at(t, k.bottomHpa), k.at(t, k.topHpa)}, plotRect))
            drawLine(out, part.front(), part.back(), QString());
    out += QLatin1String("</g>\n<g class=\"dry-adiabat\">");
    // Potential temperatures every 10 K from the bottom left corner to the top right one.
    const double thetaLo = (k.leftC + air::zeroCelsiusK) * std::pow(1000 / k.bottomHpa, air::kappa);
    const double rightTopC = k.temperatureAt(plotLeft + plotWidth, k.topHpa);
    const double thetaHi = (rightTopC + air::zeroCelsiusK) * std::pow(1000 / k.topHpa, air::kappa);
    for (double theta = std::ceil(thetaLo / 10) * 10; theta <= thetaHi; theta += 10) {
        std::vector<QPointF> line;
        for (double q : p)
            line.push_back(k.at(dryAdiabatK(1000, theta, q) - air::zeroCelsiusK, q));
        polyline(out, line, QString());
    }
    out += QLatin1String("</g>\n<g class=\"moist-adiabat\">");
    // Pseudo-adiabats by their temperature at 1000 hPa, every 4 °C.
    for (double t1000 = -20; t1000 <= 36; t1000 += 4) {
        std::vector<QPointF> line;
        double pAt = 1000, tAt = t1000 + air::zeroCelsiusK;
        std::vector<double> from1000{1000};
        for (double q : p)
            if (q < 1000)
                from1000.push_back(q);
        if (k.bottomHpa > 1000)
            line.push_back(k.at(pseudoAdiabatK(1000, tAt, k.bottomHpa) - air::zeroCelsiusK, k.bottomHpa));
        for (double q : from1000) {
            tAt = pseudoAdiabatK(pAt, tAt, q);
            pAt = q;
            if (q <= k.bottomHpa)
                line.push_back(k.at(tAt - air::zeroCelsiusK, q));
        }
        polyline(out, line, QString());
    }
    out += QLatin1String("</g>\n<g class=\"mixing-ratio\">");
    // Saturation mixing ratios (g/kg) from the bottom up to 600 hPa, by the Magnus form inverted.
    for (double gPerKg : {0.4, 1.0, 2.0, 4.0, 7.0, 10.0, 16.0, 24.0}) {
        std::vector<QPointF> line;
        for (double q : p) {
            if (q < 600 && !line.empty())
                break;
            const double gamma = std::log(vapourPressureHpa(gPerKg / 1000, q) / 6.1094);
            line.push_back(k.at(243.04 * gamma / (17.625 - gamma), q));
        }
        polyline(out, line, QString());
        mixingRatioLabel(out, line, gPerKg, taken);
    }
    out += QLatin1String("</g>\n");
}

// The CAPE: the areas between the LFC and the EL where the parcel is warmer
// than its environment, one level a pixel row.
void capeArea(QString& out, const Sounding& s, const SkewT& k)
{
    if (!(s.capeJPerKg > 0) || !isKnown(s.lfcPressureHpa))
        return;
    std::vector<QPointF> env, parcel;
    const auto flush = [&]() {
        std::vector<QPointF> area = env;
        area.insert(area.end(), parcel.rbegin(), parcel.rend());
        area = env.size() >= 2 ? clipPolygon(area, plotRect) : std::vector<QPointF>();
        if (area.size() >= 3) {
            out += QLatin1String("<polygon class=\"cape\" points=\"");
            for (const QPointF& q : area)
                out += svgNumber(q.x()) + QLatin1Char(',') + svgNumber(q.y()) + QLatin1Char(' ');
            out.chop(1);
            out += QLatin1String("\"/>\n");
        }
        env.clear();
        parcel.clear();
    };
    double lastY = 1e9;
    for (std::size_t i = 0; i < s.levels.size(); ++i) {
        const SoundingLevel& l = s.levels[i];
        const double tp = s.parcelTemperatureC[i];
        if (l.pressureHpa > s.lfcPressureHpa || l.pressureHpa < s.elPressureHpa || !isKnown(tp) || tp <= l.temperatureC) {
            flush();
            continue;
        }
        const double y = k.y(l.pressureHpa);
        if (!env.empty() && std::fabs(y - lastY) < 1)
            continue;
        lastY = y;
        env.push_back(k.at(l.temperatureC, l.pressureHpa));
        parcel.push_back(k.at(tp, l.pressureHpa));
    }
    flush();
}

// A wind barb at `base`: the staff points to where the wind comes from; a
// pennant is 50 knots, a full barb 10, a half barb 5; calm is a circle.
void windBarb(QString& out, QPointF base, double directionDeg, double speedMps, const QString& title)
{
    const double knots = std::round(speedMps * 3600 / 1852 / 5) * 5;
    out += QStringLiteral("<g class=\"barb\"><title>%1</title>").arg(title);
    if (knots < 5 || !isKnown(directionDeg)) {
        out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\"/></g>\n").arg(svgNumber(base.x()), svgNumber(base.y()));
        return;
    }
    const double a = directionDeg * pi / 180;
    const QPointF along(std::sin(a), -std::cos(a));   // towards the wind's source, on the screen
    const QPointF across(-along.y(), along.x());      // the barbs' side (clockwise)
    constexpr double staff = 30, spacing = 5, barb = 12;
    const QPointF tip = base + staff * along;
    const auto pt = [](QPointF q) { return svgNumber(q.x()) + QLatin1Char(',') + svgNumber(q.y()); };
    QString path = QStringLiteral("M%1L%2").arg(pt(base), pt(tip));
    QString pennants;
    double left = knots, from = 0;
    while (left >= 50) {
        const QPointF p0 = tip - from * along, p1 = tip - (from + spacing * 1.4) * along;
        pennants += QStringLiteral("<polygon points=\"%1 %2 %3\"/>").arg(pt(p0), pt(p0 + barb * across + 2 * along), pt(p1));
        from += spacing * 1.6;
        left -= 50;
    }
    for (; left >= 10; left -= 10, from += spacing) {
        const QPointF p0 = tip - from * along;
        path += QStringLiteral("M%1L%2").arg(pt(p0), pt(p0 + barb * across + 3 * along));
    }
    if (left >= 5) {
        if (from == 0)
            from = spacing;  // a lone half barb stands off the tip
        const QPointF p0 = tip - from * along;
        path += QStringLiteral("M%1L%2").arg(pt(p0), pt(p0 + barb / 2 * across + 1.5 * along));
    }
    out += QStringLiteral("<path d=\"%1\"/>").arg(path) + pennants + QLatin1String("</g>\n");
}

// Barbs every 36 units of height: at each, the nearest level with a wind.
void windBarbs(QString& out, const Sounding& s, const SkewT& k)
{
    out += QLatin1String("<g class=\"barbs\">");
    std::size_t i = 0;
    for (double y = plotTop + plotHeight - 12; y > plotTop; y -= 36) {
        while (i < s.levels.size() && k.y(s.levels[i].pressureHpa) > y)
            ++i;
        std::size_t best = s.levels.size();
        for (std::size_t j = i; j < s.levels.size() && k.y(s.levels[j].pressureHpa) > y - 18; ++j)
            if (isKnown(s.levels[j].windSpeedMps)) {
                best = j;
                break;
            }
        if (best == s.levels.size())
            continue;
        const SoundingLevel& l = s.levels[best];
        const QString title = QStringLiteral("%1 hPa: %2, %3")
                                  .arg(localeFixed(l.pressureHpa, 0),
                                       factText(isKnown(l.windDirectionDeg) ? l.windDirectionDeg : 0, Quantity::DirectionDeg),
                                       factText(l.windSpeedMps, Quantity::SpeedMps));
        windBarb(out, {barbColumn, k.y(l.pressureHpa)}, l.windDirectionDeg, l.windSpeedMps, title);
    }
    out += QLatin1String("</g>\n");
}

// The pressure at heightM, from the levels around it (by its logarithm).
double pressureAtHeight(const Sounding& s, double heightM)
{
    const auto& v = s.levels;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i].heightM <= heightM && heightM <= v[i + 1].heightM) {
            const double f = (heightM - v[i].heightM) / (v[i + 1].heightM - v[i].heightM);
            return std::exp(std::log(v[i].pressureHpa) + f * std::log(v[i + 1].pressureHpa / v[i].pressureHpa));
        }
    return unknown;
}

// A level drawn across the plot with its label at the right end.
struct LevelMark {
    double pressureHpa;
    QString cssClass;
    QString label;
};

// The tropopauses and the 0 °C crossings (every one, or of more than three
// the highest, named so).
std::vector<LevelMark> levelMarks(const Sounding& s, const SkewT& k)
{
    std::vector<LevelMark> marks;
    for (const SoundingPoint& t : s.tropopauses)
        marks.push_back({t.pressureHpa, QStringLiteral("tropopause"), QStringLiteral("Tropopause")});
    const std::vector<double>& f = s.freezingLevelsM;
    if (f.size() > 3)
        marks.push_back({pressureAtHeight(s, f.back()), QStringLiteral("freezing"), QStringLiteral("0 °C (highest)")});
    else
        for (double m : f)
            marks.push_back({pressureAtHeight(s, m), QStringLiteral("freezing"), QStringLiteral("0 °C")});
    std::vector<LevelMark> shown;
    for (const LevelMark& m : marks)
        if (isKnown(m.pressureHpa) && m.pressureHpa <= k.bottomHpa && m.pressureHpa >= k.topHpa)
            shown.push_back(m);
    return shown;
}

QPointF levelLabelAt(const SkewT& k, const LevelMark& m) { return {plotLeft + plotWidth - 4, k.y(m.pressureHpa) - 4}; }

// What the level marks take: their lines (a band across the plot) and labels.
std::vector<QRectF> levelBoxes(const SkewT& k, const std::vector<LevelMark>& marks)
{
    std::vector<QRectF> boxes;
    for (const LevelMark& m : marks) {
        const double y = k.y(m.pressureHpa);
        boxes.emplace_back(plotLeft, y - 3, plotWidth, 6);
        boxes.push_back(labelBox(levelLabelAt(k, m), m.label, 11, "end"));
    }
    return boxes;
}

void levelMark(QString& out, const SkewT& k, const LevelMark& m)
{
    const double y = k.y(m.pressureHpa);
    drawLine(out, {plotLeft, y}, {plotLeft + plotWidth, y}, m.cssClass);
    drawText(out, levelLabelAt(k, m), m.label, "end", m.cssClass + QStringLiteral("-label"));
}

}  // namespace

std::vector<double> pressureLabels(double bottomHpa, double topHpa)
{
    std::vector<double> labels;
    for (double p : {1000.0, 850.0, 700.0, 500.0, 300.0, 200.0, 100.0, 50.0, 20.0, 10.0})
        if (p <= bottomHpa && p >= topHpa)
            labels.push_back(p);
    return labels;
}

QString skewTChart(const Sounding& s)
{
    if (s.levels.size() < 2)
        return missingNote(QStringLiteral(
            "Fewer than two levels of the ascent with height and temperature: no Skew-T diagram."));
    const SkewT k = fitSkewT(s);
    const std::vector<LevelMark> marks = levelMarks(s, k);
    std::vector<QRectF> taken = levelBoxes(k, marks);
    const bool lclShown = isKnown(s.lcl.pressureHpa) && s.lcl.pressureHpa >= k.topHpa && s.lcl.pressureHpa <= k.bottomHpa
        && plotRect.contains(k.at(s.lcl.temperatureC, s.lcl.pressureHpa));
    if (lclShown) {
        const QPointF at = k.at(s.lcl.temperatureC, s.lcl.pressureHpa);
        taken.push_back(labelBox(at + QPointF(9, 4), QStringLiteral("LCL"), 12, "start"));
        taken.emplace_back(at.x() - 6, at.y() - 6, 12, 12);
    }
    QString out;
    openSvg(out, chartWidth, chartHeight, QStringLiteral("Skew-T log-p diagram of the ascent"));
    backgroundLines(out, k, taken);
    out += QLatin1String("<g class=\"grid\">");
    const std::vector<double> labels = pressureLabels(k.bottomHpa, k.topHpa);
    for (double p : labels)
        drawLine(out, {plotLeft, k.y(p)}, {plotLeft + plotWidth, k.y(p)}, QString());
    out += QLatin1String("</g>\n");
    capeArea(out, s, k);
    std::vector<double> temperature, dewPoint;
    for (const SoundingLevel& l : s.levels) {
        temperature.push_back(l.temperatureC);
        dewPoint.push_back(l.dewPointC);
    }
    if (!s.parcelTemperatureC.empty())
        dataLine(out, s, k, s.parcelTemperatureC, QStringLiteral("parcel"));
    dataLine(out, s, k, dewPoint, QStringLiteral("dewpoint"));
    dataLine(out, s, k, temperature, QStringLiteral("temperature"));
    for (const LevelMark& m : marks)
        levelMark(out, k, m);
    if (lclShown) {
        const QPointF at = k.at(s.lcl.temperatureC, s.lcl.pressureHpa);
        drawMarker(out, Shape::Diamond, at, QStringLiteral("lcl"), QStringLiteral("LCL"));
        drawText(out, at + QPointF(9, 4), QStringLiteral("LCL"));
    }
    windBarbs(out, s, k);

    // Frame, pressure labels on the left, temperatures where the isotherms meet the bottom.
    out += QLatin1String("<g class=\"axis\">");
    out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
               .arg(svgNumber(plotLeft), svgNumber(plotTop), svgNumber(plotWidth), svgNumber(plotHeight));
    for (double p : labels)
        drawText(out, {plotLeft - 8, k.y(p) + 4}, localeFixed(p, 0), "end");
    for (double t = std::ceil(k.leftC / 10) * 10; t <= k.leftC + k.degreesWide; t += 10)
        drawText(out, {k.x(t, k.bottomHpa), plotTop + plotHeight + 18}, localeFixed(t, 0), "middle");
    drawText(out, {plotLeft + plotWidth / 2, plotTop + plotHeight + 38}, QStringLiteral("Temperature (°C)"), "middle",
             QStringLiteral("title"));
    out += QStringLiteral("<text class=\"title\" text-anchor=\"middle\" transform=\"translate(%1,%2) rotate(-90)\">"
                          "Pressure (hPa)</text>")
               .arg(svgNumber(plotLeft - 48), svgNumber(plotTop + plotHeight / 2));
    drawText(out, {barbColumn, plotTop - 8}, QStringLiteral("Wind"), "middle");
    out += QLatin1String("</g>\n");
    std::vector<LegendItem> legend{{QStringLiteral("temperature"), QStringLiteral("Temperature")},
                                   {QStringLiteral("dewpoint"), QStringLiteral("Dew point")}};
    if (!s.parcelTemperatureC.empty())
        legend.push_back({QStringLiteral("parcel"), s.surfaceParcel ? QStringLiteral("Surface parcel")
                                                                    : QStringLiteral("Parcel from the lowest level")});
    if (s.capeJPerKg > 0)
        legend.push_back({QStringLiteral("cape-key"), QStringLiteral("CAPE")});
    drawLegend(out, {plotLeft, 16}, legend);
    closeSvg(out);
    return out;
}

}  // namespace tarnwick::flight
