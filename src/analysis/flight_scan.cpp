#include "analysis/flight_scan.h"

#include "analysis/data_model_error.h"
#include "analysis/record_members.h"
#include "state/program_state.h"

#include <cmath>

namespace tarnwick {

namespace {

constexpr long long minCorrelationRecords = 31;

struct AltTemp {
    const JsonValue* alt = nullptr;
    const JsonValue* temp = nullptr;
};

// `alt` and `temp` of a record, found in one pass over its members.
AltTemp altAndTemp(const JsonValue& record)
{
    static constexpr QStringView altName = u"alt";
    static constexpr QStringView tempName = u"temp";
    AltTemp found;
    for (std::size_t i = 0, n = record.size(); i < n; ++i) {
        const QString& name = record.nameAt(i);
        if (!found.alt && name == altName)
            found.alt = &record.at(i);
        else if (!found.temp && name == tempName)
            found.temp = &record.at(i);
        else
            continue;
        if (found.alt && found.temp)
            break;
    }
    return found;
}

}  // namespace

FlightScan scanFlight(const JsonValue& records)
{
    if (!records.isArray())
        throw DataModelError("records are not an array");
    FlightScan s;
    for (std::size_t i = 0, n = records.size(); i < n; ++i) {
        const JsonValue& record = records.at(i);
        if (!record.isObject())
            throw DataModelError("record is not an object");
        const AltTemp m = altAndTemp(record);
        if (!m.alt)
            continue;
        const double z = readAltitude(*m.alt);
        if (z >= s.maxAlt) {
            s.maxAlt = z;
            s.d1 = &record;
        } else if (z <= s.minAlt) {
            s.minAlt = z;
            s.d2 = &record;
        }
        if (!m.temp)
            continue;
        ++s.T;
        if (!(z < maxTempCorAlt))
            continue;
        const double y = readTemperature(*m.temp);
        if (y < s.minTemp) {
            s.minTemp = y;
            s.d3 = &record;
        }
        s.sumX += z;
        s.sumY += y;
        s.sumXX += z * z;
        s.sumYY += y * y;
        s.sumXY += z * y;
        ++s.N;
    }
    return s;
}

std::optional<double> altitudeTemperatureCorrelation(const FlightScan& s)
{
    if (s.N < minCorrelationRecords)
        return std::nullopt;
    const double n = static_cast<double>(s.N);
    const double num = n * s.sumXY - s.sumX * s.sumY;
    const double product = (n * s.sumXX - s.sumX * s.sumX) * (n * s.sumYY - s.sumY * s.sumY);
    if (!(product >= 0.0))
        return std::nullopt;  // negative through rounding, or NaN
    const double den = std::sqrt(product);
    if (den == 0.0 || !std::isfinite(den))
        return std::nullopt;
    return num / den;
}

}  // namespace tarnwick
