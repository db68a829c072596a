#include "flight/sounding/sounding.h"

#include "flight/physical_constants.h"
#include "flight/sounding/dew_point.h"
#include "flight/sounding/height_grid.h"
#include "flight/sounding/parcel.h"
#include "flight/sounding/precipitable_water.h"
#include "flight/sounding/pressure_check.h"
#include "flight/sounding/pressure_profile.h"
#include "flight/sounding/thermodynamics.h"
#include "flight/sounding/tropopause.h"
#include "flight/sounding/wind_profile.h"

#include <cmath>

namespace tarnwick::flight {

namespace {

constexpr double gridStepM = 100;       // the grid of the lapse-rate rules (height_grid.h)
constexpr double parcelSearchM = 100;   // the surface parcel: the lowest level with a dew point this near the bottom

// The last fix of the ascent: the top of the fall heard (the burst, or the
// top of a fall picked up below it: a flight first heard falling has no
// ascent, not one made of its fall's first fix), or without a fall the last
// fix (the levels keep only the fixes that rise above those before).
int ascentTop(const Flight& flight, const FlightEvents& events)
{
    return events.fallFrom >= 0 ? events.fallFrom : static_cast<int>(flight.fixes.size()) - 1;
}

bool plausibleHeight(double z) { return z >= -500 && z <= 60000; }
bool plausibleTemperature(double t) { return t >= -100 && t <= 60; }

// The fixes of the ascent that make levels, and the count of those with a
// value left out.
std::vector<SoundingLevel> screenedLevels(const Flight& flight, int first, int last, int& leftOut)
{
    std::vector<SoundingLevel> levels;
    const SoundingLevel* before = nullptr;
    for (int i = first; i <= last; ++i) {
        const Fix& f = flight.fixes[static_cast<std::size_t>(i)];
        bool out = false;
        const double dt = before ? (f.timeMs - before->timeMs) / 1000.0 : 0;
        if (!isKnown(f.altitudeM) || !plausibleHeight(f.altitudeM)
            || (before && std::fabs(f.altitudeM - before->heightM) > 50 + 100 * dt)) {
            ++leftOut;
            continue;
        }
        if (!isKnown(f.temperatureC) || !plausibleTemperature(f.temperatureC)
            || (before && std::fabs(f.temperatureC - before->temperatureC) > 5 + 0.5 * dt)) {
            ++leftOut;
            continue;
        }
        SoundingLevel level;
        level.timeMs = f.timeMs;
        level.lat = f.lat;
        level.lon = f.lon;
        level.heightM = f.altitudeM;
        level.temperatureC = f.temperatureC;
        level.humidityPct = f.humidityPct;
        if (isKnown(f.humidityPct) && f.humidityPct > 105) {
            level.humidityPct = unknown;
            out = true;
        }
        level.pressureHpa = f.pressureHpa;
        if (isKnown(f.pressureHpa) && f.pressureHpa > 1100) {
            level.pressureHpa = unknown;
            out = true;
        }
        leftOut += out;
        if (before && level.heightM <= before->heightM)
            continue;  // not above the level before: no new level (the sonde swings, or a frame came twice)
        level.dewPointC = dewPointC(level.temperatureC, level.humidityPct);
        levels.push_back(level);
        before = &levels.back();
    }
    return levels;
}

double mixingRatioOf(const SoundingLevel& l, double pressureHpa)
{
    return isKnown(l.dewPointC) ? mixingRatio(saturationVapourPressureHpa(l.dewPointC), pressureHpa) : 0.0;
}

double virtualK(const SoundingLevel& l, double pressureHpa)
{
    return virtualTemperatureOfAirK(l.temperatureC, l.dewPointC, pressureHpa);
}

// Checks the measured pressures, leaves out those that cannot be right and
// derives the missing ones.
void fillPressures(Sounding& s)
{
    std::vector<SoundingLevel>& levels = s.levels;
    std::vector<double> z, tv, measured;
    for (const SoundingLevel& l : levels) {
        z.push_back(l.heightM);
        // The humidity's share needs a pressure: the measured one, or the standard atmosphere's.
        const double p = isKnown(l.pressureHpa) ? l.pressureHpa : standardAtmospherePressureHpa(l.heightM);
        tv.push_back(virtualK(l, p));
        measured.push_back(l.pressureHpa);
    }
    const PressureCheck check = checkMeasuredPressure(z, tv, measured);
    PressureLeftOut& out = s.pressureLeftOut;
    out.distrusted = check.distrusted;
    out.mostlyRising = check.mostlyRising;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const PressureVerdict v = check.verdicts[i];
        out.measured += v != PressureVerdict::none;
        if (v != PressureVerdict::rising && v != PressureVerdict::disagrees)
            continue;
        (v == PressureVerdict::rising ? out.rising : out.disagreeing) += 1;
        out.fromM = isKnown(out.fromM) ? out.fromM : levels[i].heightM;
        out.toM = levels[i].heightM;
        levels[i].pressureHpa = unknown;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SoundingLevel& l = levels[i];
        if (isKnown(l.pressureHpa))
            continue;
        l.pressureDerived = s.pressureDerived = true;
        if (i == 0) {
            l.pressureHpa = check.anchored ? std::exp(check.anchorLogHpa) : standardAtmospherePressureHpa(l.heightM);
            continue;
        }
        const SoundingLevel& b = levels[i - 1];
        // The humidity's share of the virtual temperature at the level's
        // own pressure, which the step changes by a fraction of a per mille.
        l.pressureHpa = hydrostaticPressureHpa(b.pressureHpa, b.heightM, virtualK(b, b.pressureHpa), l.heightM,
                                               virtualK(l, b.pressureHpa));
    }
}

// The height at pressureHpa, interpolated in the logarithm of pressure; unknown outside the levels.
double heightAt(const std::vector<SoundingLevel>& levels, double pressureHpa)
{
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const double a = levels[i].pressureHpa, b = levels[i + 1].pressureHpa;
        if ((a >= pressureHpa && pressureHpa >= b) || (a <= pressureHpa && pressureHpa <= b)) {
            const double f = a == b ? 0 : std::log(a / pressureHpa) / std::log(a / b);
            return levels[i].heightM + f * (levels[i + 1].heightM - levels[i].heightM);
        }
    }
    return unknown;
}

// The parcel of the lowest level with a dew point (within parcelSearchM of
// the first level): its LCL, its path, CAPE and CIN.
void liftParcel(Sounding& s)
{
    const std::vector<SoundingLevel>& levels = s.levels;
    std::size_t start = 0;
    while (start < levels.size() && !isKnown(levels[start].dewPointC)
           && levels[start].heightM <= levels.front().heightM + parcelSearchM)
        ++start;
    if (start >= levels.size() || !isKnown(levels[start].dewPointC))
        return;
    const SoundingLevel& surface = levels[start];
    s.parcelFromM = surface.heightM;
    s.surfaceParcel = isKnown(s.launchAltM) && surface.heightM <= s.launchAltM + parcelSearchM;
    const double t0 = surface.temperatureC + air::zeroCelsiusK;
    const double td0 = surface.dewPointC + air::zeroCelsiusK;
    const Lcl lcl = liftingCondensationLevel(surface.pressureHpa, t0, td0);
    s.lcl = {heightAt(levels, lcl.pressureHpa), lcl.pressureHpa, lcl.temperatureK - air::zeroCelsiusK};

    std::vector<double> p, parcelVirtual, envVirtual;
    for (std::size_t i = start; i < levels.size(); ++i)
        p.push_back(levels[i].pressureHpa);
    const std::vector<double> parcel = parcelTemperaturesK(p, t0, td0);
    const double w0 = mixingRatio(saturationVapourPressureHpa(surface.dewPointC), surface.pressureHpa);
    s.parcelTemperatureC.assign(levels.size(), unknown);
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double w = p[k] >= lcl.pressureHpa ? w0 : saturationMixingRatio(parcel[k] - air::zeroCelsiusK, p[k]);
        parcelVirtual.push_back(virtualTemperatureK(parcel[k], w));
        envVirtual.push_back(virtualK(levels[start + k], p[k]));
        s.parcelTemperatureC[start + k] = parcel[k] - air::zeroCelsiusK;
    }
    const Buoyancy b = parcelBuoyancy(p, parcelVirtual, envVirtual, lcl.pressureHpa);
    s.capeJPerKg = b.capeJPerKg;
    s.cinJPerKg = b.cinJPerKg;
    s.lfcPressureHpa = b.lfcPressureHpa;
    s.elPressureHpa = b.elPressureHpa;
    if (s.capeJPerKg > maxCapeJPerKg) {
        s.capeImplausible = true;
        s.capeJPerKg = s.cinJPerKg = unknown;
    }
}

}  // namespace

Sounding buildSounding(const Flight& flight, const FlightEvents& events)
{
    Sounding s;
    // From the launch when it was heard (a sonde heard on the ground before it
    // is not yet sounding), else from the first fix.
    const int first = events.launch && events.launch->heard && events.launch->fix >= 0 ? events.launch->fix
                    : events.first >= 0                                                ? events.first
                                                                                       : 0;
    const int last = ascentTop(flight, events);
    if (flight.fixes.empty() || last < first)
        return s;
    s.levels = screenedLevels(flight, first, last, s.leftOut);
    fillPressures(s);

    // Wind from the drift of every fix of the ascent, the levels' among them.
    const std::vector<Wind> winds = windProfile(flight, first, last);
    std::size_t w = 0;
    for (SoundingLevel& l : s.levels) {
        while (flight.fixes[static_cast<std::size_t>(first) + w].timeMs != l.timeMs)
            ++w;
        l.windDirectionDeg = winds[w].directionDeg;
        l.windSpeedMps = winds[w].speedMps;
    }

    std::vector<double> z, t, p, mixing;
    for (const SoundingLevel& l : s.levels) {
        z.push_back(l.heightM);
        t.push_back(l.temperatureC);
        p.push_back(l.pressureHpa);
        mixing.push_back(isKnown(l.dewPointC) ? mixingRatioOf(l, l.pressureHpa) : unknown);
    }
    const std::vector<GridLevel> grid = heightGrid(z, t, p, gridStepM);
    const TropopauseSearch search = findTropopauses(grid);
    for (const GridLevel& g : search.found)
        s.tropopauses.push_back({g.heightM, g.pressureHpa, g.temperatureC});
    s.tropopauseUndecidedM = search.undecidedM;
    s.freezingLevelsM = freezingLevelsM(grid);
    if (s.levels.empty())
        return s;
    s.freezingBelowFirst = s.levels.front().temperatureC <= 0;
    if (events.launch)
        s.launchAltM = events.launch->altM;
    s.columnMissing = isKnown(s.launchAltM) && s.levels.front().heightM > s.launchAltM + columnGapM;
    if (s.columnMissing)
        return s;  // neither the water below nor a parcel from the ground
    s.precipitableWaterMm = precipitableWaterMm(p, mixing);
    if (s.precipitableWaterMm < 0)
        s.precipitableWaterMm = unknown;  // only pressures rising with height give it; they are left out above
    liftParcel(s);
    return s;
}

std::vector<SoundingLevel> levelsEvery(const Sounding& sounding, double stepM)
{
    std::vector<SoundingLevel> out;
    const std::vector<SoundingLevel>& v = sounding.levels;
    if (v.empty() || !(stepM > 0))
        return out;
    const auto lerp = [](double a, double b, double f) { return isKnown(a) && isKnown(b) ? a + f * (b - a) : unknown; };
    using constants::pi;
    // Wind components (towards east and north) of a level, for interpolation.
    const auto component = [&](const SoundingLevel& l, bool east) {
        if (!isKnown(l.windSpeedMps))
            return unknown;
        if (!isKnown(l.windDirectionDeg))
            return 0.0;  // calm
        const double a = l.windDirectionDeg * pi / 180;
        return -l.windSpeedMps * (east ? std::sin(a) : std::cos(a));
    };
    std::size_t i = 0;
    for (long long k = static_cast<long long>(std::ceil(v.front().heightM / stepM));; ++k) {
        const double h = static_cast<double>(k) * stepM;
        if (h > v.back().heightM)
            break;
        while (i + 1 < v.size() && v[i + 1].heightM < h)
            ++i;
        const SoundingLevel& a = v[i];
        const SoundingLevel& b = i + 1 < v.size() ? v[i + 1] : v[i];
        const double f = b.heightM == a.heightM ? 0 : (h - a.heightM) / (b.heightM - a.heightM);
        SoundingLevel l;
        l.timeMs = a.timeMs + std::llround(f * static_cast<double>(b.timeMs - a.timeMs));
        l.lat = lerp(a.lat, b.lat, f);
        l.lon = lerp(a.lon, b.lon, f);
        l.heightM = h;
        l.pressureHpa = std::exp(lerp(std::log(a.pressureHpa), std::log(b.pressureHpa), f));
        l.pressureDerived = a.pressureDerived || b.pressureDerived;
        l.temperatureC = lerp(a.temperatureC, b.temperatureC, f);
        l.humidityPct = lerp(a.humidityPct, b.humidityPct, f);
        l.dewPointC = lerp(a.dewPointC, b.dewPointC, f);
        const double east = lerp(component(a, true), component(b, true), f);
        const double north = lerp(component(a, false), component(b, false), f);
        if (isKnown(east) && isKnown(north)) {
            l.windSpeedMps = std::hypot(east, north);
            if (l.windSpeedMps > 0)
                l.windDirectionDeg = std::fmod(std::atan2(-east, -north) * 180 / pi + 360, 360);
        }
        out.push_back(l);
    }
    return out;
}

}  // namespace tarnwick::flight
