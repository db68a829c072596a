#include "live/growing_flight.h"

#include "flight/landing/sea_level_heights.h"

#include "flight/read/byte_order_mark.h"
#include "flight/read/csv_fixes.h"
#include "flight/read/fix_order.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/input_sniffer.h"
#include "flight/read/json_flight_reader.h"
#include "flight/read/log_layouts.h"
#include "flight/flight_time.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace tarnwick::live {

using flight::Flight;
using flight::Source;

GrowingFlight::GrowingFlight(std::optional<Source> source) : source_(source) {}

namespace {

// The header line of a log starts its reading: a line the readers take as a
// header when it is the file's first (flight/read/log_layouts.cpp).
bool isHeaderLine(std::string_view line, const flight::LogLayout& layout)
{
    if (flight::layoutOfHeader(line) == &layout)
        return true;
    if (!layout.untimedFirstLineIsHeader)
        return false;
    std::vector<std::string_view> fields;
    flight::splitFields(line, fields);
    const auto time = static_cast<std::size_t>(layout.fallback.time);
    return time < fields.size() && !flight::parseIsoTimeMs(fields[time]);
}

}  // namespace

int GrowingFlight::appendLines(const QByteArray& input)
{
    if (!failure_.isEmpty() || input.isEmpty())
        return 0;
    QByteArray lines = input;
    if (!started_) {
        lines = flight::withoutByteOrderMark(lines);
        const std::string_view text(lines.constData(), static_cast<std::size_t>(lines.size()));
        if (flight::firstNonBlankLine(text).empty())
            return 0;  // blank lines alone: the format is not known yet
        started_ = true;
        if (!source_)
            source_ = flight::sniffSource(lines);
        if (!source_) {
            failure_ = QStringLiteral("not a flight log or telemetry the converter reads");
            return 0;
        }
        flight_.source = *source_;
        if (*source_ == Source::Json) {
            if (flight::firstNonBlankLine(text).substr(0, 1) == "[") {
                failure_ = QStringLiteral("a JSON array cannot be followed as it grows; one record a line (NDJSON) can");
                return 0;
            }
        } else {
            std::string_view rest = text;
            const std::string_view first = flight::takeFirstNonBlankLine(rest);
            if (isHeaderLine(first, flight::logLayout(*source_))) {
                header_ = QByteArray(first.data(), static_cast<int>(first.size())) + '\n';
                lines = lines.mid(static_cast<int>(rest.data() - text.data()));
            }
        }
    }
    Flight part;
    try {
        if (*source_ == Source::Json) {
            part = flight::readJsonFlight(lines);
        } else {
            // The header before every batch gives the reader its columns;
            // one buffer, reused, holds them.  The serial read so far keeps
            // the lines of another sonde out of the flight.
            scratch_.resize(0);
            scratch_.append(header_).append(lines);
            part = flight::readLog(std::string_view(scratch_.constData(), static_cast<std::size_t>(scratch_.size())),
                                   flight::logLayout(*source_), flight_.serial);
            if (scratch_.capacity() > 4 * (scratch_.size() + 4096))
                scratch_ = QByteArray();  // after a backlog: not held for one line a second
        }
    } catch (const flight::FlightReadError&) {
        // Lines that are no records at all (a stray array bracket): left out.
        ++flight_.skipped;
        return 0;
    }
    return appendFlight(std::move(part));
}

int GrowingFlight::appendFlight(Flight&& part)
{
    // Heights above sea level, as the converter reads finished files.
    flight::toSeaLevelHeights(part);
    flight_.heightDatum = part.heightDatum;
    if (flight_.serial.isEmpty())
        flight_.serial = part.serial;
    else if (!part.serial.isEmpty() && part.serial != flight_.serial && part.source == Source::Json) {
        // Records of another sonde, as the telemetry reader leaves them out.
        flight_.skipped += part.skipped + static_cast<int>(part.fixes.size());
        return 0;
    }
    if (flight_.type.isEmpty())
        flight_.type = part.type;
    flight_.skipped += part.skipped;
    flight_.valuesLeftOut += part.valuesLeftOut;
    if (part.fixes.empty())
        return 0;

    // The stations of the part by the flight's numbers.
    std::vector<int> stationOf(part.stations.size());
    for (std::size_t i = 0; i < part.stations.size(); ++i) {
        auto it = stationIndex_.constFind(part.stations[i].callsign);
        if (it == stationIndex_.constEnd()) {
            it = stationIndex_.insert(part.stations[i].callsign, int(flight_.stations.size()));
            flight_.stations.push_back(part.stations[i]);
        }
        stationOf[i] = it.value();
    }
    const std::size_t before = flight_.fixes.size();
    const bool inOrder = flight_.fixes.empty() || part.fixes.front().timeMs > flight_.fixes.back().timeMs;
    std::vector<std::pair<int, std::int64_t>> heard;
    for (const flight::Fix& fix : part.fixes) {
        flight::Fix copy = fix;
        heard.clear();
        for (std::uint32_t i = fix.heardFrom; i < fix.heardFrom + fix.heardCount; ++i)
            heard.emplace_back(stationOf[static_cast<std::size_t>(part.heardBy[i])], part.receivedMs[i]);
        std::sort(heard.begin(), heard.end());
        copy.heardFrom = static_cast<std::uint32_t>(flight_.heardBy.size());
        for (const auto& [station, ms] : heard) {
            flight_.heardBy.push_back(station);
            flight_.receivedMs.push_back(ms);
        }
        flight_.fixes.push_back(copy);
    }
    if (!inOrder)
        flight::orderFixes(flight_);  // a copy or a fix out of order: merged as the readers merge them
    return static_cast<int>(flight_.fixes.size()) - static_cast<int>(before);
}

}  // namespace tarnwick::live
