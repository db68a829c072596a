#include "flight/write/report_text.h"

#include "flight/flight_facts.h"
#include "flight/write/estimate_notes.h"
#include "flight/write/where_to_look_text.h"
#include "flight/write/sounding_facts.h"
#include "flight/write/flight_naming.h"
#include "flight/write/station_report.h"

namespace tarnwick::flight {

QStringList reportLines(const Flight& flight, const FlightAnalysis& analysis)
{
    const FlightEvents& e = analysis.events;
    const FlightEnds* ends = analysis.estimates();
    QStringList lines;
    lines << QStringLiteral("%1, %2: %3 fixes; left out (no usable time or position): %4")
                 .arg(flightName(flight), QLatin1String(sourceName(flight.source)),
                      factText(static_cast<double>(flight.fixes.size()), Quantity::Count),
                      factText(flight.skipped, Quantity::Count));
    if (flight.valuesLeftOut > 0)
        lines.last() += QStringLiteral("; values left out (overflowing or impossible): %1")
                            .arg(factText(flight.valuesLeftOut, Quantity::Count));
    if (e.first < 0) {
        lines << QStringLiteral("No fix with a usable time and position.");
        return lines;
    }
    const EstimateNotes notes = ends ? estimateNotes(*ends) : EstimateNotes();
    constexpr int labelWidth = 23;  // the longest label and its colon, and a blank
    // Where to look first, above everything else.
    std::vector<FactRow> facts;
    if (analysis.where)
        facts = whereToLookRows(*analysis.where);
    for (FactRow& row : flightFacts(flight, e, ends ? &notes : nullptr))
        facts.push_back(std::move(row));
    for (FactRow& row : soundingFacts(analysis.sounding))
        facts.push_back(std::move(row));
    for (const FactRow& row : facts)
        lines << (row.label + QLatin1Char(':')).leftJustified(labelWidth) + row.text;
    return lines + stationLines(flight, analysis);
}

}  // namespace tarnwick::flight
