#include "flight/read/json_flight_reader.h"

#include "text/data_model_error.h"
#include "text/geo_point.h"
#include "flight/read/csv_fixes.h"
#include "flight/read/fix_order.h"
#include "flight/read/flight_read_error.h"
#include "flight/flight_time.h"
#include "flight/read/unknown_values.h"
#include "text/json_reader.h"
#include "text/number_text.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace tarnwick::flight {

namespace {

// The members a record is read by.
enum Member {
    Datetime, Lat, Lon, Alt, Temp, Humidity, VelV, Pressure, Serial, Subtype, Type, Callsign, UploaderPosition,
    TimeReceived, MemberCount
};

constexpr char16_t const* memberNames[MemberCount] = {
    u"datetime", u"lat", u"lon", u"alt", u"temp", u"humidity", u"vel_v", u"pressure",
    u"serial", u"subtype", u"type", u"uploader_callsign", u"uploader_position", u"time_received"};

// Where the members stand in a record, found by name once for all records
// that share their list of names (the JSON reader lets records of the same
// layout share one list), and found again for a record of another layout.
// The list is held, so that its place cannot be taken by another one.
class MemberPlaces {
public:
    const JsonValue* get(const JsonValue& record, Member m)
    {
        if (!known_ || record.nameList() != names_.constData() || record.size() != size_) {
            names_ = record.sharedNames();
            size_ = record.size();
            known_ = true;
            for (int i = 0; i < MemberCount; ++i)
                places_[i] = record.indexOf(memberNames[i]);
        }
        return places_[m] < 0 ? nullptr : &record.at(static_cast<std::size_t>(places_[m]));
    }

private:
    bool known_ = false;
    QVector<QString> names_;
    std::size_t size_ = 0;
    std::ptrdiff_t places_[MemberCount] = {};
};

double numberOf(const JsonValue* v)
{
    if (!v)
        return unknown;
    if (v->isNumber())
        return v->toDouble();
    if (v->isString())
        return readDecimalNotation(v->stringValue()).value_or(unknown);
    return unknown;
}

QString textOf(const JsonValue* v)
{
    if (!v)
        return {};
    if (v->isString())
        return v->stringValue();
    if (v->kind() == JsonValue::Kind::Integer)
        return v->integerDigits();
    if (v->isNumber())
        return shortestDecimal(v->toDouble());
    return {};
}

class RecordReader {
public:
    explicit RecordReader(Flight& flight) : flight_(flight) {}

    void read(const JsonValue& record)
    {
        if (!record.isObject()) {
            ++flight_.skipped;
            return;
        }
        const std::optional<std::int64_t> time = timeOf(places_.get(record, Datetime));
        const double lat = numberOf(places_.get(record, Lat));
        const double lon = numberOf(places_.get(record, Lon));
        const QString serial = textOf(places_.get(record, Serial));
        if (!time || !isUsablePosition(lat, lon) || (!flight_.serial.isEmpty() && serial != flight_.serial)) {
            ++flight_.skipped;
            return;
        }
        if (flight_.serial.isEmpty())
            flight_.serial = serial;
        if (flight_.type.isEmpty()) {
            flight_.type = textOf(places_.get(record, Subtype));
            if (flight_.type.isEmpty())
                flight_.type = textOf(places_.get(record, Type));
        }
        Fix fix;
        fix.timeMs = *time;
        fix.lat = lat;
        fix.lon = lon;
        setReadings(fix,
                    {numberOf(places_.get(record, Alt)), numberOf(places_.get(record, Temp)),
                     numberOf(places_.get(record, Humidity)), numberOf(places_.get(record, VelV)),
                     numberOf(places_.get(record, Pressure))},
                    flight_.valuesLeftOut);
        const QString callsign = textOf(places_.get(record, Callsign));
        if (!callsign.isEmpty()) {
            fix.heardFrom = static_cast<std::uint32_t>(flight_.heardBy.size());
            fix.heardCount = 1;
            flight_.heardBy.push_back(stationIndex(callsign, places_.get(record, UploaderPosition)));
            flight_.receivedMs.push_back(timeOf(places_.get(record, TimeReceived)).value_or(noReceiptTime));
        }
        flight_.fixes.push_back(fix);
    }

    // Numbers the stations in the order of their callsigns.
    void finish()
    {
        std::vector<int> order(flight_.stations.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return flight_.stations[a].callsign < flight_.stations[b].callsign; });
        std::vector<int> newIndex(order.size());
        std::vector<Station> sorted;
        sorted.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
            sorted.push_back(std::move(flight_.stations[static_cast<std::size_t>(order[i])]));
        }
        flight_.stations = std::move(sorted);
        for (int& s : flight_.heardBy)
            s = newIndex[static_cast<std::size_t>(s)];
        orderFixes(flight_);
    }

private:
    // The time in `v`, a string.
    std::optional<std::int64_t> timeOf(const JsonValue* v)
    {
        return v && v->isString() ? parseIsoTimeMs(asAscii(v->stringValue())) : std::nullopt;
    }

    // Times are ASCII; a string holding anything else is no time.
    std::string_view asAscii(const QString& s)
    {
        ascii_.clear();
        for (QChar c : s) {
            if (c.unicode() > 0x7F)
                return "-";
            ascii_.push_back(static_cast<char>(c.unicode()));
        }
        return ascii_;
    }

    // The index of the station `callsign`, which learns its position from the
    // first record that gives one.
    int stationIndex(const QString& callsign, const JsonValue* position)
    {
        auto it = stationIndices_.find(callsign);
        if (it == stationIndices_.end()) {
            it = stationIndices_.insert(callsign, static_cast<int>(flight_.stations.size()));
            flight_.stations.push_back(Station{callsign, unknown, unknown});
        }
        Station& station = flight_.stations[static_cast<std::size_t>(*it)];
        if (position && !isKnown(station.lat)) {
            try {
                const GeoPoint p = readGeoPoint(*position);
                if (isUsablePosition(p.lat, p.lon)) {
                    station.lat = p.lat;
                    station.lon = p.lon;
                }
            } catch (const DataModelError&) {
                // no position in this record
            }
        }
        return *it;
    }

    Flight& flight_;
    MemberPlaces places_;
    QHash<QString, int> stationIndices_;
    std::string ascii_;
};

char firstNonBlank(const QByteArray& text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c;
    return '\0';
}

// The service's nested shape, {"SERIAL": {"DATETIME": record, ...}, ...}: an
// object whose members are all objects, and which is no record itself.
bool isNestedShape(const JsonValue& document)
{
    if (!document.isObject() || document.size() == 0 || document.indexOf(u"datetime") >= 0)
        return false;
    for (std::size_t i = 0; i < document.size(); ++i)
        if (!document.at(i).isObject())
            return false;
    return true;
}

// One object per line (NDJSON), lines ending in a line feed, a carriage
// return or both; a blank line is no record, a line that holds no JSON value
// is left out and counted.
void readLines(const QByteArray& text, RecordReader& reader, Flight& flight)
{
    std::string_view rest(text.constData(), static_cast<std::size_t>(text.size()));
    while (!rest.empty()) {
        const std::string_view line = takeLine(rest);
        const QByteArray bytes = QByteArray::fromRawData(line.data(), static_cast<int>(line.size()));
        if (firstNonBlank(bytes) == '\0')
            continue;
        if (const std::optional<JsonValue> record = readJson(bytes, JsonStrings::Utf8))
            reader.read(*record);
        else
            ++flight.skipped;
    }
}

}  // namespace

Flight readJsonFlight(const QByteArray& text)
{
    Flight flight;
    flight.source = Source::Json;
    // SondeHub's telemetry format gives "alt" in metres and names no datum;
    // the stations that upload nearly all of it, radiosonde_auto_rx and
    // rdzTTGOsonde (their records' software_name), send their decoders'
    // heights above the WGS84 ellipsoid (flight/read/log_layouts.cpp).
    flight.heightDatum = HeightDatum::Ellipsoid;
    RecordReader reader(flight);
    const char first = firstNonBlank(text);
    if (first == '[') {
        // Record by record: the document never stands whole in memory.
        if (!readJsonArray(text, JsonStrings::Utf8, [&](const JsonValue& record) { reader.read(record); }))
            throw FlightReadError("not a JSON array of records");
    } else if (first == '{') {
        // One document (the nested shape, or a single record over any number
        // of lines), else one record a line.  A file of lines stops being one
        // document at its second record, so the first try costs one record.
        const std::optional<JsonValue> document = readJson(text, JsonStrings::Utf8);
        if (document && isNestedShape(*document)) {
            for (std::size_t s = 0; s < document->size(); ++s)
                for (std::size_t r = 0; r < document->at(s).size(); ++r)
                    reader.read(document->at(s).at(r));
        } else if (document) {
            reader.read(*document);
        } else {
            readLines(text, reader, flight);
        }
    } else {
        throw FlightReadError("not JSON records");
    }
    reader.finish();
    return flight;
}

}  // namespace tarnwick::flight
