#pragma once
// The one table of the quantities this program writes: for each its unit,
// the decimals of a fact (one value of a flight as the reports, the JSON
// report, the pages, the table, the live lines give it) and of a track (every
// fix of a GPX 1.1, KML or sounding file), a plain form (locale-free, for
// files) and a locale form (for people, in the C library's numeric locale).
// Every writer takes its numbers from here, so that one quantity is one text
// in every output that shows it.

#include <QByteArray>
#include <QString>

namespace tarnwick {

enum class Quantity {
    Count,         // whole
    HeightM,       // metres: facts whole, tracks 2 decimals
    SpeedMps,      // metres a second: facts 1 decimal, tracks 2
    DistanceM,     // facts shown in kilometres with 2 decimals (rounded to 10 m)
    DurationS,     // whole seconds, shown "1 h 2 min 3 s"
    TemperatureC,  // degrees Celsius: facts 1 decimal, tracks 2
    Degrees,       // latitude or longitude: facts 5 decimals (about a metre), tracks 7 (a centimetre)
    PressureHpa,   // hectopascals: facts 1 decimal, tracks 2
    EnergyJPerKg,  // joules a kilogram (CAPE, CIN), whole
    WaterMm,       // millimetres of water, 1 decimal
    HumidityPct,   // relative humidity in per cent, 1 decimal
    DirectionDeg,  // a bearing or a wind direction, clockwise from north: facts whole, tracks 1 decimal
    ElevationDeg,  // an elevation angle above the horizon, 2 decimals
    RadiusM,       // a search radius, whole metres (told to people in words: where_to_look_text.h)
};

// Which of a quantity's two roundings a number takes.
enum class Precision {
    Fact,   // one value of a flight, for people and scripts
    Track,  // a value of every fix in a track or sounding file
};

// The decimals of `quantity` in its shown unit (kilometres for a distance).
int quantityDecimals(Quantity quantity, Precision precision = Precision::Fact);

// `value` (in the quantity's base unit: m, m/s, s, °C, degrees, hPa, J/kg,
// mm, %) rounded by the quantity's rule, "-0" made 0: what every report
// gives.  A value that is not finite or whose magnitude exceeds
// largestFixedDecimal stays as it is.
double roundedFact(double value, Quantity quantity);

// The plain form: `value` rounded by the rule, in the base unit, the point
// as separator, no grouping, no trailing zeros ("52.12345", "3144", "-0.5").
// A value that is no number (see appendFixedDecimal) appends nothing and
// gives false.
bool appendQuantity(QByteArray& out, double value, Quantity quantity, Precision precision = Precision::Fact);
// The same as a string; empty for no number.
QString plainQuantityText(double value, Quantity quantity, Precision precision = Precision::Fact);

// The locale form: `value` rounded, in the user's number format, with its
// unit and all its decimals ("3,144 m", "13.75 km", "-12.1 m/s",
// "0 h 14 min 0 s", "5.12°"); "unknown" for no number.
QString factText(double value, Quantity quantity);

// The fact for people where the text must not depend on the locale (a
// coordinate, a line read on another machine): rounded, in the shown unit,
// with all its decimals, without the unit ("52.12340", "1.50", "-8.4");
// empty for no number.
QString plainFactText(double value, Quantity quantity);

// The locale form without the unit ("3,144", "13.75", "-12.1"): for a
// column whose head gives the unit.  Empty for no number; a duration is
// durationText.
QString localeQuantityText(double value, Quantity quantity);

// A duration for people, whole seconds: "2 h 5 min 7 s" (the hours grouped
// as the locale prescribes).
QString durationText(double seconds);

// A place for people, locale-free (a German report is no riddle) with
// N/S/E/W and the fact decimals: "52.12345° N, 8.12345° W".  The hemisphere
// is that of the rounded value: no "0.00000° S".
QString positionText(double lat, double lon);

}  // namespace tarnwick
