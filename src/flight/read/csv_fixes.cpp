#include "flight/read/csv_fixes.h"

#include "flight/read/fix_order.h"
#include "flight/flight_time.h"
#include "flight/read/unknown_values.h"

#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarnwick::flight {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view fieldAt(const std::vector<std::string_view>& fields, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? fields[static_cast<std::size_t>(column)]
                                                                             : std::string_view();
}

double numberAt(const std::vector<std::string_view>& fields, int column)
{
    return fieldNumber(fieldAt(fields, column)).value_or(unknown);
}

std::optional<std::int64_t> timeOf(std::string_view field, TimeFormat format)
{
    if (format == TimeFormat::Iso)
        return parseIsoTimeMs(field);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), seconds);
    if (error != std::errc() || end != field.data() + field.size() || field.empty()
        || seconds < earliestTimeMs / 1000 || seconds > latestTimeMs / 1000)
        return std::nullopt;
    return seconds * 1000;
}

QString textOf(std::string_view field) { return QString::fromLatin1(field.data(), static_cast<int>(field.size())); }

}  // namespace

std::string_view takeLine(std::string_view& rest)
{
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
        ++end;
    const std::string_view line = rest.substr(0, end);
    std::size_t next = end;
    if (next < rest.size())
        next += rest[next] == '\r' && next + 1 < rest.size() && rest[next + 1] == '\n' ? 2 : 1;
    rest.remove_prefix(next);
    return line;
}

bool isOtherSerial(const Flight& flight, std::string_view serial)
{
    return !flight.serial.isEmpty() && !serial.empty()
        && flight.serial != QLatin1String(serial.data(), static_cast<int>(serial.size()));
}

bool isCutShort(bool lastLineUnbroken, std::size_t fields, std::size_t fieldsBefore)
{
    return lastLineUnbroken && fields < fieldsBefore;
}

std::string_view takeFirstNonBlankLine(std::string_view& text)
{
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (!trimmed(line).empty())
            return line;
    }
    return {};
}

void splitFields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
            return;
        start = comma + 1;
    }
}

std::optional<double> fieldNumber(std::string_view field)
{
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    if (field.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (end != field.data() + field.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return parseDecimalAscii(field);  // ±inf beyond range, 0 below it
    if (error != std::errc())
        return std::nullopt;
    return value;
}

int columnNamed(const std::vector<std::string_view>& header, std::string_view name)
{
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return static_cast<int>(i);
    return -1;
}

void readCsvFixes(std::string_view text, const CsvColumns& columns, Flight& flight)
{
    std::vector<std::string_view> fields;
    // Room for a fix a line at once: growing by doubling would hold up to
    // three times the fixes for a moment.
    flight.fixes.reserve(flight.fixes.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t fieldsBefore = 0;  // of the line before
    while (!text.empty()) {
        const std::size_t left = text.size();
        const std::string_view line = takeLine(text);
        if (trimmed(line).empty())
            continue;
        splitFields(line, fields);
        if (isCutShort(line.size() == left, fields.size(), fieldsBefore)) {
            ++flight.skipped;
            continue;
        }
        fieldsBefore = fields.size();
        const std::optional<std::int64_t> time = timeOf(fieldAt(fields, columns.time), columns.timeFormat);
        const double lat = numberAt(fields, columns.lat);
        const double lon = numberAt(fields, columns.lon);
        // A DFM's position comes before its serial, which takes frames to decode.
        const std::string_view serial =
            fieldAt(fields, columns.validSerial) == "0" ? std::string_view() : fieldAt(fields, columns.serial);
        if (!time || fieldAt(fields, columns.validTime) == "0" || fieldAt(fields, columns.validPosition) == "0"
            || !isUsablePosition(lat, lon) || isOtherSerial(flight, serial)) {
            ++flight.skipped;
            continue;
        }
        Fix fix;
        fix.timeMs = *time;
        fix.lat = lat;
        fix.lon = lon;
        setReadings(fix,
                    {numberAt(fields, columns.altitude), numberAt(fields, columns.temperature),
                     numberAt(fields, columns.humidity), numberAt(fields, columns.verticalSpeed),
                     numberAt(fields, columns.pressure)},
                    flight.valuesLeftOut);
        flight.fixes.push_back(fix);
        if (flight.serial.isEmpty())
            flight.serial = textOf(serial);
        if (flight.type.isEmpty())
            flight.type = textOf(fieldAt(fields, columns.type));
    }
    orderFixes(flight);
}

}  // namespace tarnwick::flight
