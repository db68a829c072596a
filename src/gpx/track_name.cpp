#include "gpx/log_fields.h"
#include "gpx/track_document.h"
#include "text/record_text.h"

namespace tarnwick {

namespace {

// Line 2 of a log, the first line that can become a point.
QStringView nameLine(const QStringList& log)
{
    if (log.size() < 3)
        throw ConversionError("log has fewer than three lines");
    return log.at(2);
}

}  // namespace

QString jsonTrackName(const JsonValue& records)
{
    if (!records.isArray() || records.size() == 0)
        throw ConversionError("no first record");
    const JsonValue& first = records.at(0);
    const JsonValue* subtype = first.member(u"subtype");
    const JsonValue* serial = first.member(u"serial");
    if (!subtype || !serial)  // also when the first record is not an object
        throw ConversionError("first record lacks subtype or serial");
    return textOfValue(*subtype) + QLatin1String(" #") + textOfValue(*serial);
}

void preConvert(ProgramState& state)
{
    switch (state.logType) {
    case LogTypeJson:
        state.trkName = jsonTrackName(state.data);
        break;
    case LogTypeRdz: {
        const LogFields fields(nameLine(state.rxLog), 3);
        if (fields.count() < 3)
            throw ConversionError("line 2 has fewer than three fields");
        state.trkName = fields.at(2).toString() + QLatin1Char('-') + fields.at(1).toString();
        break;
    }
    case LogTypeAutoRx: {
        const LogFields fields(nameLine(state.rxLog), 2);
        if (fields.count() < 2)
            throw ConversionError("line 2 has fewer than two fields");
        state.trkName = fields.at(1).toString();
        break;
    }
    default:  // not identified: the name stays as it is
        break;
    }
}

}  // namespace tarnwick
