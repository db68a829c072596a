#pragma once
// The texts of the flight page: input text made safe for HTML and SVG,
// numbers for the reader (in the user's number format) and for coordinates
// (locale-free), and UTC times.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace tarnwick::flight {

// `text` fit for element text and double-quoted attributes of HTML and SVG:
// &, <, > and " escaped, characters XML 1.0 forbids replaced by U+FFFD.
QString htmlEscaped(QStringView text);

// A label of a chart (tick, scale bar): `value` rounded to `decimals`
// places, in the user's number format (the C library's numeric locale:
// decimal point and digit grouping), without trailing zeros, at most six
// significant digits; "-0" is written "0".
QString localeFixed(double value, int decimals);

// A coordinate in an SVG document: rounded to 0.1 unit, the point as
// decimal separator whatever the locale, no exponent ("12.5", "-3", "640");
// clamped to ±1e9 units, NaN written 0.
QString svgNumber(double value);

// "2021-05-06" for a time in ms since the epoch (UTC); a whole time is
// factTimeText (flight/flight_facts.h), a duration durationText
// (text/quantity_text.h).
QString utcDate(std::int64_t ms);
// "11:12", for time axes.
QString utcClock(std::int64_t ms);

}  // namespace tarnwick::flight
