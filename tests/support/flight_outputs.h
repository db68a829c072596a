#pragma once
// The documents the converter writes of a flight, made in the test's own
// process the way tarnwick-convert makes them without --dem or --ground-alt:
// the launch and landing estimated on sea level, under the locale in force
// (the text report's numbers follow it).  The writers' golden files are
// compared with these; the converter's own tests compare its files with them.

#include "flight/flight_analysis.h"
#include "flight/flight_events.h"
#include "flight/landing/flight_ends.h"
#include "flight/read/input_sniffer.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/write/report_json.h"
#include "flight/write/report_text.h"
#include "support/flight_fixtures.h"

#include <QByteArray>
#include <QString>

struct ConvertedOutputs {
    QByteArray gpx11;
    QByteArray kml;
    QByteArray reportJson;  // --report-json: one line
    QByteArray reportText;  // --report
};

// The outputs of `flight`, in heights above sea level.
inline ConvertedOutputs convertedOutputs(const tarnwick::flight::Flight& flight)
{
    using namespace tarnwick::flight;
    const FlightEvents events = findEvents(flight);
    const FlightEnds ends = estimateEnds(flight, events, GroundOptions{});
    const FlightAnalysis analysis = analysisOf(flight, withEstimatedEnds(events, ends), &ends);
    return {writeGpx11(flight, analysis), writeKml(flight, analysis), reportJson(flight, analysis) + '\n',
            reportLines(flight, analysis).join(QLatin1Char('\n')).toUtf8() + '\n'};
}

// The outputs of the flight fixture `name`, its type recognised from its
// content as the converter recognises it.
inline ConvertedOutputs fixtureOutputs(const QString& name)
{
    const QByteArray bytes = fileBytes(flightDataDir() + name);
    const auto source = tarnwick::flight::sniffSource(bytes);
    if (!source)
        qFatal("%s is of no type the converter recognises", qPrintable(name));
    return convertedOutputs(convertedFlightFixture(name, *source));
}
