// The sounding built from a flight: pressure measured or derived, bad data
// left out and counted, the surface parcel's CAPE and CIN on a closed-form
// case, levels every N metres, pressure read from the receivers' files, and
// the sounding CSV file.

#include "flight/flight_events.h"
#include "flight/landing/air_density.h"
#include "flight/read/read_flight.h"
#include "flight/sounding/parcel.h"
#include "flight/sounding/sounding.h"
#include "flight/write/sounding_facts.h"
#include "flight/sounding/thermodynamics.h"
#include "flight/write/sounding_csv.h"
#include "support/locale_guard.h"

#include "support/near.h"
#include "support/sounding_flights.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace tarnwick::flight;

namespace {

constexpr std::int64_t start = 1686566820000;  // 2023-06-12T10:47:00Z
// R_d = R / M_d (CODATA 2018 R, CIPM-2007 M_d) and ε = M_w / M_d, as MetPy derives them.
constexpr double rd = 8.314462618 / 28.96546e-3, epsilon = 18.015268 / 28.96546, g0 = 9.80665, kappa = 2.0 / 7;

Sounding soundingOf(const Flight& flight) { return buildSounding(flight, findEvents(flight)); }

const SoundingLevel* levelAt(const Sounding& s, double heightM)
{
    for (const SoundingLevel& l : s.levels)
        if (std::fabs(l.heightM - heightM) < 1e-6)
            return &l;
    return nullptr;
}

// The relative humidity (%) of air of mixing ratio w at p hPa and t °C, by
// the Magnus form of the dew point.
double humidityOf(double w, double p, double t)
{
    const double e = w * p / (epsilon + w);
    return 100 * e / (6.1094 * std::exp(17.625 * t / (t + 243.04)));
}

// A clean ascent at 5 m/s from 100 m, 6.5 K/km from 20 °C, 50 % humidity,
// no pressure measured.
Flight cleanAscent()
{
    return ascent(200, [](int i, Fix& f) {
        f.altitudeM = 100 + 5 * i;
        f.temperatureC = 20 - 0.0065 * 5 * i;
        f.humidityPct = 50;
    });
}

// The sounding with a launch (estimated, not heard) at launchAltM.
Sounding soundingLaunchedAt(const Flight& flight, double launchAltM)
{
    FlightEvents events = findEvents(flight);
    PlaceEvent launch;
    launch.timeMs = flight.fixes.front().timeMs - 600000;
    launch.lat = flight.fixes.front().lat;
    launch.lon = flight.fixes.front().lon;
    launch.altM = launchAltM;
    events.launch = launch;
    return buildSounding(flight, events);
}

// The text of the facts row `label` ("" without one), in the C locale.
QString factRow(const Sounding& s, const char* label)
{
    LocaleGuard c("C");
    for (const FactRow& row : soundingFacts(s))
        if (row.label == QLatin1String(label))
            return row.text;
    return QString();
}

// An ascent every 5 m from `bottomM` to `topM` cooling by 6.5 K/km from
// `bottomC`, 50 % humidity; `pressure(i, z)` the pressure measured at fix i.
Flight troposphere(double bottomM, double topM, double bottomC,
                   const std::function<double(int, double)>& pressure = {})
{
    return ascent(static_cast<int>((topM - bottomM) / 5) + 1, [&](int i, Fix& f) {
        f.altitudeM = bottomM + 5.0 * i;
        f.temperatureC = bottomC - 0.0065 * (f.altitudeM - bottomM);
        f.humidityPct = 50;
        if (pressure)
            f.pressureHpa = pressure(i, f.altitudeM);
    });
}

// The hydrostatic pressure of that troposphere from 15 °C and 1013.25 hPa at
// sea level, dry air and constant gravity: p₀ (T/T₀)^(g/(R_d Γ)).
double troposphereHpa(double z)
{
    return 1013.25 * std::pow((288.15 - 0.0065 * z) / 288.15, g0 / (rd * 0.0065));
}

}  // namespace

class TestSounding : public QObject {
    Q_OBJECT

private slots:
    // The hydrostatic derivation from the standard atmosphere's own
    // temperatures, level by level every 20 m from sea level, meets its
    // tables: 2.6500E+04 Pa at 10 km and 5.5293E+03 Pa at 20 km.
    void derivedPressureMeetsStandardAtmosphere()
    {
        const Flight flight = ascent(1001, [](int i, Fix& f) {
            f.altitudeM = 20.0 * i;
            f.temperatureC = standardTemperatureK(f.altitudeM) - 273.15;
        });
        const Sounding s = soundingOf(flight);
        QCOMPARE(s.levels.size(), std::size_t(1001));
        QVERIFY(s.pressureDerived);
        const SoundingLevel* at10 = levelAt(s, 10000);
        const SoundingLevel* at20 = levelAt(s, 20000);
        QVERIFY(at10 && at20);
        QVERIFY(at10->pressureDerived && at20->pressureDerived);
        QVERIFY_NEAR(at10->pressureHpa, 265.00, 0.5);
        QVERIFY_NEAR(at20->pressureHpa, 55.293, 0.5);
        // The tropopause of the standard atmosphere, 11 km geopotential.
        QCOMPARE(s.tropopauses.size(), std::size_t(1));
        QVERIFY_NEAR(s.tropopauses[0].heightM, 11019.0, 100);
        QVERIFY_NEAR(s.tropopauses[0].temperatureC, -56.5, 0.2);  // the grid's 100 m mean over the kink
        QVERIFY(!isKnown(s.capeJPerKg));  // no humidity, no parcel
        QVERIFY(!isKnown(s.precipitableWaterMm));
    }

    // The landing's air is the Skew-T's: on one ascent (standard
    // temperatures, humidity from 70 % at the ground to 10 % at 15 km, no
    // pressure measured) the landing's density ratio between two heights is
    // the sounding's p / T_v ratio between its levels there (within 1.5e-4:
    // the landing's layers of 250 m round the tropopause's kink).  Dry air
    // would be off by some 0.1 % low down, a constant g by 0.5 % at 15 km.
    void landingAirIsTheSoundingsAir()
    {
        const Flight flight = ascent(3001, [](int i, Fix& f) {
            f.altitudeM = 100 + 5.0 * i;
            f.temperatureC = standardTemperatureK(f.altitudeM) - 273.15;
            f.humidityPct = 70 - 0.004 * f.altitudeM;
        });
        const Sounding s = soundingOf(flight);
        const AirDensity air = AirDensity::ofFlight(flight.fixes);
        QVERIFY(air.measured());
        const auto soundingDensity = [&](const SoundingLevel& l) {
            return l.pressureHpa / virtualTemperatureOfAirK(l.temperatureC, l.dewPointC, l.pressureHpa);
        };
        const SoundingLevel* bottom = levelAt(s, 1000);
        QVERIFY(bottom);
        for (const double h : {100.0, 3000.0, 6000.0, 10000.0, 12000.0, 15000.0}) {
            const SoundingLevel* l = levelAt(s, h);
            QVERIFY(l);
            const double expected = soundingDensity(*l) / soundingDensity(*bottom);
            QVERIFY2(std::fabs(air.ratio(h) / air.ratio(1000) / expected - 1) < 1.5e-4,
                     qPrintable(QStringLiteral("%1 m: %2, the sounding's %3").arg(h).arg(air.ratio(h) / air.ratio(1000), 0, 'g', 8).arg(expected, 0, 'g', 8)));
        }
    }

    // Measured pressure is kept; a level without one gets it from the level
    // below, hydrostatically, and says so.
    void measuredPressureKept()
    {
        const Flight flight = ascent(5, [](int i, Fix& f) {
            f.altitudeM = 500 + 10.0 * i;
            f.temperatureC = 10;
            f.pressureHpa = i == 2 ? unknown : 950 - 1.2 * i;
        });
        const Sounding s = soundingOf(flight);
        QCOMPARE(s.levels.size(), std::size_t(5));
        QVERIFY(s.pressureDerived);
        QCOMPARE(s.levels[1].pressureHpa, 948.8);
        QVERIFY(!s.levels[1].pressureDerived);
        QVERIFY(s.levels[2].pressureDerived);
        // 10 m at 283.15 K: a factor of exp(−g·10 / (R_d·283.15)).
        QVERIFY_NEAR(s.levels[2].pressureHpa, 948.8 * std::exp(-9.80665 * 10 / (rd * 283.15)), 0.01);
        QCOMPARE(s.levels[3].pressureHpa, 950 - 3.6);
    }

    // Measured pressure is used only where it falls with height and agrees
    // with the hydrostatic pressure of the flight's own heights and
    // temperatures (within 1 hPa + 2 %); the rest is derived and the report
    // says where and why.  A sensor that agrees at fewer than half the levels
    // is not used at all.
    void measuredPressureChecked_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("rising");
        QTest::addColumn<int>("disagreeing");
        QTest::addColumn<QString>("text");
        QTest::newRow("agrees") << 0 << 0 << 0 << "measured";
        QTest::newRow("rises with height")
            << 1 << 0 << 2001
            << "derived from heights and temperatures: the measured pressure rose with height at 2001 of 2001 levels";
        // Readings above 1 100 hPa are no pressure (left out when read): -1 stands for every one read.
        QTest::newRow("±50 % zigzag")
            << 2 << 0 << -1
            << "derived from heights and temperatures: the measured pressure disagreed with them by over 1 hPa + 2 % "
               "at %1 of %1 levels";
        QTest::newRow("falls ten times too fast")
            << 3 << 0 << 2001
            << "derived from heights and temperatures: the measured pressure disagreed with them by over 1 hPa + 2 % "
               "at 2001 of 2001 levels";
        QTest::newRow("10 % low from 2 000 to 2 195 m")
            << 4 << 0 << 40
            << "measured; derived at levels 2000 m \u2026 2195 m: 40 where it disagreed with the heights and "
               "temperatures by over 1 hPa + 2 %";
        QTest::newRow("one reading 0.05 hPa above the one below")
            << 5 << 1 << 0 << "measured; derived at levels 5000 m \u2026 5000 m: 1 where it rose with height";
        QTest::newRow("a constant 40 % too high: no weather") << 6 << 0 << -1
            << "derived from heights and temperatures: the measured pressure disagreed with them by over 1 hPa + 2 % "
               "at %1 of %1 levels";
    }
    void measuredPressureChecked()
    {
        QFETCH(int, fault);
        QFETCH(int, rising);
        QFETCH(int, disagreeing);
        QFETCH(QString, text);
        const Flight flight = troposphere(0, 10000, 15, [fault](int i, double z) {
            const double p = troposphereHpa(z);
            switch (fault) {
            case 1: return 500 + 0.05 * z;
            case 2: return p * (i % 2 ? 1.5 : 0.5);
            case 3: return 1013.25 * std::pow(p / 1013.25, 10);
            case 4: return i >= 400 && i < 440 ? 0.9 * p : p;
            case 5: return i == 1000 ? troposphereHpa(z - 5) + 0.05 : p;
            case 6: return 1.4 * p;
            default: return p;
            }
        });
        int read = 0;
        for (const Fix& f : flight.fixes)
            read += f.pressureHpa <= 1100;
        if (disagreeing < 0) {
            disagreeing = read;
            text = text.arg(read);
        }
        const Sounding s = soundingOf(flight);
        const Sounding derived = soundingOf(troposphere(0, 10000, 15));
        QCOMPARE(s.levels.size(), std::size_t(2001));
        QCOMPARE(s.pressureLeftOut.measured, read);
        QCOMPARE(s.pressureLeftOut.rising, rising);
        QCOMPARE(s.pressureLeftOut.disagreeing, disagreeing);
        QCOMPARE(factRow(s, "Pressure"), text);
        // Every pressure used falls with height, and nothing impossible is given.
        for (std::size_t i = 1; i < s.levels.size(); ++i)
            QVERIFY(s.levels[i].pressureHpa <= s.levels[i - 1].pressureHpa);
        QVERIFY(s.precipitableWaterMm > 0);
        QVERIFY(!isKnown(s.capeJPerKg) || s.capeJPerKg <= maxCapeJPerKg);
        if (s.pressureLeftOut.distrusted) {
            // All derived: the very sounding of the flight without a barometer.
            QCOMPARE(s.precipitableWaterMm, derived.precipitableWaterMm);
            QCOMPARE(s.levels.back().pressureHpa, derived.levels.back().pressureHpa);
        } else {
            // Within the tolerance of the closed form everywhere.
            for (const SoundingLevel& l : s.levels)
                QVERIFY(std::fabs(l.pressureHpa - troposphereHpa(l.heightM)) <= 1 + 0.02 * l.pressureHpa);
            QVERIFY_NEAR(s.precipitableWaterMm, derived.precipitableWaterMm, 0.02 * derived.precipitableWaterMm);
        }
    }

    // What needs the column from the ground is given with the height it
    // starts at, or unknown when the first level lies over 1 km above the
    // launch; the parcel is named.
    void columnFromGround_data()
    {
        QTest::addColumn<double>("bottom");   // first level, m
        QTest::addColumn<double>("launch");   // launch height, m; NaN: no launch
        QTest::addColumn<QString>("water");
        QTest::addColumn<QString>("parcel");
        QTest::addColumn<QString>("freezing");
        QTest::newRow("first heard at 5 km, launched at sea level")
            << 5000.0 << 0.0 << "unknown (first level at 5000 m, 5000 m above the launch)"
            << "none from the ground (first level at 5000 m, 5000 m above the launch)"
            << "unknown below 5000 m (the first level, -17.5 \u00b0C)";
        QTest::newRow("first heard at 5 km, launch unknown")
            << 5000.0 << unknown << "(from 5000 m)" << "the lowest level heard, 5000 m (launch unknown)"
            << "below 5000 m (the first level, -17.5 \u00b0C)";
        QTest::newRow("first heard 600 m above the launch")
            << 600.0 << 0.0 << "(from 600 m)" << "the lowest level heard, 600 m, 600 m above the launch" << "2308 m";
        QTest::newRow("heard from the launch") << 100.0 << 100.0 << "(from 100 m)" << "surface, 100 m" << "2308 m";
    }
    void columnFromGround()
    {
        QFETCH(double, bottom);
        QFETCH(double, launch);
        QFETCH(QString, water);
        QFETCH(QString, parcel);
        QFETCH(QString, freezing);
        // 15 °C at 0 m, 6.5 K/km: −17.5 °C at 5 km, 0 °C at 2 308 m.
        const Flight flight = troposphere(bottom, 10000, 15 - 0.0065 * bottom);
        const Sounding s = isKnown(launch) ? soundingLaunchedAt(flight, launch) : soundingOf(flight);
        QVERIFY2(factRow(s, "Precipitable water").endsWith(water), qPrintable(factRow(s, "Precipitable water")));
        QCOMPARE(factRow(s, "Parcel"), parcel);
        const bool missing = water.startsWith(QLatin1String("unknown"));
        QCOMPARE(s.columnMissing, missing);
        QCOMPARE(isKnown(s.precipitableWaterMm), !missing);
        QCOMPARE(isKnown(s.capeJPerKg), !missing);
        QCOMPARE(isKnown(s.lcl.pressureHpa), !missing);
        QCOMPARE(s.parcelTemperatureC.empty(), missing);
        if (missing)
            QCOMPARE(factRow(s, "CAPE"), QStringLiteral("unknown (no parcel from the ground)"));
        if (bottom < 1000) {
            QVERIFY_NEAR(s.freezingLevelsM.at(0), 15 / 0.0065, 1);
        } else {
            QVERIFY(s.freezingLevelsM.empty());
        }
        QCOMPARE(factRow(s, "Freezing level").left(freezing.size()), freezing);
    }

    // Freezing ground under a warm layer: every crossing given, the highest named.
    void freezingUnderWarmLayer()
    {
        const Flight flight = ascent(1201, [](int i, Fix& f) {
            f.altitudeM = 5.0 * i;
            f.temperatureC = f.altitudeM <= 1000 ? -3 + 6 * f.altitudeM / 1000 : 3 - 6 * (f.altitudeM - 1000) / 1000;
            f.humidityPct = 70;
        });
        const Sounding s = soundingOf(flight);
        QVERIFY(s.freezingBelowFirst);
        QCOMPARE(factRow(s, "Freezing level"),
                 QStringLiteral("below 0 m (the first level, -3.0 \u00b0C); crossed again at 500 m, 1500 m "
                                "(0 \u00b0C crossed 2 times; the highest at 1500 m)"));
    }

    // Temperatures that stop 500 m above the tropopause's lapse-rate break:
    // not determined, not "none".
    void tropopauseNotDetermined()
    {
        const Flight flight = ascent(2301, [](int i, Fix& f) {
            f.altitudeM = 5.0 * i;
            f.temperatureC = standardTemperatureK(f.altitudeM) - 273.15;
        });
        const Sounding s = soundingOf(flight);
        QVERIFY(s.tropopauses.empty());
        QCOMPARE(factRow(s, "Tropopause"),
                 QStringLiteral("not determined (temperatures end at 11500 m, within 2 km of a lapse-rate break at 11000 m)"));
        const Sounding low = soundingOf(troposphere(0, 8000, 15));
        QCOMPARE(factRow(low, "Tropopause"), QStringLiteral("none between 0 m and 8000 m (the temperatures heard)"));
    }

    // A superheated first level under a cap, a closed-form case: the parcel of
    // the first level (35 °C, dew point 15 °C, 1000 hPa) lifted along its
    // dry adiabat and pseudo-adiabat, in air whose virtual temperature is
    // the parcel's less a buoyancy b(x) chosen linear between points of
    // x = ln(1000 hPa / p): 0 at the ground, +2 K at x = 0.03 (the air just
    // above the ground colder than the parcel: superheated), 0 at 0.06, −3 K
    // at 0.2 (the cap), 0 at 0.35 (above the LCL, x ≈ 0.29), +4 K at 0.8, 0
    // at 1.1 (the EL), −4/3 K at 1.2.  The parcel's path is the library's
    // (its pieces are checked against MetPy's published values in
    // tst_sounding_physics); the areas are triangles:
    //   CAPE = R_d · 4 · 0.75 / 2 (from the LFC at 0.35 to the EL at 1.1)
    //   CIN  = R_d · (2 · 0.06 / 2 − 3 · 0.29 / 2) (from the ground to the LFC).
    // Free convection starting in the superheated layer would give CAPE
    // R_d · (0.06 − 0.435 + 1.5) and no CIN.
    void superheatedUnderCap()
    {
        const double t0 = 35 + 273.15, td0 = 15 + 273.15;
        const std::vector<std::pair<double, double>> bends{{0, 0}, {0.03, 2}, {0.06, 0}, {0.2, -3}, {0.35, 0}, {0.8, 4}, {1.1, 0}, {1.2, -4.0 / 3}};
        const auto buoyancy = [&](double x) {
            for (std::size_t k = 1; k < bends.size(); ++k)
                if (x <= bends[k].first + 1e-12) {
                    const auto [x0, b0] = bends[k - 1];
                    const auto [x1, b1] = bends[k];
                    return b0 + (b1 - b0) * (x - x0) / (x1 - x0);
                }
            return bends.back().second;
        };
        std::vector<double> p, x;
        for (int i = 0; i <= 240; ++i) {
            x.push_back(i * 0.005);
            p.push_back(1000 * std::exp(-x.back()));
        }
        const std::vector<double> parcel = parcelTemperaturesK(p, t0, td0);
        const Lcl lcl = liftingCondensationLevel(1000, t0, td0);
        const double w0 = mixingRatio(saturationVapourPressureHpa(td0 - 273.15), 1000);
        QVERIFY(lcl.pressureHpa < 1000 * std::exp(-0.2) && lcl.pressureHpa > 1000 * std::exp(-0.35));
        std::vector<double> envK;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double w = p[i] >= lcl.pressureHpa ? w0 : saturationMixingRatio(parcel[i] - 273.15, p[i]);
            envK.push_back(virtualTemperatureK(parcel[i], w) - buoyancy(x[i]));  // dry air: its own virtual temperature
        }
        envK[0] = t0;  // the first level is the parcel's own air (humidity below)
        std::vector<double> z{0};
        for (std::size_t i = 1; i < p.size(); ++i) {
            const double tv0 = i == 1 ? virtualTemperatureK(t0, w0) : envK[i - 1];
            z.push_back(z.back() + rd * (tv0 + envK[i]) / 2 / g0 * 0.005);
        }
        const Flight flight = ascent(static_cast<int>(p.size()), [&](int i, Fix& f) {
            const std::size_t k = static_cast<std::size_t>(i);
            f.altitudeM = z[k];
            f.pressureHpa = p[k];
            f.temperatureC = envK[k] - 273.15;
            f.humidityPct = i == 0 ? 100 * saturationVapourPressureHpa(td0 - 273.15) / saturationVapourPressureHpa(35) : unknown;
        });
        const Sounding s = soundingOf(flight);
        QCOMPARE(s.levels.size(), p.size());
        QVERIFY(!s.pressureDerived);
        QVERIFY_NEAR(s.lcl.pressureHpa, lcl.pressureHpa, 1e-9);
        QVERIFY_NEAR(s.lfcPressureHpa, 1000 * std::exp(-0.35), 0.01);
        QVERIFY_NEAR(s.elPressureHpa, 1000 * std::exp(-1.1), 0.01);
        QVERIFY_NEAR(s.capeJPerKg, rd * 4 * 0.75 / 2, 0.5);
        QVERIFY_NEAR(s.cinJPerKg, rd * (2 * 0.06 / 2 - 3 * 0.29 / 2), 0.5);
    }

    // The shapes of bad data receivers write: left out of the profile and
    // counted, never drawn.
    void badData_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<int>("levels");
        QTest::newRow("temperature -252.5 °C") << 50 << "temperature" << -252.5 << 1 << 199;
        QTest::newRow("temperature unknown") << 50 << "temperature" << unknown << 1 << 199;
        QTest::newRow("temperature 40 K warmer a second later") << 80 << "temperature+" << 40.0 << 1 << 199;
        QTest::newRow("temperature 25 K colder a second later") << 80 << "temperature+" << -25.0 << 1 << 199;
        QTest::newRow("first fix bad") << 0 << "temperature" << -252.5 << 1 << 199;
        QTest::newRow("humidity 130 %") << 30 << "humidity" << 130.0 << 1 << 200;
        QTest::newRow("humidity 104 %: within the sensor's error") << 30 << "humidity" << 104.0 << 0 << 200;
        QTest::newRow("altitude 3 km above its neighbours") << 100 << "altitude+" << 3000.0 << 1 << 199;
        QTest::newRow("altitude unknown") << 100 << "altitude" << unknown << 1 << 199;
        QTest::newRow("pressure 5000 hPa") << 120 << "pressure" << 5000.0 << 1 << 200;
        QTest::newRow("the sonde sinks back 3 m: no new level, nothing bad") << 60 << "altitude+" << -8.0 << 0 << 199;
    }
    void badData()
    {
        QFETCH(int, index);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(int, leftOut);
        QFETCH(int, levels);
        Flight flight = cleanAscent();
        Fix& f = flight.fixes[static_cast<std::size_t>(index)];
        if (field == QLatin1String("temperature"))
            f.temperatureC = value;
        else if (field == QLatin1String("temperature+"))
            f.temperatureC += value;
        else if (field == QLatin1String("humidity"))
            f.humidityPct = value;
        else if (field == QLatin1String("altitude"))
            f.altitudeM = value;
        else if (field == QLatin1String("altitude+"))
            f.altitudeM += value;
        else
            f.pressureHpa = value;
        const Sounding s = soundingOf(flight);
        QCOMPARE(s.leftOut, leftOut);
        QCOMPARE(static_cast<int>(s.levels.size()), levels);
        const Sounding clean = soundingOf(cleanAscent());
        for (std::size_t i = 0; i < s.levels.size(); ++i) {
            const SoundingLevel& l = s.levels[i];
            QVERIFY(l.temperatureC > -100 && l.temperatureC < 60);
            QVERIFY(!isKnown(l.humidityPct) || l.humidityPct <= 105);
            QVERIFY(l.pressureHpa < 1100);
            QVERIFY(!isKnown(l.dewPointC) || l.dewPointC <= l.temperatureC);
            QVERIFY(i == 0 || l.heightM > s.levels[i - 1].heightM);
        }
        // The levels kept are those of the clean ascent: nothing else moved.
        QVERIFY(s.levels.size() <= clean.levels.size());
        QCOMPARE(s.levels.back().temperatureC, clean.levels.back().temperatureC);
        QVERIFY_NEAR(s.levels.back().pressureHpa, clean.levels.back().pressureHpa, 0.05);
    }

    // A flight with no usable level gives an empty sounding, not a crash.
    void nothingUsable()
    {
        const Flight flight = ascent(30, [](int i, Fix& f) {
            f.altitudeM = 100 + 5 * i;
            f.temperatureC = -252.5;
        });
        const Sounding s = soundingOf(flight);
        QVERIFY(s.levels.empty());
        QCOMPARE(s.leftOut, 30);
        QVERIFY(s.tropopauses.empty());
        QVERIFY(!isKnown(s.capeJPerKg));
        QVERIFY(levelsEvery(s, 100).empty());
        QVERIFY(!isKnown(soundingOf(Flight{}).capeJPerKg));
    }

    // A flight first heard falling has no ascent heard: its fall, measured
    // from its second fix on, makes no level (the first has no temperature).
    void firstHeardFallingHasNoAscent()
    {
        const Flight flight = ascent(300, [](int i, Fix& f) {
            f.altitudeM = 5000 - 10 * i;
            f.temperatureC = i == 0 ? unknown : standardTemperatureK(f.altitudeM) - 273.15;
        });
        const FlightEvents events = findEvents(flight);
        QCOMPARE(events.burst, -1);
        QCOMPARE(events.fallFrom, 0);
        const Sounding s = buildSounding(flight, events);
        QVERIFY(s.levels.empty());
        QVERIFY(s.tropopauses.empty());
    }

    // A closed-form case: a dry surface parcel at 1000 hPa and 300 K in an
    // environment isothermal to 900 hPa, then following T₀ (p/900)^0.4 up to
    // 400 hPa; the parcel follows T₀ (p/1000)^κ (its LCL lies above 400 hPa)
    // and carries the same mixing ratio as its environment, so that
    //   CIN  = R_d ∫ (T_parcel − T_env) d ln p from 1000 hPa to the LFC,
    //   CAPE = the same from the LFC to 400 hPa,
    // with the LFC where the two powers meet.
    void capeAndCinClosedForm()
    {
        const double t0 = 300, p0 = 1000, pa = 900, k2 = 0.4, top = 400;
        const double w = 0.00003;  // dry air: dew point −52 °C at the bottom, 62 % humidity at the top
        const auto env = [&](double p) { return p >= pa ? t0 : t0 * std::pow(p / pa, k2); };
        std::vector<double> pressures;
        for (double p = p0; p >= top - 1e-9; p -= 1)
            pressures.push_back(p);
        std::vector<double> heights{0};
        for (std::size_t i = 1; i < pressures.size(); ++i)
            heights.push_back(heights.back() + rd * (env(pressures[i - 1]) + env(pressures[i])) / 2 / g0
                                                   * std::log(pressures[i - 1] / pressures[i]));
        const Flight flight = ascent(static_cast<int>(pressures.size()), [&](int i, Fix& f) {
            const double p = pressures[static_cast<std::size_t>(i)];
            f.altitudeM = heights[static_cast<std::size_t>(i)];
            f.pressureHpa = p;
            f.temperatureC = env(p) - 273.15;
            f.humidityPct = humidityOf(w, p, f.temperatureC);
        });
        const Sounding s = soundingOf(flight);
        QCOMPARE(s.levels.size(), pressures.size());
        QCOMPARE(s.leftOut, 0);
        QVERIFY(!s.pressureDerived);

        // ∫ T₀ (p/q)^k d ln p from p₁ to p₂ (p₁ > p₂, upwards) = T₀/k ((p₁/q)^k − (p₂/q)^k).
        const auto power = [&](double q, double k, double p1, double p2) {
            return t0 / k * (std::pow(p1 / q, k) - std::pow(p2 / q, k));
        };
        const double lfc = std::exp((kappa * std::log(p0) - k2 * std::log(pa)) / (kappa - k2));
        const double cin = rd * (power(p0, kappa, p0, lfc) - t0 * std::log(p0 / pa) - power(pa, k2, pa, lfc));
        const double cape = rd * (power(p0, kappa, lfc, top) - power(pa, k2, lfc, top));
        QVERIFY(cape > 500 && cin < -300);  // the case is a real one
        // The buoyancy of the unsaturated parcel: its closed form, through
        // the library's integration with the LCL put at the bottom.
        std::vector<double> parcelK, envK;
        for (const SoundingLevel& l : s.levels) {
            parcelK.push_back(s.parcelTemperatureC[static_cast<std::size_t>(&l - s.levels.data())] + 273.15);
            envK.push_back(l.temperatureC + 273.15);
        }
        std::vector<double> p;
        for (const SoundingLevel& l : s.levels)
            p.push_back(l.pressureHpa);
        const Buoyancy dry = parcelBuoyancy(p, parcelK, envK, p0);
        QVERIFY_NEAR(dry.lfcPressureHpa, lfc, 0.5);
        QVERIFY_NEAR(dry.capeJPerKg, cape, 0.01 * cape);
        QVERIFY_NEAR(dry.cinJPerKg, cin, 0.01 * -cin);
        // But the parcel's LCL lies above the ascent (its pressure known, its
        // height not): it never saturates, so free convection never starts.
        QVERIFY(s.lcl.pressureHpa < top);
        QVERIFY(!isKnown(s.lcl.heightM));
        QCOMPARE(s.capeJPerKg, 0.0);
        QCOMPARE(s.cinJPerKg, 0.0);
        QVERIFY(!isKnown(s.lfcPressureHpa));
        // Constant mixing ratio: PW = w/(1+w) Δp / g.
        QVERIFY_NEAR(s.precipitableWaterMm, w / (1 + w) * (p0 - top) * 100 / g0, 1e-4);
    }

    // The LCL within the ascent gets its height from the levels around it;
    // the parcel follows the dry adiabat below it.
    void lclWithinTheAscent()
    {
        const Flight flight = ascent(600, [](int i, Fix& f) {
            f.altitudeM = 10.0 * i;
            f.pressureHpa = 1000 * std::exp(-f.altitudeM / 8000);
            f.temperatureC = 25 - 0.0065 * f.altitudeM;
            f.humidityPct = i == 0 ? 100 * 12.28 / 31.68 : 40;  // dew point 10 °C at 25 °C
        });
        const Sounding s = soundingOf(flight);
        // MetPy's mountain problem: 801.14 hPa for 1000 hPa, 25 °C, 10 °C.
        QVERIFY_NEAR(s.lcl.pressureHpa, 801.14, 1.0);
        QVERIFY_NEAR(s.lcl.heightM, -8000 * std::log(s.lcl.pressureHpa / 1000), 10);
        QCOMPARE(s.parcelTemperatureC.size(), s.levels.size());
        QVERIFY_NEAR(s.parcelTemperatureC[100], 298.15 * std::pow(s.levels[100].pressureHpa / 1000, kappa) - 273.15, 1e-6);
    }

    // Every N metres: linear in height, pressure in its logarithm.
    void levelsEveryStep()
    {
        const Flight flight = ascent(150, [](int i, Fix& f) {
            f.altitudeM = 3 + 7.0 * i;
            f.temperatureC = 20 - 0.0065 * f.altitudeM;
            f.pressureHpa = 1000 * std::exp(-f.altitudeM / 8000);
            f.humidityPct = 50;
        });
        const Sounding s = soundingOf(flight);
        const std::vector<SoundingLevel> rows = levelsEvery(s, 100);
        QCOMPARE(rows.size(), std::size_t(10));  // 100 … 1000 m: the fixes span 3 … 1046 m
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double h = 100.0 * (k + 1);
            QCOMPARE(rows[k].heightM, h);
            QVERIFY_NEAR(rows[k].temperatureC, 20 - 0.0065 * h, 1e-9);
            QVERIFY_NEAR(rows[k].pressureHpa, 1000 * std::exp(-h / 8000), 1e-9);
            QVERIFY_NEAR(static_cast<double>(rows[k].timeMs - start), (h - 3) / 7 * 1000, 1);
            QVERIFY(!rows[k].pressureDerived);
        }
        QVERIFY(levelsEvery(s, 0).empty());
    }

    // auto_rx's pressure column and the telemetry's pressure member; −1 and
    // a missing value are unknown.
    void pressureRead()
    {
        const QByteArray log =
            "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n"
            "2021-05-06T11:12:13.000Z,S1234567,1001,52.12345,8.12345,1234.5,5.1,3.2,123.4,-12.3,45.6,873.25,RS92,403.001,12.3,-123,9,2.9,-1,-1\n"
            "2021-05-06T11:12:14.000Z,S1234567,1002,52.12351,8.12362,1239.7,5.2,3.3,124.1,-12.4,45.5,-1.0,RS41-SG,403.001,12.5,-121,9,2.9,-1,-1\n"
            "2021-05-06T11:12:15.000Z,S1234567,1003,52.12351,8.12362,1244.7,5.2,3.3,124.1,-12.4,45.5,4873.2,RS41-SG,403.001,12.5,-121,9,2.9,-1,-1\n";
        const Flight fromLog = readFlight(log, Source::AutoRx);
        QCOMPARE(fromLog.fixes.size(), std::size_t(3));
        QCOMPARE(fromLog.fixes[0].pressureHpa, 873.25);
        QVERIFY(!isKnown(fromLog.fixes[1].pressureHpa));  // auto_rx's "none measured": not counted
        QVERIFY(!isKnown(fromLog.fixes[2].pressureHpa));  // no air presses so: left out and counted
        QCOMPARE(fromLog.valuesLeftOut, 1);

        const QByteArray json = R"([
{"datetime": "2021-05-06T11:12:14Z", "lat": 52.1, "lon": 8.1, "alt": 1239.7, "serial": "S1", "pressure": 873.5},
{"datetime": "2021-05-06T11:12:15Z", "lat": 52.1, "lon": 8.1, "alt": 1244.8, "serial": "S1", "pressure": -1},
{"datetime": "2021-05-06T11:12:16Z", "lat": 52.1, "lon": 8.1, "alt": 1249.8, "serial": "S1"}])";
        const Flight fromJson = readFlight(json, Source::Json);
        QCOMPARE(fromJson.fixes.size(), std::size_t(3));
        QCOMPARE(fromJson.fixes[0].pressureHpa, 873.5);
        QVERIFY(!isKnown(fromJson.fixes[1].pressureHpa));
        QVERIFY(!isKnown(fromJson.fixes[2].pressureHpa));
    }

    // The CSV file: its header, empty fields for unknowns, numbers with the
    // point in every locale, no "-0".
    void csv()
    {
        SoundingLevel a;
        a.timeMs = start;
        a.lat = 52.2;
        a.lon = -8.123456789;
        a.heightM = 80;
        a.pressureHpa = 1003.456;
        a.pressureDerived = true;
        a.temperatureC = -0.001;
        a.humidityPct = 81.25;
        a.dewPointC = -2.9049;
        a.windDirectionDeg = 270;
        a.windSpeedMps = 4.5;
        SoundingLevel b = a;
        b.timeMs = start + 1500;
        b.pressureDerived = false;
        b.humidityPct = unknown;
        b.dewPointC = unknown;
        b.windDirectionDeg = unknown;
        b.windSpeedMps = unknown;
        const QByteArray expected =
            "time,pressure_hpa,height_m,temperature_c,dewpoint_c,relative_humidity_pct,"
            "wind_direction_deg,wind_speed_m_s,lat,lon,pressure_derived\n"
            "2023-06-12T10:47:00Z,1003.46,80,0,-2.9,81.3,270,4.5,52.2,-8.1234568,true\n"
            "2023-06-12T10:47:01.500Z,1003.46,80,0,,,,,52.2,-8.1234568,false\n";
        for (const char* locale : testLocales) {
            LocaleGuard guard(locale);
            QCOMPARE(writeSoundingCsv({a, b}), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestSounding)
#include "tst_sounding.moc"
