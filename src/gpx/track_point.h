#pragma once
// The three lines of a track point, shared by the JSON and the log segment.

#include <QStringList>
#include <QStringView>

namespace tarnwick {

// Appends the point line <trkpt lat="..." lon="...">.  Throws ConversionError,
// before appending, when a coordinate holds a character XML 1.0 forbids.
void appendPointLine(QStringList& xml, QStringView lat, QStringView lon);

// Appends the time line <time>...</time> and "</trkpt>".  Throws
// ConversionError, before appending, when the time holds a forbidden character.
void appendPointEnd(QStringList& xml, QStringView time);

}  // namespace tarnwick
