#include "live/live_line.h"

#include "flight/flight_facts.h"
#include "flight/flight_time.h"
#include "flight/write/estimate_notes.h"
#include "flight/write/report_json.h"
#include "text/json_writer.h"

namespace tarnwick::live {

using namespace flight;

namespace {

void appendTimeText(QByteArray& out, std::int64_t ms) { appendIsoTime(out, factTimeMs(ms)); }

// The number for people: rounded as the reports round it, with all its
// decimals (columns that keep their width), in the shown unit (km for a
// distance), "?" when unknown; locale-free.
void appendFigure(QByteArray& out, double value, Quantity quantity)
{
    const QString text = plainFactText(value, quantity);
    out.append(text.isEmpty() ? QByteArray("?") : text.toLatin1());
}

// The time as every report gives it, quoted.
void appendQuotedTime(QByteArray& out, std::int64_t ms)
{
    out.append('"');
    appendTimeText(out, ms);
    out.append('"');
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
    appendFigure(out, last.altitudeM, Quantity::HeightM);
    out.append(" m ");
    appendFigure(out, e.verticalSpeedMps, Quantity::SpeedMps);
    out.append(" m/s; ");
    const std::optional<PlaceEvent>& landing = e.events.landing;
    if (landing) {
        out.append(landing->heard ? "landed " : "landing ");
        appendTimeText(out, landing->timeMs);
        out.append(' ');
        appendFigure(out, landing->lat, Quantity::Degrees);
        out.append(' ');
        appendFigure(out, landing->lon, Quantity::Degrees);
        out.append(' ');
        appendFigure(out, landing->altM, Quantity::HeightM);
        out.append(" m");
        if (!landing->heard) {
            out.append(" \xc2\xb1");
            appendFigure(out, e.ends.landing.radiusM, Quantity::RadiusM);
            out.append(" m");
        }
        if (hunter) {
            const Bearing b = bearingTo(*hunter, landing->lat, landing->lon);
            out.append("; hunter ");
            appendFigure(out, b.distanceM, Quantity::DistanceM);
            out.append(" km at ");
            appendFigure(out, b.bearingDeg, Quantity::DirectionDeg);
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
    {
        JsonObject o(out);
        const Fix& last = flight.fixes.back();
        o.string("serial", flight.serial);
        o.string("type", flight.type);
        appendQuotedTime(o.name("time"), last.timeMs);
        o.quantity("lat", last.lat, Quantity::Degrees);
        o.quantity("lon", last.lon, Quantity::Degrees);
        o.quantity("alt", last.altitudeM, Quantity::HeightM);
        o.quantity("vel_v", e.verticalSpeedMps, Quantity::SpeedMps);
        o.quantity("fixes", static_cast<double>(flight.fixes.size()), Quantity::Count);
        const std::optional<PlaceEvent>& landing = e.events.landing;
        if (landing) {
            JsonObject l(o.name("landing"));
            appendQuotedTime(l.name("time"), landing->timeMs);
            l.quantity("lat", landing->lat, Quantity::Degrees);
            l.quantity("lon", landing->lon, Quantity::Degrees);
            l.quantity("alt", landing->altM, Quantity::HeightM);
            l.boolean("heard", landing->heard);
            if (!landing->heard) {
                l.quantity("radius_m", e.ends.landing.radiusM, Quantity::RadiusM);
                l.string("ground", QLatin1String(groundKindName(e.ends.landing.ground)));
            }
        } else {
            o.null("landing");
            o.string("no_landing", noLandingText(e.ends.landing.why));
        }
        if (hunter) {
            JsonObject h(o.name("hunter"));
            h.quantity("lat", hunter->lat, Quantity::Degrees);
            h.quantity("lon", hunter->lon, Quantity::Degrees);
            if (landing) {
                const Bearing b = bearingTo(*hunter, landing->lat, landing->lon);
                h.quantity("distance_m", b.distanceM, Quantity::DistanceM);
                h.quantity("bearing_deg", b.bearingDeg, Quantity::DirectionDeg);
            } else {
                h.null("distance_m");
                h.null("bearing_deg");
            }
        } else {
            o.null("hunter");
        }
    }
    out.append('\n');
    return out;
}

}  // namespace tarnwick::live
