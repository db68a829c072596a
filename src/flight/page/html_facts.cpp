#include "flight/page/html_facts.h"

#include "flight/flight_facts.h"
#include "flight/write/estimate_notes.h"
#include "flight/write/where_to_look_text.h"
#include "flight/page/html_text.h"
#include "flight/write/sounding_facts.h"
#include "flight/page/predicted_marks.h"

#include <QStringList>

namespace tarnwick::flight {

namespace {

// `value` is already escaped.
void row(QString& out, const QString& label, const QString& value)
{
    out += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n").arg(htmlEscaped(label), value);
}

}  // namespace

QString factsTable(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& events = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QString out = QStringLiteral("<table class=\"facts\">\n");
    const EstimateNotes notes = ends ? estimateNotes(*ends) : EstimateNotes();
    for (const FactRow& fact : flightFacts(flight, events, ends ? &notes : nullptr)) {
        QString value = htmlEscaped(fact.text);
        // Where the sonde lies: a link a phone opens in its map app.
        if (events.landing && fact.label.startsWith(QLatin1String("Landing ("))) {
            const QString place = htmlEscaped(positionText(events.landing->lat, events.landing->lon));
            value.replace(place, geoLink(events.landing->lat, events.landing->lon, place));
        }
        row(out, fact.label, value);
    }
    QString fixes = factText(static_cast<double>(flight.fixes.size()), Quantity::Count);
    if (flight.skipped > 0)
        fixes += QStringLiteral(" (%1 without a usable position left out)").arg(factText(flight.skipped, Quantity::Count));
    if (flight.valuesLeftOut > 0)
        fixes += QStringLiteral(" (%1 overflowing or impossible values left out)")
                     .arg(factText(flight.valuesLeftOut, Quantity::Count));
    row(out, QStringLiteral("Fixes"), htmlEscaped(fixes));
    for (const FactRow& fact : soundingFacts(analysis.sounding))
        row(out, fact.label, htmlEscaped(fact.text));
    out += QLatin1String("</table>\n");
    return out;
}

QString whereToLookBox(const FlightAnalysis& analysis)
{
    const std::optional<WhereToLook>& where = analysis.where;
    if (!where)
        return QString();
    const WhereToLook& w = *where;
    const auto link = [](const QString& url, const char* text) {
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(htmlEscaped(url), QLatin1String(text));
    };
    QString out = QStringLiteral("<section class=\"where\">\n<h2>%1 <span class=\"when\">%2 (UTC)</span></h2>\n")
                      .arg(htmlEscaped(whereToLookTitle(w)), htmlEscaped(factTimeText(w.timeMs)));
    out += QStringLiteral("<p class=\"place\"><code class=\"coordinates\">%1</code> <span>(%2)</span></p>\n")
               .arg(htmlEscaped(copyableCoordinates(w.lat, w.lon)), htmlEscaped(positionText(w.lat, w.lon)));
    QStringList facts;
    if (!w.heard)
        facts << htmlEscaped(searchRadiusText(w.radiusM));
    facts << htmlEscaped(heightAboveText(w.heightM, w.datum))
          << htmlEscaped(distanceBearingText(w.fromLastM, w.bearingDeg) + QStringLiteral(" from the last fix"));
    out += QStringLiteral("<p class=\"facts\">%1</p>\n").arg(facts.join(QStringLiteral("<br/>\n")));
    out += QStringLiteral("<p class=\"links\">%1 \u00b7 %2 \u00b7 %3</p>\n</section>\n")
               .arg(link(openStreetMapUrl(w.lat, w.lon), "OpenStreetMap"), link(googleMapsUrl(w.lat, w.lon), "Google Maps"),
                    link(geoUri(w.lat, w.lon), "geo: (phone map app)"));
    return out;
}

}  // namespace tarnwick::flight
