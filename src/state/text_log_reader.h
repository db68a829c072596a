#pragma once
// Reading a receiver's text log into lines.

#include <QByteArray>
#include <QStringList>

namespace tarnwick {

// Appends the lines of `bytes` to `lines`.  A line ends at a line feed, a
// carriage return followed by a line feed, or a carriage return alone; each is
// kept as one line feed at the end of its line.  The last line has none when
// the text does not end with a line break.
// Returns false when the text holds a byte above 0x7F: then only the lines
// that ended before it have been appended.
bool splitLogLines(const QByteArray& bytes, QStringList& lines);

}  // namespace tarnwick
