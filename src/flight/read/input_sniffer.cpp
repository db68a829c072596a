#include "flight/read/input_sniffer.h"

#include "flight/read/byte_order_mark.h"
#include "flight/read/csv_fixes.h"
#include "flight/flight_time.h"
#include "flight/read/gunzip.h"
#include "flight/read/log_layouts.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

// Of gzip data, what is inflated to tell its format: a header and a few lines.
constexpr int sniffedExpandedBytes = 64 * 1024;

bool isWholeNumber(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Source> sniffDataLine(const std::vector<std::string_view>& f)
{
    if (parseIsoTimeMs(f[0])) {
        if (isWholeNumber(f[2]))
            return Source::AutoRx;
        if (isWholeNumber(f[3]))
            return Source::Rdz;
        return std::nullopt;
    }
    if (f.size() >= 16 && (f[0] == "0" || f[0] == "1") && isWholeNumber(f[12]))
        return Source::RdzSdCard;
    return std::nullopt;
}

}  // namespace

std::optional<Source> sniffSource(const QByteArray& input)
{
    if (isGzip(input)) {
        // Nothing inflated (damaged from the start) or gzip again: the JSON
        // reader, which takes gzip data, says what is wrong with it.
        const QByteArray start = gunzipStart(input, sniffedExpandedBytes);
        if (start.isEmpty() || isGzip(start))
            return Source::Json;
        return sniffSource(start);
    }
    const QByteArray bytes = withoutByteOrderMark(input);
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string_view first = firstNonBlankLine(text);
    const std::size_t start = first.find_first_not_of(" \t");
    if (start != std::string_view::npos && (first[start] == '[' || first[start] == '{'))
        return Source::Json;
    if (const LogLayout* layout = layoutOfHeader(first))
        return layout->source;
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::string_view line = takeFirstNonBlankLine(text);
        splitFields(line, fields);
        if (fields.size() >= 5)
            return sniffDataLine(fields);
    }
    return std::nullopt;
}

}  // namespace tarnwick::flight
