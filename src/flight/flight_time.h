#pragma once
// Times of the flight model: UTC milliseconds since 1970-01-01T00:00:00Z, read
// from and written as ISO 8601 text.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick::flight {

// The time written in `text`: "YYYY-MM-DDThh:mm:ss" (or a blank for the T),
// an optional fraction of any length (cut to milliseconds), and an optional
// zone: "Z", "+hh:mm", "-hh:mm" or "+hhmm".  Without a zone the time is UTC
// (auto_rx's old logs).  Anything else, or a field out of range, gives none.
std::optional<std::int64_t> parseIsoTimeMs(std::string_view text);

// Appends `ms` as "YYYY-MM-DDThh:mm:ssZ", with ".mmm" before the Z when the
// milliseconds are not zero.  Years before 0 or after 9999 are not written
// correctly (the readers give none).
void appendIsoTime(QByteArray& out, std::int64_t ms);

QString isoTimeText(std::int64_t ms);

}  // namespace tarnwick::flight
