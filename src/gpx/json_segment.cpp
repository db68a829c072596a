#include "gpx/track_document.h"
#include "gpx/track_point.h"
#include "gpx/track_segment.h"
#include "text/record_text.h"

namespace tarnwick {

void appendJsonPoint(QStringList& trkXml, const JsonValue& record)
{
    const JsonValue* lat = record.member(u"lat");
    const JsonValue* lon = record.member(u"lon");
    if (!lat || !lon)  // also when the record is not an object
        throw ConversionError("record lacks lat or lon");
    appendPointLine(trkXml, textOfValue(*lat), textOfValue(*lon));
    const JsonValue* datetime = record.member(u"datetime");
    if (!datetime || !datetime->isString())
        throw ConversionError("record lacks a datetime string");
    appendPointEnd(trkXml, datetime->stringValue());
}

void genJsonTrkseg(QStringList& trkXml, const JsonValue& jsonDict)
{
    openTrkseg(trkXml);
    if (!jsonDict.isArray())
        throw ConversionError("JSON records are not an array");
    for (std::size_t i = 0; i < jsonDict.size(); ++i)
        appendJsonPoint(trkXml, jsonDict.at(i));
    closeTrkseg(trkXml);
}

}  // namespace tarnwick
