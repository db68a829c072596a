#pragma once
// The checks the flight fuzz targets share: what every flight a reader gives
// must satisfy, and the writers' documents of it.

#include "fuzz_support.h"

#include "flight/flight_events.h"
#include "flight/flight_time.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/write/report_json.h"
#include "flight/write/report_text.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/read_flight.h"
#include "flight/read/unknown_values.h"
#include "flight/write/flight_naming.h"
#include "gpx/track_document.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace fuzz {

// Well-formed XML with `elements` elements named `name`.
inline bool wellFormed(const QByteArray& document, const QString& name, int elements)
{
    QXmlStreamReader xml(document);
    int count = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            ++count;
    return !xml.hasError() && count == elements;
}

// A number as the writers promise it: positional, at most 16 digits before
// the point and 9 after (no inf, nan, exponent or hundreds of digits).
inline bool plainNumber(QStringView text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,16}(\\.[0-9]{1,9})?$"));
    return number.match(text).hasMatch();
}

// An xs:dateTime in UTC as the writers promise it, years 1900 to 9999.
inline bool schemaTime(QStringView text)
{
    static const QRegularExpression time(QStringLiteral(
        "^(19[0-9][0-9]|[2-9][0-9]{3})-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\\.[0-9]{3})?Z$"));
    return time.match(text).hasMatch();
}

// GPX 1.1 or KML: well-formed, every coordinate, height and temperature a
// plain number, every time schema-shaped.
inline void checkXmlPromises(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    QString element;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name().endsWith(QLatin1String("lat")) || a.name().endsWith(QLatin1String("lon")))
                    FUZZ_CHECK(plainNumber(a.value()));
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            const QString text = xml.text().toString();
            if (element == QLatin1String("ele") || element == QLatin1String("atemp")) {
                FUZZ_CHECK(plainNumber(text));
            } else if (element == QLatin1String("time") || element == QLatin1String("when")) {
                FUZZ_CHECK(schemaTime(text));
            } else if (element == QLatin1String("coordinates")) {
                for (const QString& tuple : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    for (const QString& n : tuple.split(QLatin1Char(',')))
                        FUZZ_CHECK(plainNumber(n));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            element.clear();
        }
    }
    FUZZ_CHECK(!xml.hasError());
}

// The JSON report: valid JSON whose numbers are finite and times schema-shaped.
inline void checkJsonValue(const QJsonValue& v, const QString& key)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            checkJsonValue(it.value(), it.key());
    } else if (v.isString() && key.endsWith(QLatin1String("time"))) {
        FUZZ_CHECK(schemaTime(v.toString()));
    } else if (v.isDouble()) {
        FUZZ_CHECK(std::isfinite(v.toDouble()));
    }
}

// What every writer promises for `flight`: GPX 1.1 and KML as checkXmlPromises,
// the JSON report valid with finite numbers and schema times, the text report
// without a non-finite number.
inline void checkWriterPromises(const tarnwick::flight::Flight& flight, const tarnwick::flight::FlightEvents& e)
{
    using namespace tarnwick::flight;
    try {
        const QByteArray gpx = writeGpx11(flight, analysisOf(flight, e));
        FUZZ_CHECK(wellFormed(gpx, QStringLiteral("trkpt"), trackPointCount(flight)));
        checkXmlPromises(gpx);
        const QByteArray kml = writeKml(flight, analysisOf(flight, e));
        FUZZ_CHECK(wellFormed(kml, QStringLiteral("LineString"), 1));
        checkXmlPromises(kml);
    } catch (const tarnwick::ConversionError&) {
        // a serial or type holding a character XML forbids
    }
    static const QRegularExpression nonFinite(QStringLiteral("(^|[ :,])-?(inf|nan)( |$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = reportLines(flight, analysisOf(flight, e));
    for (int i = 1; i < lines.size(); ++i)  // the first line names the flight, from the input
        if (!lines[i].startsWith(QLatin1String("First heard by")) && !lines[i].startsWith(QLatin1String("Farthest station")))
            FUZZ_CHECK(!nonFinite.match(lines[i]).hasMatch());
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(reportJson(flight, analysisOf(flight, e)), &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && json.isObject());
    checkJsonValue(json.object(), QString());
}

// The flight of a fuzz input whose first byte chooses the reader (auto_rx,
// rdzTTGOsonde, SD card, JSON) and whose rest is the file; false when the
// reader refuses the bytes (FlightReadError).
inline bool readChosenFlight(const uint8_t* data, size_t size, tarnwick::flight::Flight& flight)
{
    using namespace tarnwick::flight;
    if (size == 0)
        return false;
    static const Source sources[] = {Source::AutoRx, Source::Rdz, Source::RdzSdCard, Source::Json};
    try {
        flight = readFlight(bytesOf(data + 1, size - 1), sources[data[0] % 4]);
    } catch (const FlightReadError&) {
        return false;
    }
    return true;
}

inline void checkFlight(const tarnwick::flight::Flight& flight)
{
    using namespace tarnwick::flight;
    for (std::size_t i = 0; i < flight.fixes.size(); ++i) {
        const Fix& fix = flight.fixes[i];
        FUZZ_CHECK(isUsablePosition(fix.lat, fix.lon));
        FUZZ_CHECK(i == 0 || flight.fixes[i - 1].timeMs < fix.timeMs);
        FUZZ_CHECK(isUsableTime(fix.timeMs));
        // Every known value finite and within what a sonde can report.
        FUZZ_CHECK(!isKnown(fix.altitudeM) || (fix.altitudeM >= lowestAltitudeM && fix.altitudeM <= highestAltitudeM));
        FUZZ_CHECK(!isKnown(fix.temperatureC)
                   || (fix.temperatureC >= lowestTemperatureC && fix.temperatureC <= highestTemperatureC));
        FUZZ_CHECK(!isKnown(fix.humidityPct)
                   || (fix.humidityPct >= lowestHumidityPct && fix.humidityPct <= highestHumidityPct));
        FUZZ_CHECK(!isKnown(fix.verticalSpeedMps) || std::fabs(fix.verticalSpeedMps) <= fastestVerticalMps);
        FUZZ_CHECK(fix.heardFrom + std::size_t(fix.heardCount) <= flight.heardBy.size());
        for (int s : flight.stationsOf(fix))
            FUZZ_CHECK(s >= 0 && static_cast<std::size_t>(s) < flight.stations.size());
    }
    const FlightEvents e = findEvents(flight);
    const int n = static_cast<int>(flight.fixes.size());
    FUZZ_CHECK(e.first == (n ? 0 : -1) && e.last == n - 1);
    FUZZ_CHECK(e.burst >= -1 && e.burst < n);
    FUZZ_CHECK(!e.launch || (e.launch->fix >= 0 && e.launch->fix < n));
    // The fall heard starts at the burst, or without one at the top of a fall
    // picked up below it; a landing is heard only after it.
    FUZZ_CHECK(e.fallFrom >= -1 && e.fallFrom < n && (e.burst < 0 || e.fallFrom == e.burst));
    FUZZ_CHECK(!e.landing || (e.landing->fix > e.fallFrom && e.landing->fix < n && e.fallFrom >= 0));
    FUZZ_CHECK(e.descentFrom < 0 || (e.descentFrom >= e.fallFrom && e.descentFrom <= e.descentTo && e.descentTo < n));
    FUZZ_CHECK(e.lowestTemperature >= -1 && e.lowestTemperature < n);
    FUZZ_CHECK(e.farthestFix >= -1 && e.farthestFix < n);
    checkWriterPromises(flight, e);
}

}  // namespace fuzz
