#pragma once
// gzip-compressed input (telemetry downloads as .json.gz).

#include <QByteArray>

namespace tarnwick::flight {

// True when `bytes` begin with the gzip magic number.
bool isGzip(const QByteArray& bytes);

// What compressed input may expand to: 1 GiB.  A telemetry download of a
// whole flight is a few hundred megabytes at most, while a "gzip bomb" of a
// few megabytes can expand to gigabytes.
constexpr qint64 maxExpandedBytes = qint64(1) << 30;

// The uncompressed bytes of every gzip member in `bytes`, in order.  Throws
// FlightTooLargeError when they would be more than `limit` bytes, and
// FlightReadError when the data is damaged or cut short.
QByteArray gunzip(const QByteArray& bytes, qint64 limit = maxExpandedBytes);

// The first uncompressed bytes of the gzip data `bytes` begins with, at most
// `limit` of them, for telling what it holds from the first bytes read of a
// file: data cut short (or damaged) gives what precedes the cut, never an
// error.
QByteArray gunzipStart(const QByteArray& bytes, int limit);

}  // namespace tarnwick::flight
