#include "flight/write/sounding_facts.h"

#include "flight/sounding/pressure_check.h"
#include "text/locale_number.h"

#include <QStringList>

namespace tarnwick::flight {

namespace {

QString height(double m) { return factText(m, Quantity::HeightM); }

// "11019 m, 226.3 hPa"
QString levelText(const SoundingPoint& p)
{
    return height(p.heightM) + QStringLiteral(", ") + factText(p.pressureHpa, Quantity::PressureHpa);
}

double firstHeight(const Sounding& s) { return s.levels.front().heightM; }
double topHeight(const Sounding& s) { return s.levels.back().heightM; }

// Why a value of the column from the ground is unknown.
QString noColumn(const Sounding& s)
{
    return QStringLiteral("unknown (first level at %1, %2 above the launch)")
        .arg(height(firstHeight(s)), height(firstHeight(s) - s.launchAltM));
}

// " (from 112 m)": where the column's values start.
QString from(double heightM) { return QStringLiteral(" (from %1)").arg(height(heightM)); }

QString tropopauseText(const Sounding& s)
{
    QString text;
    for (const SoundingPoint& t : s.tropopauses)
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + levelText(t) + QStringLiteral(", ")
            + factText(t.temperatureC, Quantity::TemperatureC);
    if (!text.isEmpty())
        return text;
    if (isKnown(s.tropopauseUndecidedM))
        return QStringLiteral("not determined (temperatures end at %1, within 2 km of a lapse-rate break at %2)")
            .arg(height(topHeight(s)), height(s.tropopauseUndecidedM));
    return QStringLiteral("none between %1 and %2 (the temperatures heard)").arg(height(firstHeight(s)), height(topHeight(s)));
}

QString freezingText(const Sounding& s)
{
    const std::vector<double>& c = s.freezingLevelsM;
    QString crossings;
    for (double m : c)
        crossings += (crossings.isEmpty() ? QString() : QStringLiteral(", ")) + height(m);
    if (c.size() > 1)
        crossings += QStringLiteral(" (0 \u00b0C crossed %1 times; the highest at %2)")
                         .arg(localeNumberText(static_cast<long long>(c.size())), height(c.back()));
    if (s.freezingBelowFirst) {
        const QString head = QStringLiteral("%1 %2 (the first level, %3)")
                                 .arg(s.columnMissing ? QStringLiteral("unknown below") : QStringLiteral("below"),
                                      height(firstHeight(s)),
                                      factText(s.levels.front().temperatureC, Quantity::TemperatureC));
        return c.empty() ? head : head + QStringLiteral("; crossed again at ") + crossings;
    }
    if (c.empty())
        return QStringLiteral("none below %1 (where the temperatures end)").arg(height(topHeight(s)));
    return crossings;
}

QString parcelText(const Sounding& s)
{
    if (s.columnMissing)
        return QStringLiteral("none from the ground (first level at %1, %2 above the launch)")
            .arg(height(firstHeight(s)), height(firstHeight(s) - s.launchAltM));
    if (!isKnown(s.parcelFromM))
        return QStringLiteral("none (no humidity at the lowest levels)");
    if (s.surfaceParcel)
        return QStringLiteral("surface, %1").arg(height(s.parcelFromM));
    if (!isKnown(s.launchAltM))
        return QStringLiteral("the lowest level heard, %1 (launch unknown)").arg(height(s.parcelFromM));
    return QStringLiteral("the lowest level heard, %1, %2 above the launch")
        .arg(height(s.parcelFromM), height(s.parcelFromM - s.launchAltM));
}

QString energyText(const Sounding& s, double jPerKg)
{
    if (s.columnMissing)
        return QStringLiteral("unknown (no parcel from the ground)");
    if (s.capeImplausible)
        return QStringLiteral("unknown (computed beyond %1: the levels cannot be right)")
            .arg(factText(maxCapeJPerKg, Quantity::EnergyJPerKg));
    return factText(jPerKg, Quantity::EnergyJPerKg);
}

QString pressureText(const Sounding& s)
{
    const PressureLeftOut& o = s.pressureLeftOut;
    const QString tolerance = QStringLiteral("%1 hPa + %2 %").arg(localeNumberText(pressureToleranceHpa, 0),
                                                                   localeNumberText(pressureToleranceFraction * 100, 0));
    if (o.distrusted)
        return QStringLiteral("derived from heights and temperatures: the measured pressure %1 at %2 of %3 levels")
            .arg(o.mostlyRising ? QStringLiteral("rose with height")
                                : QStringLiteral("disagreed with them by over ") + tolerance,
                 localeNumberText(static_cast<long long>(o.rising + o.disagreeing)),
                 localeNumberText(static_cast<long long>(o.measured)));
    if (o.measured == 0)
        return QStringLiteral("derived from heights and temperatures");
    const bool someMissing = o.measured < static_cast<int>(s.levels.size());
    QString text = someMissing ? QStringLiteral("measured, derived where missing") : QStringLiteral("measured");
    if (o.rising + o.disagreeing == 0)
        return text;
    QStringList why;
    if (o.rising > 0)
        why << QStringLiteral("%1 where it rose with height").arg(localeNumberText(static_cast<long long>(o.rising)));
    if (o.disagreeing > 0)
        why << QStringLiteral("%1 where it disagreed with the heights and temperatures by over %2")
                   .arg(localeNumberText(static_cast<long long>(o.disagreeing)), tolerance);
    return text + QStringLiteral("; derived at levels %1 \u2026 %2: ").arg(height(o.fromM), height(o.toM))
        + why.join(QStringLiteral(", "));
}

}  // namespace

std::vector<FactRow> soundingFacts(const Sounding& s)
{
    std::vector<FactRow> rows;
    const auto add = [&rows](const char* label, const QString& text) { rows.push_back({QString::fromUtf8(label), text}); };
    if (s.levels.empty()) {
        add("Sounding", QStringLiteral("no level with height and temperature on the ascent"));
        return rows;
    }
    add("Tropopause", tropopauseText(s));
    add("Freezing level", freezingText(s));
    add("Parcel", parcelText(s));
    add("LCL", s.columnMissing ? noColumn(s) : isKnown(s.lcl.pressureHpa) ? levelText(s.lcl) : QStringLiteral("unknown"));
    add("CAPE", energyText(s, s.capeJPerKg));
    add("CIN", energyText(s, s.cinJPerKg));
    add("Precipitable water", s.columnMissing ? noColumn(s)
                              : isKnown(s.precipitableWaterMm)
                                  ? factText(s.precipitableWaterMm, Quantity::WaterMm) + from(firstHeight(s))
                                  : QStringLiteral("unknown"));
    add("Pressure", pressureText(s));
    if (s.leftOut > 0)
        add("Sounding left out",
            factText(s.leftOut, Quantity::Count) + QStringLiteral(" fixes with unknown or impossible values"));
    return rows;
}

}  // namespace tarnwick::flight
