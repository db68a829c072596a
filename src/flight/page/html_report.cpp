#include "flight/page/html_report.h"

#include "flight/page/chart_range.h"
#include "flight/page/chart_skewt.h"
#include "flight/page/charts.h"
#include "flight/page/html_facts.h"
#include "flight/page/html_text.h"
#include "flight/sounding/sounding.h"
#include "flight/page/predicted_marks.h"
#include "flight/write/station_report.h"
#include "flight/write/flight_naming.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

// Colours from Okabe and Ito's palette, which stays distinguishable for
// colour-blind readers; every marker has a shape of its own and the descent
// is dashed, so that a grey print keeps them apart too.  Charts scale down
// with their viewBox to a phone's width.
const char styleSheet[] = R"(<style>
body{font-family:sans-serif;margin:0 auto;padding:8px 12px;max-width:760px;color:#000;background:#fff;line-height:1.35}
h1{font-size:1.5em;margin:.4em 0 .1em}
h2{font-size:1.15em;margin:1.2em 0 .3em}
.sub{margin:0 0 .8em;color:#333}
table.facts{border-collapse:collapse}
.facts th{text-align:left;font-weight:normal;color:#333;padding:2px 14px 2px 0;vertical-align:top}
.facts td{padding:2px 0}
svg{display:block;width:100%;height:auto;max-width:720px;font-family:sans-serif;font-size:12px}
svg text{fill:#000}
svg .title{font-size:13px}
.grid line{stroke:#ddd}
.axis rect{fill:none;stroke:#000}
.axis line{stroke:#000}
polyline,.legend line{fill:none;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}
.ascent,.flight{stroke:#0072B2}
.descent{stroke:#D55E00;stroke-dasharray:7 4}
.heard{stroke:#000;stroke-width:1.5;stroke-dasharray:2 3}
.marker *{stroke:#000;stroke-width:1.2}
.first *{fill:#009E73}
.burst *{fill:#E69F00}
.last *{fill:#CC79A7}
.landing *{fill:#000}
.station *{fill:#56B4E9}
.scale line{stroke:#000;stroke-width:2}
.scale polygon{fill:#000}
.isotherm line{stroke:#ccc}
.dry-adiabat polyline{stroke:#e3c6a8;stroke-width:1}
.moist-adiabat polyline{stroke:#a9d6c4;stroke-width:1}
.mixing-ratio polyline{stroke:#b7b7dd;stroke-width:1;stroke-dasharray:4 3}
svg .ratio-label{font-size:9px;fill:#6f6fa8}
.temperature{stroke:#D55E00}
.dewpoint{stroke:#009E73}
.parcel{stroke:#000;stroke-dasharray:6 3}
polyline.parcel{stroke-width:1.5}
.cape{fill:#E69F00;fill-opacity:.35;stroke:none}
.legend .cape-key{stroke:#E69F00;stroke-width:8;stroke-opacity:.35}
.tropopause{stroke:#CC79A7;stroke-width:1.5;stroke-dasharray:8 3}
.freezing{stroke:#56B4E9;stroke-width:1.5;stroke-dasharray:8 3}
svg .tropopause-label,svg .freezing-label{font-size:11px}
.lcl *{fill:#fff}
.barb path,.barb circle{fill:none;stroke:#000;stroke-width:1.3}
.barb polygon{fill:#000}
.where{border:2px solid #000;border-radius:6px;padding:6px 12px;margin:.6em 0 1em;max-width:520px}
.where h2{margin:.1em 0 .3em}
.where .when{font-weight:normal;font-size:.85em}
.where p{margin:.25em 0}
.where .coordinates{font-size:1.25em;user-select:all;background:#f4f4f4;padding:1px 4px}
.where .links a{margin-right:.2em}
.note{color:#333;margin:.2em 0}
.missing{border:1px solid #999;background:#f4f4f4;padding:8px}
.note{margin:.2em 0;color:#333;font-size:.9em}
@media print{body{max-width:none}section{break-inside:avoid}}
)";

void section(QString& out, const char* heading, const QString& chart)
{
    out += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(QLatin1String(heading)) + chart +
           QLatin1String("</section>\n");
}

// The diagram, with a note when the pressures were derived.
QString skewTSection(const Flight& flight, const Sounding& sounding)
{
    const auto any = [&](double Fix::*quantity) {
        return std::any_of(flight.fixes.begin(), flight.fixes.end(), [&](const Fix& f) { return isKnown(f.*quantity); });
    };
    if (!any(&Fix::altitudeM))
        return missingNote(QStringLiteral("No altitude in this file: no Skew-T diagram."));
    if (!any(&Fix::temperatureC))
        return missingNote(QStringLiteral("No temperature in this file: no Skew-T diagram."));
    QString text = skewTChart(sounding);
    const bool allDerived = std::all_of(sounding.levels.begin(), sounding.levels.end(),
                                        [](const SoundingLevel& l) { return l.pressureDerived; });
    if (sounding.pressureDerived)
        text.prepend(allDerived ? QStringLiteral("<p class=\"note\">The sonde measured no pressure: pressures derived "
                                                 "from its heights and temperatures, from the standard atmosphere at "
                                                 "the first level.</p>\n")
                                : QStringLiteral("<p class=\"note\">Where the sonde measured no pressure, it is derived "
                                                 "from the heights and temperatures.</p>\n"));
    return text;
}

}  // namespace

QString pageHead(const QString& title, const char* extraStyle)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                                 "<meta name=\"generator\" content=\"Tarnwick\"/>\n"
                                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                                 "<title>%1</title>\n").arg(title);
    out += QLatin1String(styleSheet);
    if (extraStyle)
        out += QLatin1String(extraStyle);
    out += QLatin1String("</style>\n");
    return out;
}

QByteArray htmlReport(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& events = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    const std::optional<StationPlace>& station = analysis.stationPlace;
    const QString name = htmlEscaped(flightName(flight));
    const QString date = events.first >= 0
        ? utcDate(flight.fixes[static_cast<std::size_t>(events.first)].timeMs)
        : QString();
    QString out = pageHead(date.isEmpty() ? name : name + QStringLiteral(", ") + date,
                           ends ? predictedStyle : nullptr);
    out += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n").arg(name);
    out += QStringLiteral("<p class=\"sub\">%1 · %2</p>\n")
               .arg(date.isEmpty() ? QStringLiteral("No fix in this file") : QStringLiteral("First fix ") + date + QStringLiteral(" (UTC)"),
                    QLatin1String(sourceName(flight.source)));
    const Sounding& sounding = analysis.sounding;
    out += whereToLookBox(analysis);
    out += factsTable(flight, analysis);
    section(out, "Altitude over time", altitudeChart(flight, events, ends));
    section(out, "Vertical profile", profileChart(flight, events));
    section(out, "Ground track", trackChart(flight, events, ends));
    section(out, "Skew-T log-p diagram", skewTSection(flight, sounding));
    if (station) {
        QString facts;
        for (const QString& line : stationLines(flight, analysis))
            facts += QStringLiteral("<p>%1</p>\n").arg(htmlEscaped(line));
        section(out, "Range from the station", facts + rangeChart(flight, events, *station));
    }
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}

}  // namespace tarnwick::flight
