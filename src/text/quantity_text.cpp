#include "text/quantity_text.h"

#include "text/locale_number.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

struct Rule {
    int factDecimals;   // of the value as shown
    int trackDecimals;  // in the base unit
    double shownPer;    // base units per shown unit (1000 for km)
    const char* unit;   // UTF-8, with its leading space, as shown to people
};

Rule ruleOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Count: return {0, 0, 1, ""};
    case Quantity::HeightM: return {0, 2, 1, " m"};
    case Quantity::SpeedMps: return {1, 2, 1, " m/s"};
    case Quantity::DistanceM: return {2, 0, 1000, " km"};
    case Quantity::DurationS: return {0, 0, 1, " s"};
    case Quantity::TemperatureC: return {1, 2, 1, " \u00b0C"};
    case Quantity::Degrees: return {5, 7, 1, "\u00b0"};
    case Quantity::PressureHpa: return {1, 2, 1, " hPa"};
    case Quantity::EnergyJPerKg: return {0, 0, 1, " J/kg"};
    case Quantity::WaterMm: return {1, 1, 1, " mm"};
    case Quantity::HumidityPct: return {1, 1, 1, " %"};
    case Quantity::DirectionDeg: return {0, 1, 1, "\u00b0"};
    case Quantity::RadiusM: return {0, 0, 1, " m"};
    case Quantity::ElevationDeg: break;
    }
    return {2, 2, 1, "\u00b0"};
}

bool isNumber(double value) { return std::isfinite(value) && std::fabs(value) <= largestFixedDecimal; }

double roundedShown(double value, const Rule& rule)
{
    const double scale = std::pow(10.0, rule.factDecimals);
    return std::round(value / rule.shownPer * scale) / scale + 0.0;  // + 0.0: no "-0"
}

// The decimals of the fact in its base unit (none for a distance rounded to 10 m).
int factBaseDecimals(const Rule& rule)
{
    return std::max(0, rule.factDecimals - static_cast<int>(std::lround(std::log10(rule.shownPer))));
}

}  // namespace

int quantityDecimals(Quantity quantity, Precision precision)
{
    const Rule rule = ruleOf(quantity);
    return precision == Precision::Fact ? rule.factDecimals : rule.trackDecimals;
}

double roundedFact(double value, Quantity quantity)
{
    if (!isNumber(value))
        return value;
    const Rule rule = ruleOf(quantity);
    return roundedShown(value, rule) * rule.shownPer;
}

bool appendQuantity(QByteArray& out, double value, Quantity quantity, Precision precision)
{
    if (!isNumber(value))
        return false;
    const Rule rule = ruleOf(quantity);
    // A fact is rounded as a number first (so that a distance goes to 10 m)
    // and then written with no more digits than its rule has.
    if (precision == Precision::Fact)
        return appendFixedDecimal(out, roundedFact(value, quantity), factBaseDecimals(rule));
    return appendFixedDecimal(out, value, rule.trackDecimals);
}

QString plainQuantityText(double value, Quantity quantity, Precision precision)
{
    QByteArray out;
    appendQuantity(out, value, quantity, precision);
    return QString::fromLatin1(out);
}

QString durationText(double seconds)
{
    const long long s = std::llround(roundedFact(seconds, Quantity::DurationS));
    return QStringLiteral("%1 h %2 min %3 s").arg(localeNumberText(s / 3600)).arg(s / 60 % 60).arg(s % 60);
}

QString plainFactText(double value, Quantity quantity)
{
    if (!isNumber(value))
        return QString();
    const Rule rule = ruleOf(quantity);
    return QString::number(roundedShown(value, rule), 'f', rule.factDecimals);  // locale-free
}

QString localeQuantityText(double value, Quantity quantity)
{
    if (!isNumber(value))
        return QString();
    if (quantity == Quantity::DurationS)
        return durationText(value);
    const Rule rule = ruleOf(quantity);
    const double shown = roundedShown(value, rule);
    if (quantity == Quantity::Count)
        return localeNumberText(std::llround(shown));
    return localeNumberText(shown, rule.factDecimals);
}

QString factText(double value, Quantity quantity)
{
    if (!isNumber(value))
        return QStringLiteral("unknown");
    if (quantity == Quantity::DurationS || quantity == Quantity::Count)
        return localeQuantityText(value, quantity);
    return localeQuantityText(value, quantity) + QString::fromUtf8(ruleOf(quantity).unit);
}

QString positionText(double lat, double lon)
{
    const double roundedLat = roundedFact(lat, Quantity::Degrees);
    const double roundedLon = roundedFact(lon, Quantity::Degrees);
    return QStringLiteral("%1\u00b0 %2, %3\u00b0 %4")
        .arg(plainFactText(std::fabs(roundedLat), Quantity::Degrees), QLatin1String(roundedLat < 0 ? "S" : "N"),
             plainFactText(std::fabs(roundedLon), Quantity::Degrees), QLatin1String(roundedLon < 0 ? "W" : "E"));
}

}  // namespace tarnwick
