#include "flight/read/radiosondy_export.h"

#include "flight/flight_time.h"
#include "flight/read/csv_fixes.h"
#include "flight/read/fix_order.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/log_layouts.h"
#include "flight/read/unknown_values.h"

#include <QHash>

#include <algorithm>
#include <numeric>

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

// The fields of `line` split at ';', the last of `count` taking the rest of
// the line whole: the free-text description may hold a ';' of its own.
void splitRow(std::string_view line, std::size_t count, std::vector<std::string_view>& fields)
{
    fields.clear();
    while (fields.size() + 1 < count) {
        const std::size_t at = line.find(';');
        if (at == std::string_view::npos)
            break;
        fields.push_back(trimmed(line.substr(0, at)));
        line.remove_prefix(at + 1);
    }
    fields.push_back(trimmed(line));
}

// A field in double quotes, as a spreadsheet writes one holding ';' or '"',
// without them (a doubled quote inside stays doubled: the description is
// searched for words, never written back).
std::string_view unquoted(std::string_view field)
{
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return field.substr(1, field.size() - 2);
    return field;
}

std::string_view fieldAt(const std::vector<std::string_view>& fields, int column)
{
    return column >= 0 && std::size_t(column) < fields.size() ? unquoted(fields[std::size_t(column)])
                                                              : std::string_view();
}

double numberAt(const std::vector<std::string_view>& fields, int column)
{
    return fieldNumber(fieldAt(fields, column)).value_or(unknown);
}

// Where `key` + "=" starts a word of `description`: the text after it.
std::optional<std::string_view> afterKey(std::string_view description, std::string_view key)
{
    for (std::size_t at = description.find(key); at != std::string_view::npos; at = description.find(key, at + 1)) {
        const bool wordStart = at == 0 || isBlank(description[at - 1]) || description[at - 1] == '"';
        const std::size_t value = at + key.size();
        if (wordStart && value < description.size() && description[value] == '=')
            return description.substr(value + 1);
    }
    return std::nullopt;
}

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), int(s.size())); }

}  // namespace

double descriptionNumber(std::string_view description, std::string_view key)
{
    const std::optional<std::string_view> rest = afterKey(description, key);
    if (!rest)
        return unknown;
    // The longest number at its start: sign, digits, one point.
    std::size_t end = 0;
    if (end < rest->size() && ((*rest)[end] == '-' || (*rest)[end] == '+'))
        ++end;
    bool point = false;
    while (end < rest->size() && (((*rest)[end] >= '0' && (*rest)[end] <= '9') || ((*rest)[end] == '.' && !point))) {
        point = point || (*rest)[end] == '.';
        ++end;
    }
    return fieldNumber(rest->substr(0, end)).value_or(unknown);
}

std::string_view descriptionWord(std::string_view description, std::string_view key)
{
    const std::optional<std::string_view> rest = afterKey(description, key);
    if (!rest)
        return {};
    std::size_t end = 0;
    while (end < rest->size() && !isBlank((*rest)[end]) && (*rest)[end] != '"')
        ++end;
    return rest->substr(0, end);
}

Flight readRadiosondyExport(std::string_view text, const LogLayout& layout, const QString& sonde)
{
    Flight flight;
    flight.serial = sonde;
    flight.source = layout.source;
    flight.heightDatum = layout.heightDatum;
    std::vector<std::string_view> header;
    splitRow(takeFirstNonBlankLine(text), std::size_t(-1), header);
    const auto column = [&](LogQuantity q) { return columnNamed(header, layout.names[std::size_t(q)]); };
    const int time = column(LogQuantity::Time);
    const int lat = column(LogQuantity::Lat);
    const int lon = column(LogQuantity::Lon);
    const int serial = column(LogQuantity::Serial);
    const int altitude = column(LogQuantity::Altitude);
    const int station = columnNamed(header, layout.stationName);
    const int description = columnNamed(header, layout.descriptionName);
    if (time < 0 || lat < 0 || lon < 0)
        throw FlightReadError("its first line names no DateTime, Latitude and Longitude columns");
    // The description is the last column and may hold ';': the row is split
    // into as many fields as the header names, the last taking the rest.
    const std::size_t count = header.size();

    QHash<QString, int> stationIndex;
    std::vector<std::string_view> fields;
    flight.fixes.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t fieldsBefore = 0;  // of the row before
    // Some stations name the model alone ("RS41"), others its variant
    // ("RS41-SGP"): the variant is the sonde's type, whichever row comes first.
    std::string_view type;
    while (!text.empty()) {
        const std::size_t left = text.size();
        const std::string_view line = takeLine(text);
        if (trimmed(line).empty())
            continue;
        splitRow(line, count, fields);
        // The oldest row, last, cut short by a download that broke off.
        if (isCutShort(line.size() == left, fields.size(), fieldsBefore)) {
            ++flight.skipped;
            continue;
        }
        fieldsBefore = fields.size();
        const std::optional<std::int64_t> ms = parseIsoTimeMs(fieldAt(fields, time));
        const double latitude = numberAt(fields, lat);
        const double longitude = numberAt(fields, lon);
        if (!ms || !isUsablePosition(latitude, longitude) || isOtherSerial(flight, fieldAt(fields, serial))) {
            ++flight.skipped;
            continue;
        }
        const std::string_view words = fieldAt(fields, description);
        Fix fix;
        fix.timeMs = *ms;
        fix.lat = latitude;
        fix.lon = longitude;
        setReadings(fix,
                    {numberAt(fields, altitude), descriptionNumber(words, "t"), descriptionNumber(words, "h"),
                     descriptionNumber(words, "Clb"), descriptionNumber(words, "p")},
                    flight.valuesLeftOut);
        const std::string_view callsign = fieldAt(fields, station);
        if (!callsign.empty()) {
            const QString name = latin1(callsign);
            auto it = stationIndex.find(name);
            if (it == stationIndex.end()) {
                it = stationIndex.insert(name, int(flight.stations.size()));
                flight.stations.push_back(Station{name, unknown, unknown});
            }
            fix.heardFrom = std::uint32_t(flight.heardBy.size());
            fix.heardCount = 1;
            flight.heardBy.push_back(*it);
            flight.receivedMs.push_back(noReceiptTime);
        }
        flight.fixes.push_back(fix);
        if (flight.serial.isEmpty())
            flight.serial = latin1(fieldAt(fields, serial));
        const std::string_view word = descriptionWord(words, "Type");
        if (type.empty() || (word.size() > type.size() && word.substr(0, type.size()) == type))
            type = word;
    }
    flight.type = latin1(type);
    // The stations numbered in the order of their callsigns, as for JSON
    // telemetry, then the rows in time order, those of one time one fix.
    std::vector<int> order(flight.stations.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return flight.stations[std::size_t(a)].callsign < flight.stations[std::size_t(b)].callsign; });
    std::vector<int> newIndex(order.size());
    std::vector<Station> sorted;
    sorted.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newIndex[std::size_t(order[i])] = int(i);
        sorted.push_back(flight.stations[std::size_t(order[i])]);
    }
    flight.stations = std::move(sorted);
    for (int& s : flight.heardBy)
        s = newIndex[std::size_t(s)];
    orderFixes(flight);
    return flight;
}

}  // namespace tarnwick::flight
