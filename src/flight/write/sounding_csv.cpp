#include "flight/write/sounding_csv.h"

#include "flight/flight_time.h"
#include "text/quantity_text.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

// `value` rounded by its quantity's rule for a track, shortest form
// ("1013.2", "5", "-0.25"); nothing when unknown.
void appendRounded(QByteArray& out, double value, Quantity quantity)
{
    out.append(',');
    appendQuantity(out, value, quantity, Precision::Track);
}

}  // namespace

QByteArray writeSoundingCsv(const std::vector<SoundingLevel>& levels)
{
    QByteArray out("time,pressure_hpa,height_m,temperature_c,dewpoint_c,relative_humidity_pct,"
                   "wind_direction_deg,wind_speed_m_s,lat,lon,pressure_derived\n");
    out.reserve(static_cast<int>(levels.size()) * 110 + out.size());
    for (const SoundingLevel& l : levels) {
        appendIsoTime(out, l.timeMs);
        appendRounded(out, l.pressureHpa, Quantity::PressureHpa);
        appendRounded(out, l.heightM, Quantity::HeightM);
        appendRounded(out, l.temperatureC, Quantity::TemperatureC);
        appendRounded(out, l.dewPointC, Quantity::TemperatureC);
        appendRounded(out, l.humidityPct, Quantity::HumidityPct);
        appendRounded(out, l.windDirectionDeg, Quantity::DirectionDeg);
        appendRounded(out, l.windSpeedMps, Quantity::SpeedMps);
        appendRounded(out, l.lat, Quantity::Degrees);
        appendRounded(out, l.lon, Quantity::Degrees);
        out.append(l.pressureDerived ? ",true\n" : ",false\n");
    }
    return out;
}

}  // namespace tarnwick::flight
