#include "flight/page/season_page.h"

#include "flight/flight_facts.h"
#include "flight/flight_time.h"
#include "flight/page/chart_ticks.h"
#include "flight/page/charts.h"
#include "flight/page/ground_scale.h"
#include "flight/page/html_report.h"
#include "flight/page/html_text.h"
#include "flight/page/season_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarnwick::flight {

namespace {

// The slowest descent the histogram counts as a fall, m/s: a sonde lying on
// the ground for the last two minutes shows some tenths from GPS noise.
constexpr double fallingMps = 1;

// Bars of the histograms and the mean's line, in the flight page's palette.
const char seasonStyle[] = R"(<style>
body{max-width:1180px}
.wide{overflow-x:auto}
table.season{border-collapse:collapse;font-size:.85em}
.season th,.season td{padding:2px 8px;text-align:right;border-bottom:1px solid #ddd}
.season th{font-weight:normal;color:#333;vertical-align:bottom}
.season td.text,.season th.text{text-align:left}
.bar{fill:#56B4E9;stroke:#000;stroke-width:.8}
.mean{stroke:#D55E00;stroke-width:2.5}
.spread{fill:#D55E00;fill-opacity:.12}
.heardland *{fill:#009E73}
.predicted *{fill:#CC79A7}
.lastfix *{fill:#E69F00}
.launches *{fill:#fff}
.meanlaunch *{fill:#000}
</style>
)";

// A cell's number: rounded by its quantity's rule, in the user's number
// format, without the unit (the column's head gives it); empty when unknown.
QString number(double value, Quantity quantity)
{
    return isKnown(value) ? localeQuantityText(value, quantity) : QString();
}

QString cell(const QString& text, bool isText = false)
{
    return isText ? QStringLiteral("<td class=\"text\">%1</td>").arg(text) : QStringLiteral("<td>%1</td>").arg(text);
}

QString placeText(const RowPlace& p)
{
    return p.known ? positionText(p.lat, p.lon) : QString();
}

QString flightTable(const std::vector<SeasonFlight>& flights, bool station)
{
    QString out = QStringLiteral(
        "<table class=\"season\">\n<tr><th class=\"text\">Launch (UTC)</th><th class=\"text\">Sonde</th>"
        "<th class=\"text\">File</th><th>Burst (m)</th><th>Highest (m)</th><th>Ascent (m/s)</th>"
        "<th>Descent near ground (m/s)</th><th>at sea level (m/s)</th><th class=\"text\">Came down</th>"
        "<th>Duration</th>");
    if (station)
        out += QStringLiteral("<th>Greatest range (km)</th><th>Lowest heard descending (m)</th>");
    out += QLatin1String("</tr>\n");
    for (const SeasonFlight& f : flights) {
        const FlightRow& r = f.row;
        const RowPlace start = launchOrFirst(r);
        QString when = start.known ? htmlEscaped(factTimeText(start.timeMs)) : QStringLiteral("unknown");
        if (!f.href.isEmpty())
            when = QStringLiteral("<a href=\"%1\">%2</a>").arg(htmlEscaped(f.href), when);
        const QString sonde = htmlEscaped(r.type.isEmpty() || r.serial.isEmpty() ? r.type + r.serial
                                                                                  : r.type + QLatin1Char(' ') + r.serial);
        const CameDown down = cameDown(r);
        out += QLatin1String("<tr>") + cell(when, true) + cell(sonde, true) + cell(htmlEscaped(f.name), true)
            + cell(number(r.burst.known ? r.burst.altitudeM : unknown, Quantity::HeightM))
            + cell(number(r.highestM, Quantity::HeightM)) + cell(number(r.ascentRateMps, Quantity::SpeedMps))
            + cell(number(r.descentRateMps, Quantity::SpeedMps)) + cell(number(r.seaLevelDescentRateMps, Quantity::SpeedMps))
            + cell(down.place.known ? placeText(down.place) + QStringLiteral(" (") + down.kind + QLatin1Char(')')
                                    : QString(),
                   true)
            + cell(isKnown(r.durationS) ? durationText(r.durationS) : QString());
        if (station) {
            const StationView v = r.station.value_or(StationView{});
            out += cell(number(v.maxRangeM, Quantity::DistanceM)) + cell(number(v.lowestHeardDescendingM, Quantity::HeightM));
        }
        out += QLatin1String("</tr>\n");
    }
    return QStringLiteral("<div class=\"wide\">\n") + out + QLatin1String("</table>\n</div>\n");
}

// A histogram of `values` with their mean as a line and one standard
// deviation either side shaded.
QString histogram(const std::vector<double>& values, const QString& title, const QString& unit, Quantity quantity)
{
    if (values.empty())
        return missingNote(QStringLiteral("No flight of this season gives it."));
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const std::vector<double> edges = roundTicks(*lo, *hi, 12);
    const double step = edges[1] - edges[0];
    std::vector<int> counts(edges.size() - 1, 0);
    for (double v : values) {
        const auto bin = static_cast<std::size_t>(std::clamp((v - edges.front()) / step, 0.0, double(counts.size() - 1)));
        ++counts[bin];
    }
    const Spread s = spreadOf(values);
    constexpr int width = 720, height = 300;
    Plot plot{72, 40, 616, 210};
    plot.xMin = edges.front();
    plot.xMax = edges.back();
    plot.yMin = 0;
    const std::vector<double> countTicks = roundTicks(0, *std::max_element(counts.begin(), counts.end()), 6);
    plot.yMax = countTicks.back();
    QString out;
    openSvg(out, width, height, title);
    if (isKnown(s.deviation))
        out += QStringLiteral("<rect class=\"spread\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                   .arg(svgNumber(plot.x(std::max(plot.xMin, s.mean - s.deviation))), svgNumber(plot.top),
                        svgNumber(plot.x(std::min(plot.xMax, s.mean + s.deviation))
                                  - plot.x(std::max(plot.xMin, s.mean - s.deviation))),
                        svgNumber(plot.height));
    std::vector<double> whole;  // counts are whole numbers: no tick between them
    for (double t : countTicks)
        if (t == std::floor(t))
            whole.push_back(t);
    drawAxes(out, plot, numberTicks(edges), title + QStringLiteral(" (") + unit + QLatin1Char(')'), numberTicks(whole),
             QStringLiteral("Flights"));
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0)
            out += QStringLiteral("<rect class=\"bar\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"><title>%5</title></rect>")
                       .arg(svgNumber(plot.x(edges[i])), svgNumber(plot.y(counts[i])),
                            svgNumber(plot.x(edges[i + 1]) - plot.x(edges[i])), svgNumber(plot.y(0) - plot.y(counts[i])))
                       .arg(counts[i]);
    drawLine(out, {plot.x(s.mean), plot.top}, {plot.x(s.mean), plot.top + plot.height}, QStringLiteral("mean"));
    const QString label = QStringLiteral("mean %1 %2, spread \u00b1 %3 %2, %4 flights")
                              .arg(localeQuantityText(s.mean, quantity), unit,
                                   isKnown(s.deviation) ? localeQuantityText(s.deviation, quantity) : QStringLiteral("unknown"))
                              .arg(values.size());
    drawText(out, {plot.left, 24}, label);
    closeSvg(out);
    return out;
}

void section(QString& out, const char* heading, const QString& body)
{
    out += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(QLatin1String(heading)) + body + QLatin1String("</section>\n");
}

}  // namespace

RowPlace launchOrFirst(const FlightRow& row)
{
    return row.launch.known ? row.launch : row.first;
}

CameDown cameDown(const FlightRow& row)
{
    if (row.landing.known)
        return {row.landing, row.landingKind};
    if (row.burst.known && row.last.known)
        return {row.last, QStringLiteral("last fix")};
    return {};
}

Spread spreadOf(const std::vector<double>& values)
{
    if (values.empty())
        return {unknown, unknown};
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    if (values.size() < 2)
        return {mean, unknown};
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return {mean, std::sqrt(squares / (n - 1))};
}

QByteArray seasonPage(std::vector<SeasonFlight> flights, bool station, const std::vector<UnreadFile>& unread)
{
    std::stable_sort(flights.begin(), flights.end(), [](const SeasonFlight& a, const SeasonFlight& b) {
        const RowPlace pa = launchOrFirst(a.row), pb = launchOrFirst(b.row);
        if (pa.known != pb.known)
            return pa.known;  // flights without a time last
        return pa.known && pa.timeMs < pb.timeMs;
    });
    std::vector<double> bursts, rates;
    std::int64_t firstMs = 0, lastMs = 0;
    bool dated = false;
    for (const SeasonFlight& f : flights) {
        if (f.row.burst.known && isKnown(f.row.burst.altitudeM))
            bursts.push_back(f.row.burst.altitudeM);
        if (f.row.seaLevelDescentRateMps < -fallingMps)  // a sonde heard on the ground does not fall
            rates.push_back(-f.row.seaLevelDescentRateMps);
        const RowPlace p = launchOrFirst(f.row);
        if (p.known) {
            firstMs = dated ? std::min(firstMs, p.timeMs) : p.timeMs;
            lastMs = dated ? std::max(lastMs, p.timeMs) : p.timeMs;
            dated = true;
        }
    }
    const QString span = dated ? utcDate(firstMs) + QStringLiteral(" to ") + utcDate(lastMs) : QString();
    const QString heading = QStringLiteral("%1 flight%2").arg(flights.size()).arg(flights.size() == 1 ? "" : "s");
    QString out = pageHead(span.isEmpty() ? heading : heading + QStringLiteral(", ") + span);
    out += QLatin1String(seasonStyle);
    out.insert(out.lastIndexOf(QLatin1String("</style>")), QLatin1String(seasonMapStyle));
    out += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n").arg(heading);
    if (!span.isEmpty())
        out += QStringLiteral("<p class=\"sub\">Launched %1 (UTC)</p>\n").arg(span);
    section(out, "Flights by launch time", flightTable(flights, station));
    if (!unread.empty()) {
        QString list = QStringLiteral("<ul class=\"unread\">\n");
        for (const UnreadFile& u : unread)
            list += QStringLiteral("<li>%1: %2</li>\n").arg(htmlEscaped(u.name), htmlEscaped(u.why));
        section(out, "Files not read", list + QStringLiteral("</ul>\n"));
    }
    section(out, "Where they came down", landingMaps(flights));
    section(out, "Burst height", histogram(bursts, QStringLiteral("Burst height"), QStringLiteral("m"), Quantity::HeightM));
    section(out, "Descent rate at sea level (flights heard falling)",
            histogram(rates, QStringLiteral("Sea-level descent rate"), QStringLiteral("m/s"), Quantity::SpeedMps));
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}

}  // namespace tarnwick::flight
