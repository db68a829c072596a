#include "state/track_name_rules.h"

#include "text/log_fields.h"
#include "text/record_text.h"

#include <algorithm>

namespace tarnwick {

QString jsonTrackName(const JsonValue& records)
{
    if (!records.isArray() || records.size() == 0)
        throw TrackNameError("no first record");
    const JsonValue& first = records.at(0);
    const JsonValue* subtype = first.member(u"subtype");
    const JsonValue* serial = first.member(u"serial");
    if (!subtype || !serial)  // also when the first record is not an object
        throw TrackNameError("first record lacks subtype or serial");
    return textOfValue(*subtype) + QLatin1String(" #") + textOfValue(*serial);
}

QString logTrackName(const QStringList& log, const LogFormat& format)
{
    if (log.size() < 3)  // line 2 is the first line that can become a point
        throw TrackNameError("log has fewer than three lines");
    const int needed = std::max(format.nameField, format.nameSuffixField) + 1;
    const LogFields fields(log.at(2), needed);
    if (fields.count() < needed)
        throw TrackNameError("line 2 lacks the fields of the track name");
    QString name = fields.at(format.nameField).toString();
    if (format.nameSuffixField >= 0)
        name += QLatin1Char('-') + fields.at(format.nameSuffixField).toString();
    return name;
}

}  // namespace tarnwick
