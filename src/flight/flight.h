#pragma once
// The flight model: what one input file tells of one balloon flight, whatever
// the receiver or service that wrote it.  Readers (one per input format) build
// it; the GPX 1.1, KML, report and page writers read it.
//
// Units: times in milliseconds since 1970-01-01T00:00:00Z (UTC); latitudes and
// longitudes in decimal degrees (WGS84); altitudes in metres above the datum
// Flight::heightDatum says: readers give their source's, the converter turns
// them into heights above mean sea level, the EGM96 geoid, before any output
// (flight/landing/sea_level_heights.h); temperatures in degrees Celsius;
// humidity in percent; speeds in metres per second, upwards positive;
// pressure in hectopascals.  A quantity the input does not give, or gives as
// its "unknown" sentinel, is NaN (see isKnown).

#include "text/number_text.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tarnwick::flight {

constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

// A quantity is known when it is a number a flight can hold: not NaN, not
// infinite (an overflowing number in the input is no measurement) and within
// ±largestFixedDecimal, so that every output can write it with its decimals.
inline bool isKnown(double v) { return std::isfinite(v) && std::fabs(v) <= largestFixedDecimal; }

// The input format a flight was read from.
enum class Source {
    AutoRx,     // radiosonde_auto_rx CSV log (with or without its header line)
    Rdz,        // rdzTTGOsonde log in the window's layout (ISO times)
    RdzSdCard,  // rdzTTGOsonde SD-card log (Unix seconds)
    Json,       // telemetry records: array, one per line, or gzip of either
    Radiosondy, // radiosondy.info export: ';'-separated station reports, newest first
};

// What the altitudes of a flight are measured from.
enum class HeightDatum {
    Ellipsoid,  // the WGS84 ellipsoid, as GPS receivers compute heights
    SeaLevel,   // mean sea level, the EGM96 geoid (as maps and terrain models give heights)
};

// The name of a format for messages: "auto_rx log", "rdzTTGOsonde log",
// "rdzTTGOsonde SD-card log", "JSON telemetry", "radiosondy.info export".
inline const char* sourceName(Source source)
{
    switch (source) {
    case Source::AutoRx: return "auto_rx log";
    case Source::Rdz: return "rdzTTGOsonde log";
    case Source::RdzSdCard: return "rdzTTGOsonde SD-card log";
    case Source::Json: return "JSON telemetry";
    case Source::Radiosondy: return "radiosondy.info export";
    }
    return "";
}

// Whether a source names the stations that heard each fix (Flight::stations).
inline bool namesStations(Source source) { return source == Source::Json || source == Source::Radiosondy; }

// A receiving station (JSON telemetry, radiosondy.info exports).
struct Station {
    QString callsign;
    double lat = unknown;  // degrees; unknown when the records give no position
    double lon = unknown;
};

// One position report of the sonde: a few numbers and where its stations
// stand in the flight's shared lists (a million fixes of a log hold no list
// of their own).
struct Fix {
    std::int64_t timeMs = 0;  // UTC
    double lat = 0.0;
    double lon = 0.0;
    double altitudeM = unknown;
    double temperatureC = unknown;
    double humidityPct = unknown;
    double verticalSpeedMps = unknown;
    double pressureHpa = unknown;  // as the sonde measured it; most types measure none
    std::uint32_t heardFrom = 0;   // its first entry in Flight::heardBy (JSON)
    std::uint32_t heardCount = 0;  // its number of entries there
};

// The stations that heard one fix: indices into Flight::stations.
class StationIndices {
public:
    StationIndices(const int* begin, const int* end) : begin_(begin), end_(end) {}
    const int* begin() const { return begin_; }
    const int* end() const { return end_; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool empty() const { return begin_ == end_; }
    int front() const { return *begin_; }
    int operator[](std::size_t i) const { return begin_[i]; }

private:
    const int* begin_;
    const int* end_;
};

// The time a station's copy of a fix has no receipt time (sorts last).
constexpr std::int64_t noReceiptTime = std::numeric_limits<std::int64_t>::max();

struct Flight {
    Source source = Source::AutoRx;
    QString serial;             // e.g. "S1234567"; empty when unknown
    QString type;               // sonde type, e.g. "RS41-SGP"; empty when unknown
    std::vector<Fix> fixes;     // in time order, one per time (copies merged)
    std::vector<Station> stations;
    // The stations of every fix, fix by fix (Fix::heardFrom, heardCount), each
    // fix's in ascending order, and beside each the time that station received
    // the fix (UTC milliseconds, or noReceiptTime when the record gives none).
    std::vector<int> heardBy;
    std::vector<std::int64_t> receivedMs;
    HeightDatum heightDatum = HeightDatum::SeaLevel;  // of every Fix::altitudeM
    int skipped = 0;            // reports left out: no usable position or time
    int valuesLeftOut = 0;      // values no sonde can report (overflowing or out of
                                // range, flight/read/sonde_ranges.h), left unknown

    StationIndices stationsOf(const Fix& fix) const
    {
        const int* first = heardBy.data() + fix.heardFrom;
        return {first, first + fix.heardCount};
    }
};

// Records that `stations` (ascending, no receipt times) heard fixes[fixIndex],
// replacing what it had: for flights made by hand.
inline void setStationsOf(Flight& flight, std::size_t fixIndex, const std::vector<int>& stations)
{
    Fix& fix = flight.fixes[fixIndex];
    fix.heardFrom = static_cast<std::uint32_t>(flight.heardBy.size());
    fix.heardCount = static_cast<std::uint32_t>(stations.size());
    flight.heardBy.insert(flight.heardBy.end(), stations.begin(), stations.end());
    flight.receivedMs.insert(flight.receivedMs.end(), stations.size(), noReceiptTime);
}

// The station that heard `fix` first: the earliest receipt time; among copies
// without one (or received at the same millisecond) the lowest index, that is
// the first callsign in alphabetical order, so that the answer never depends
// on the order of the records.  -1 when no station heard it.
inline int firstReceiverOf(const Flight& flight, const Fix& fix)
{
    int first = -1;
    std::int64_t firstMs = noReceiptTime;
    for (std::uint32_t i = fix.heardFrom; i < fix.heardFrom + fix.heardCount; ++i) {
        const int station = flight.heardBy[i];
        const std::int64_t ms = flight.receivedMs[i];
        if (first < 0 || ms < firstMs || (ms == firstMs && station < first)) {
            first = station;
            firstMs = ms;
        }
    }
    return first;
}

}  // namespace tarnwick::flight
