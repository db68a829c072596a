#include "live/payload_summary.h"

#include "flight/flight_time.h"
#include "flight/read/unknown_values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QTextCodec>

#include <cmath>

namespace tarnwick::live {

using namespace flight;

const char* datagramName(Datagram kind)
{
    switch (kind) {
    case Datagram::Accepted: return "accepted";
    case Datagram::TooLong: return "too long";
    case Datagram::NotUtf8: return "not UTF-8";
    case Datagram::NotJson: return "not a JSON object";
    case Datagram::OtherType: return "of another type";
    case Datagram::Impossible: return "without a usable serial, time or position";
    case Datagram::Duplicate: return "duplicated";
    case Datagram::TooManySondes: return "of more sondes than followed at once (64)";
    case Datagram::Flooded: return "dropped in a flood";
    case Datagram::Count: break;
    }
    return "?";
}

namespace {

constexpr std::int64_t dayMs = 86'400'000;

// A number member, or NaN: JSON numbers, and numbers written as strings
// ("403.001 MHz" gives 403.001).
double numberOf(const QJsonObject& o, const char* name)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        const QString text = v.toString().trimmed().section(QLatin1Char(' '), 0, 0);
        bool ok = false;
        const double d = QLocale::c().toDouble(text, &ok);
        return ok ? d : unknown;
    }
    return unknown;
}

// A serial as it may name a file and a flight: 1 to 32 printable ASCII
// characters.
bool isUsableSerial(const QString& s)
{
    if (s.isEmpty() || s.size() > 32)
        return false;
    for (QChar c : s)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == QLatin1Char(',') || c == QLatin1Char('/'))
            return false;
    return true;
}

}  // namespace

std::optional<std::int64_t> timeOfDayNear(const QString& text, std::int64_t nearMs)
{
    const QByteArray t = text.toLatin1();
    // "HH:MM:SS" at least; any fraction after it, read by the ISO reader.
    if (t.size() < 8 || t.at(2) != ':' || t.at(5) != ':')
        return std::nullopt;
    const std::optional<std::int64_t> midnightBased =
        parseIsoTimeMs(std::string_view(QByteArray("1970-01-01T" + t + "Z").constData()));
    if (!midnightBased || *midnightBased < 0 || *midnightBased >= dayMs)
        return std::nullopt;
    const std::int64_t day = nearMs - ((nearMs % dayMs) + dayMs) % dayMs;
    std::int64_t best = day + *midnightBased;
    for (const std::int64_t other : {best - dayMs, best + dayMs})
        if (std::llabs(other - nearMs) < std::llabs(best - nearMs))
            best = other;
    return best;
}

Datagram readPayloadSummary(const QByteArray& datagram, std::int64_t receivedMs, PayloadSummary& s)
{
    if (datagram.size() > maxDatagramBytes)
        return Datagram::TooLong;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(datagram.constData(), datagram.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return Datagram::NotUtf8;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(datagram, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Datagram::NotJson;
    const QJsonObject o = document.object();
    if (o.value(QLatin1String("type")).toString() != QLatin1String("PAYLOAD_SUMMARY"))
        return Datagram::OtherType;

    s = PayloadSummary();
    s.serial = o.value(QLatin1String("callsign")).toString();
    const QString type = o.value(QLatin1String("subtype")).toString();
    s.type = type.isEmpty() ? o.value(QLatin1String("model")).toString() : type;
    if (s.type.size() > 32)
        s.type.truncate(32);
    s.freqMhz = numberOf(o, "freq");
    const double frame = numberOf(o, "frame");
    if (frame >= 0 && frame < 1e9)
        s.frame = static_cast<int>(frame);
    std::optional<std::int64_t> time;
    const QString datetime = o.value(QLatin1String("datetime")).toString();
    if (!datetime.isEmpty())
        time = parseIsoTimeMs(std::string_view(datetime.toLatin1().constData()));
    else
        time = timeOfDayNear(o.value(QLatin1String("time")).toString(), receivedMs);
    const double lat = numberOf(o, "latitude");
    const double lon = numberOf(o, "longitude");
    if (!isUsableSerial(s.serial) || !time || !isUsablePosition(lat, lon))
        return Datagram::Impossible;
    s.fix.timeMs = *time;
    s.fix.lat = lat;
    s.fix.lon = lon;
    setReadings(s.fix,
                {numberOf(o, "altitude"), numberOf(o, "temp"), numberOf(o, "humidity"), numberOf(o, "vel_v"),
                 numberOf(o, "pressure")},
                s.valuesLeftOut);
    if (!isKnown(s.fix.altitudeM))
        return Datagram::Impossible;  // a fix without a height tells the landing nothing
    return Datagram::Accepted;
}

}  // namespace tarnwick::live
