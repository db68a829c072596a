#pragma once
// The engine under the readers of receiver logs: comma-separated lines, one
// report a line, with the columns a reader has found for each quantity.

#include "flight/flight.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick::flight {

enum class TimeFormat {
    Iso,          // ISO 8601 (flight/flight_time.h)
    UnixSeconds,  // seconds since 1970-01-01T00:00:00Z
};

// Where each quantity stands in a line, numbered from 0; -1: not in this log.
struct CsvColumns {
    int time = -1;
    int serial = -1;
    int type = -1;
    int lat = -1;
    int lon = -1;
    int altitude = -1;          // metres
    int verticalSpeed = -1;     // m/s
    int temperature = -1;       // °C
    int humidity = -1;          // %
    int pressure = -1;          // hPa
    int validPosition = -1;     // "0": the receiver has no position for this line
    int validTime = -1;         // "0": the receiver has no time for this line
    TimeFormat timeFormat = TimeFormat::Iso;
    int validSerial = -1;       // "0": the receiver has not decoded the sonde's serial yet
};

// The next line of `rest`, which loses it and its line break (line feed,
// carriage return with line feed, or carriage return alone).
std::string_view takeLine(std::string_view& rest);

// Whether a line is half a line: the last of its input, without a line break
// after it (`lastLineUnbroken`), and with fewer fields than the line before.
// A log copied or downloaded while the receiver was still writing it ends so,
// and the number its last field holds is cut short ("1321" of "13210.4").
bool isCutShort(bool lastLineUnbroken, std::size_t fields, std::size_t fieldsBefore);

// Whether a line names another sonde than the flight's (one whose serial
// has been read): the lines of two logs joined into one, or of a receiver
// that logs every sonde it hears in one file.  A line without a serial (or
// whose serial the receiver had not decoded yet) is the flight's.
bool isOtherSerial(const Flight& flight, std::string_view serial);

// Takes the lines of `text` up to the first that holds more than blanks, and
// gives that line (an empty view when there is none).
std::string_view takeFirstNonBlankLine(std::string_view& text);

// The same line, leaving `text` as it is.
inline std::string_view firstNonBlankLine(std::string_view text) { return takeFirstNonBlankLine(text); }

// The fields of `line`, split at every comma, each without surrounding blanks.
void splitFields(std::string_view line, std::vector<std::string_view>& fields);

// The number in `field` (decimal notation, whatever the locale; ±inf when it
// overflows a double, as "inf" and "1e400" do), or none.
std::optional<double> fieldNumber(std::string_view field);

// The index of the field named `name`, or -1.
int columnNamed(const std::vector<std::string_view>& header, std::string_view name);

// Appends a fix for every line of `text` that has a time and a usable position
// in `columns`, is not cut short (isCutShort) and names no other sonde than
// the first line that has a serial (isOtherSerial), counting the other
// non-blank lines in flight.skipped and the values no sonde can report in
// flight.valuesLeftOut; sets the flight's serial and type from the first line
// that has them.  Then orders the fixes (flight/read/fix_order.h).
void readCsvFixes(std::string_view text, const CsvColumns& columns, Flight& flight);

}  // namespace tarnwick::flight
