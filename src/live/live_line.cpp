#include "live/live_line.h"

#include "flight/flight_facts.h"
#include "flight/flight_time.h"
#include "flight/write/estimate_notes.h"
#include "flight/write/report_json.h"
#include "text/number_text.h"

namespace tarnwick::live {

using namespace flight;

namespace {

void appendRounded(QByteArray& out, double value, Quantity quantity)
{
    const double v = roundedFact(value, quantity);
    if (isKnown(v))
        appendPlainDecimal(out, v);
    else
        out.append("null");
}

void appendTimeText(QByteArray& out, std::int64_t ms) { appendIsoTime(out, factTimeMs(ms)); }

// The number for people: rounded as the reports round it, with all its
// decimals (columns that keep their width), "?" when unknown.
// QByteArray::number ignores the locale.
void appendFigure(QByteArray& out, double value, Quantity quantity, int decimals)
{
    const double v = roundedFact(value, quantity);
    if (isKnown(v))
        out.append(QByteArray::number(v == 0 ? 0.0 : v, 'f', decimals));
    else
        out.append('?');
}

}  // namespace

QByteArray liveTextLine(const Flight& flight, const LiveEstimate& e, const std::optional<HunterPlace>& hunter)
{
    QByteArray out;
    const Fix& last = flight.fixes.back();
    out.append(flight.serial.isEmpty() ? QByteArray("?") : flight.serial.toUtf8());
    out.append(' ');
    appendTimeText(out, last.timeMs);
    out.append(' ');
    appendFigure(out, last.altitudeM, Quantity::HeightM, 0);
    out.append(" m ");
    appendFigure(out, e.verticalSpeedMps, Quantity::SpeedMps, 1);
    out.append(" m/s; ");
    const std::optional<PlaceEvent>& landing = e.events.landing;
    if (landing) {
        out.append(landing->heard ? "landed " : "landing ");
        appendTimeText(out, landing->timeMs);
        out.append(' ');
        appendFigure(out, landing->lat, Quantity::Degrees, 5);
        out.append(' ');
        appendFigure(out, landing->lon, Quantity::Degrees, 5);
        out.append(' ');
        appendFigure(out, landing->altM, Quantity::HeightM, 0);
        out.append(" m");
        if (!landing->heard) {
            out.append(" \xc2\xb1");
            appendFigure(out, e.ends.landing.radiusM, Quantity::HeightM, 0);
            out.append(" m");
        }
        if (hunter) {
            const Bearing b = bearingTo(*hunter, landing->lat, landing->lon);
            out.append("; hunter ");
            out.append(QByteArray::number(b.distanceM / 1000.0, 'f', 2));
            out.append(" km at ");
            out.append(QByteArray::number(b.bearingDeg, 'f', 0));
            out.append("\xc2\xb0");
        }
    } else {
        out.append("no landing predicted: ");
        out.append(noLandingText(e.ends.landing.why).toUtf8());
    }
    out.append('\n');
    return out;
}

QByteArray liveJsonLine(const Flight& flight, const LiveEstimate& e, const std::optional<HunterPlace>& hunter)
{
    QByteArray out;
    const Fix& last = flight.fixes.back();
    out.append("{\"serial\":");
    appendJsonString(out, flight.serial);
    out.append(",\"type\":");
    appendJsonString(out, flight.type);
    out.append(",\"time\":\"");
    appendTimeText(out, last.timeMs);
    out.append("\",\"lat\":");
    appendRounded(out, last.lat, Quantity::Degrees);
    out.append(",\"lon\":");
    appendRounded(out, last.lon, Quantity::Degrees);
    out.append(",\"alt\":");
    appendRounded(out, last.altitudeM, Quantity::HeightM);
    out.append(",\"vel_v\":");
    appendRounded(out, e.verticalSpeedMps, Quantity::SpeedMps);
    out.append(",\"fixes\":");
    out.append(QByteArray::number(static_cast<qulonglong>(flight.fixes.size())));
    out.append(",\"landing\":");
    const std::optional<PlaceEvent>& landing = e.events.landing;
    if (landing) {
        out.append("{\"time\":\"");
        appendTimeText(out, landing->timeMs);
        out.append("\",\"lat\":");
        appendRounded(out, landing->lat, Quantity::Degrees);
        out.append(",\"lon\":");
        appendRounded(out, landing->lon, Quantity::Degrees);
        out.append(",\"alt\":");
        appendRounded(out, landing->altM, Quantity::HeightM);
        out.append(landing->heard ? ",\"heard\":true" : ",\"heard\":false");
        if (!landing->heard) {
            out.append(",\"radius_m\":");
            appendRounded(out, e.ends.landing.radiusM, Quantity::HeightM);
            out.append(",\"ground\":\"");
            out.append(groundKindName(e.ends.landing.ground));
            out.append('"');
        }
        out.append('}');
    } else {
        out.append("null,\"no_landing\":");
        appendJsonString(out, noLandingText(e.ends.landing.why));
    }
    out.append(",\"hunter\":");
    if (hunter) {
        out.append("{\"lat\":");
        appendPlainDecimal(out, hunter->lat);
        out.append(",\"lon\":");
        appendPlainDecimal(out, hunter->lon);
        if (landing) {
            const Bearing b = bearingTo(*hunter, landing->lat, landing->lon);
            out.append(",\"distance_m\":");
            appendPlainDecimal(out, roundedFact(b.distanceM, Quantity::HeightM));
            out.append(",\"bearing_deg\":");
            appendPlainDecimal(out, roundedDecimals(b.bearingDeg, 1));
        } else {
            out.append(",\"distance_m\":null,\"bearing_deg\":null");
        }
        out.append('}');
    } else {
        out.append("null");
    }
    out.append("}\n");
    return out;
}

}  // namespace tarnwick::live
