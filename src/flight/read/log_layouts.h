#pragma once
// The layouts of receiver logs, one row each: how its header line begins,
// the names of its columns, where its columns stand without a header, and how
// it writes times.  A new log layout is one more row (and its Source).

#include "flight/read/csv_fixes.h"

#include <array>
#include <string_view>

namespace tarnwick::flight {

// The quantities a log line may give, in the order of CsvColumns's fields.
enum class LogQuantity {
    Time, Serial, Type, Lat, Lon, Altitude, VerticalSpeed, Temperature, Humidity, Pressure, ValidPosition, ValidTime,
    Count
};
constexpr std::size_t logQuantityCount = static_cast<std::size_t>(LogQuantity::Count);

struct LogLayout {
    Source source;
    // The start of its header line, by which the sniffer knows the layout.
    std::string_view headerPrefix;
    // The header's name of each quantity (LogQuantity order), "" where the
    // layout has none.  With a header line every quantity is found by its
    // name; a layout that names none keeps its fallback places.
    std::array<std::string_view, logQuantityCount> names;
    // The places without a header line (and the time form of every line).
    CsvColumns fallback;
    // A first line without a time in the time column is a header whatever it
    // says (the window's rdzTTGOsonde layout), rather than a left-out line.
    bool untimedFirstLineIsHeader;
    // What its heights are measured from, by the receiver's decoders (the
    // evidence beside each row); --heights overrides it.
    HeightDatum heightDatum;
    // A layout of station reports (the radiosondy.info export,
    // flight/read/radiosondy_export.h): ';'-separated, the header's name of
    // the station's callsign and of the free-text column the sonde's other
    // readings stand in.  Empty for receiver logs.
    std::string_view stationName = {};
    std::string_view descriptionName = {};
    // The header's name of the column that says whether the line's serial
    // was decoded ("0": not yet), "" where the layout has none.
    std::string_view validSerialName = {};
};

// The row of a log source (not Source::Json).
const LogLayout& logLayout(Source source);

// The log layout whose header line `line` is, or nullptr.
const LogLayout* layoutOfHeader(std::string_view line);

// The flight of the log `text` in `layout`; with `sonde`, that of the sonde
// of that serial (a log read in parts: the serial its first part named).
Flight readLog(std::string_view text, const LogLayout& layout, const QString& sonde = QString());

}  // namespace tarnwick::flight
