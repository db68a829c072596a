#pragma once
// How each input format names its track.

#include "state/log_formats.h"
#include "text/json_value.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarnwick {

// Data that holds no track name where its format keeps one.
struct TrackNameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The track name of JSON records: text of the first record's `subtype`, " #",
// text of its `serial`.  Throws when there is no first record, it is not an
// object, or it lacks either member.
QString jsonTrackName(const JsonValue& records);

// The track name of a text log of `format`, from its line 2: the name field,
// then "-" and the suffix field when the format has one.  Throws when the log
// has fewer than three lines or line 2 lacks one of those fields.
QString logTrackName(const QStringList& log, const LogFormat& format);

}  // namespace tarnwick
