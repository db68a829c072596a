// The physics under the sounding, against published reference values and
// closed-form cases: dew point, dry and pseudo-adiabats, the lifting
// condensation level, CAPE and CIN, precipitable water, the WMO tropopause,
// freezing levels and wind from drift.

#include "flight/sounding/dew_point.h"
#include "flight/sounding/height_grid.h"
#include "flight/sounding/parcel.h"
#include "flight/sounding/precipitable_water.h"
#include "flight/sounding/pressure_profile.h"
#include "flight/sounding/thermodynamics.h"
#include "flight/sounding/tropopause.h"
#include "flight/sounding/wind_profile.h"

#include "support/near.h"

#include <QtTest>

#include <cmath>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr double zeroC = 273.15;
constexpr double rd = 8.314462618 / 28.96546e-3;  // R_d = R / M_d, J/(kg K) (CODATA 2018, CIPM-2007)

// A profile of piecewise-constant lapse rates on a grid of 100 m from 0 m:
// `lapse` holds pairs (top of the layer in m, lapse rate in K/km), bottom
// first; the surface is at 15 °C; pressure of the standard atmosphere (for
// the rule's 500 hPa bound only).
std::vector<GridLevel> textbookProfile(const std::vector<double>& lapse)
{
    std::vector<GridLevel> grid;
    double t = 15;
    std::size_t layer = 0;
    const double top = lapse[lapse.size() - 2];
    for (double z = 0; z <= top + 1e-6; z += 100) {
        grid.push_back({z, t, standardAtmospherePressureHpa(z)});
        while (layer + 2 < lapse.size() && z + 1e-6 >= lapse[layer])
            layer += 2;
        t -= lapse[layer + 1] * 0.1;
    }
    return grid;
}

}  // namespace

class TestSoundingPhysics : public QObject {
    Q_OBJECT

private slots:
    // Dew points of psychrometric tables (e.g. the U.S. National Weather
    // Service's): 20 °C at 50 % gives 9.3 °C.
    void dewPoint_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("dewPoint");
        QTest::newRow("20 °C, 50 %") << 20.0 << 50.0 << 9.3;
        QTest::newRow("25 °C, 60 %") << 25.0 << 60.0 << 16.7;
        QTest::newRow("30 °C, 80 %") << 30.0 << 80.0 << 26.2;
        QTest::newRow("10 °C, 50 %") << 10.0 << 50.0 << 0.1;
        QTest::newRow("saturated air: the temperature") << -12.5 << 100.0 << -12.5;
        QTest::newRow("over 100 % within the sensor's error: saturated") << 5.0 << 103.0 << 5.0;
    }
    void dewPoint()
    {
        QFETCH(double, temperature);
        QFETCH(double, humidity);
        QFETCH(double, dewPoint);
        QVERIFY_NEAR(dewPointC(temperature, humidity), dewPoint, 0.06);
    }

    void noDewPoint()
    {
        QVERIFY(!isKnown(dewPointC(20, 0)));
        QVERIFY(!isKnown(dewPointC(20, unknown)));
        QVERIFY(!isKnown(dewPointC(unknown, 50)));
        QVERIFY(!isKnown(dewPointC(-60, 1e-200)));  // far below any sensor: would be −240 °C
    }

    // The Magnus form at its own constants: 6.1094 hPa at 0 °C; at 20 °C
    // within 0.3 % of the 23.39 hPa of the Goff–Gratch tables (WMO).
    void saturationVapourPressure()
    {
        QVERIFY_NEAR(saturationVapourPressureHpa(0), 6.1094, 1e-9);
        QVERIFY_NEAR(saturationVapourPressureHpa(20), 23.39, 0.07);
        // Mixing ratio and vapour pressure invert each other.
        QVERIFY_NEAR(vapourPressureHpa(mixingRatio(12.3, 850), 850), 12.3, 1e-9);
    }

    // Dry adiabats: MetPy's documented dry_lapse from 1000 hPa at 15 °C.
    void dryAdiabat_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("temperature");
        QTest::newRow("925 hPa") << 925.0 << 8.65249458;
        QTest::newRow("850 hPa") << 850.0 << 1.92593808;
        QTest::newRow("700 hPa") << 700.0 << -12.91786723;
    }
    void dryAdiabat()
    {
        QFETCH(double, pressure);
        QFETCH(double, temperature);
        QVERIFY_NEAR(dryAdiabatK(1000, 15 + zeroC, pressure) - zeroC, temperature, 0.01);
    }

    // Pseudo-adiabats: MetPy's documented moist_lapse of a saturated parcel
    // from 925 hPa at 5 °C (its constants differ a little: within 0.1 K).
    void pseudoAdiabat_data()
    {
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("temperature");
        QTest::newRow("850 hPa") << 850.0 << 0.99635104;
        QTest::newRow("700 hPa") << 700.0 << -8.88958079;
        QTest::newRow("500 hPa") << 500.0 << -28.38862857;
        QTest::newRow("300 hPa") << 300.0 << -60.12003999;
        QTest::newRow("200 hPa") << 200.0 << -83.34321585;
    }
    void pseudoAdiabat()
    {
        QFETCH(double, pressure);
        QFETCH(double, temperature);
        QVERIFY_NEAR(pseudoAdiabatK(925, 5 + zeroC, pressure) - zeroC, temperature, 0.1);
        // Downwards the same curve back.
        QVERIFY_NEAR(pseudoAdiabatK(pressure, temperature + zeroC, 925) - zeroC, 5.0, 0.1);
    }

    // The LCL of MetPy's "mountain problem": 1000 hPa, 25 °C, dew point 10 °C
    // give 801.14 hPa and 6.73 °C.
    void liftingCondensation()
    {
        const Lcl lcl = liftingCondensationLevel(1000, 25 + zeroC, 10 + zeroC);
        QVERIFY_NEAR(lcl.pressureHpa, 801.14, 0.5);
        QVERIFY_NEAR(lcl.temperatureK - zeroC, 6.73, 0.05);
        // Saturated air condenses where it is.
        const Lcl saturated = liftingCondensationLevel(900, 280, 280);
        QVERIFY_NEAR(saturated.pressureHpa, 900.0, 1e-9);
    }

    // The parcel path: dry to the LCL, then on the pseudo-adiabat through it.
    void parcelPath()
    {
        const std::vector<double> p{1000, 900, 801.14, 700, 500};
        const std::vector<double> t = parcelTemperaturesK(p, 25 + zeroC, 10 + zeroC);
        QVERIFY_NEAR(t[1] - zeroC, dryAdiabatK(1000, 25 + zeroC, 900) - zeroC, 1e-9);
        QVERIFY_NEAR(t[2] - zeroC, 6.73, 0.1);
        const Lcl lcl = liftingCondensationLevel(1000, 25 + zeroC, 10 + zeroC);
        QVERIFY_NEAR(t[4], pseudoAdiabatK(lcl.pressureHpa, lcl.temperatureK, 500), 0.01);
    }

    // Buoyancy linear in ln p: closed-form areas.  Levels at p_0 e^(−x).
    void buoyancy_data()
    {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<std::vector<double>>("buoyancy");
        QTest::addColumn<double>("lcl");  // x of the parcel's LCL
        QTest::addColumn<double>("cape");
        QTest::addColumn<double>("cin");
        // Saturated from the bottom (LCL at x = 0):
        // −2 K to +2 K over one unit of ln p: crossing in the middle.
        QTest::newRow("CIN below, CAPE above") << std::vector<double>{0, 1} << std::vector<double>{-2, 2} << 0.0
                                               << rd * 0.5 << -rd * 0.5;
        QTest::newRow("warmer from the bottom: no CIN") << std::vector<double>{0, 0.5, 1}
                                                        << std::vector<double>{0, 4, 0} << 0.0 << rd * 2 << 0.0;
        QTest::newRow("never warmer: neither") << std::vector<double>{0, 1, 2} << std::vector<double>{0, -3, -1}
                                               << 0.0 << 0.0 << 0.0;
        // A stable layer between two buoyant ones counts within LFC to EL.
        QTest::newRow("pocket of negative buoyancy between") << std::vector<double>{0, 1, 2, 3, 4}
                                                             << std::vector<double>{-1, 1, -1, 1, -1} << 0.0
                                                             << rd * (0.5 - 0.5 + 0.5) << -rd * 0.25;
        QTest::newRow("buoyant at the top: to the top") << std::vector<double>{0, 1, 2} << std::vector<double>{-1, 1, 3} << 0.0
                                                        << rd * (0.25 + 2) << -rd * 0.25;
        // Free convection only from the LCL up.  A superheated layer at the
        // ground (the unsaturated parcel warmer than the air above it) is no
        // free convection: its area counts in the CIN up to the LFC.
        // Warmer to x = 2/3 (area 1/3), colder to 1.5 (area −5/6), warmer to 2 (area 1/2).
        QTest::newRow("superheated below the LCL, cap, free convection above")
            << std::vector<double>{0, 0.5, 1, 2} << std::vector<double>{0, 1, -2, 2} << 1.25 << rd * 0.5
            << rd * (1.0 / 3 - 5.0 / 6);
        QTest::newRow("warmer at the LCL: the LFC is the LCL")
            << std::vector<double>{0, 1, 2} << std::vector<double>{-1, 1, 3} << 1.5 << rd * (2 + 3) / 2 * 0.5 << 0.0;
        QTest::newRow("LCL above the levels: no free convection")
            << std::vector<double>{0, 1} << std::vector<double>{-2, 2} << 2.0 << 0.0 << 0.0;
    }
    void buoyancy()
    {
        QFETCH(std::vector<double>, x);
        QFETCH(std::vector<double>, buoyancy);
        QFETCH(double, lcl);
        QFETCH(double, cape);
        QFETCH(double, cin);
        std::vector<double> p, parcel, env;
        for (std::size_t i = 0; i < x.size(); ++i) {
            p.push_back(1000 * std::exp(-x[i]));
            env.push_back(250);
            parcel.push_back(250 + buoyancy[i]);
        }
        const Buoyancy b = parcelBuoyancy(p, parcel, env, 1000 * std::exp(-lcl));
        QVERIFY_NEAR(b.capeJPerKg, cape, 1e-6);
        QVERIFY_NEAR(b.cinJPerKg, cin, 1e-6);
    }

    // Constant mixing ratio w from 1000 to 500 hPa: PW = w/(1+w) Δp / g.
    void precipitableWater()
    {
        std::vector<double> p, w;
        for (double q = 1000; q >= 500; q -= 10) {
            p.push_back(q);
            w.push_back(0.01);
        }
        QVERIFY_NEAR(precipitableWaterMm(p, w), 0.01 / 1.01 * 50000 / 9.80665, 1e-6);
        // Layers without humidity are left out: the top half then.
        for (std::size_t i = 0; i < p.size() / 2; ++i)
            w[i] = unknown;
        QVERIFY_NEAR(precipitableWaterMm(p, w), 0.01 / 1.01 * (p[p.size() / 2] - 500) * 100 / 9.80665, 1e-6);
        QVERIFY(!isKnown(precipitableWaterMm(p, std::vector<double>(p.size(), unknown))));
    }

    // The WMO rule on textbook profiles: pairs of (layer top m, lapse K/km).
    void tropopause_data()
    {
        QTest::addColumn<std::vector<double>>("layers");
        QTest::addColumn<std::vector<double>>("expected");
        QTest::newRow("standard atmosphere: 11 km") << std::vector<double>{11000, 6.5, 20000, 0}
                                                    << std::vector<double>{11000};
        QTest::newRow("double tropopause") << std::vector<double>{10000, 6.5, 12500, 0, 16000, 5, 20000, 0}
                                           << std::vector<double>{10000, 16000};
        QTest::newRow("warming above counts as stable") << std::vector<double>{12000, 7, 20000, -2}
                                                        << std::vector<double>{12000};
        QTest::newRow("none: the flight stays in the troposphere") << std::vector<double>{9000, 6.5}
                                                                  << std::vector<double>{};
        QTest::newRow("none: ends 1 km above the stable layer's base")
            << std::vector<double>{11000, 6.5, 12000, 0} << std::vector<double>{};
        QTest::newRow("surface inversion below 500 hPa ignored")
            << std::vector<double>{1000, -5, 11500, 6.5, 20000, 0} << std::vector<double>{11500};
        QTest::newRow("stable layer under 2 km deep ignored")
            << std::vector<double>{8000, 6.5, 9000, 0, 12000, 6.5, 20000, 0} << std::vector<double>{12000};
        // Above 25 km a stratospheric wave cooling by 7.5 K/km over 2 km is no tropopause.
        QTest::newRow("stratospheric wiggle at 31 km: no second tropopause")
            << std::vector<double>{11000, 6.5, 29000, -1, 31000, 7.5, 35000, -2} << std::vector<double>{11000};
        QTest::newRow("no level cooling faster than 2 K/km below: none")
            << std::vector<double>{29000, 0, 31000, -1} << std::vector<double>{};
        QTest::newRow("second tropopause at 22 km: found")
            << std::vector<double>{11000, 6.5, 18000, 0, 20000, 5, 26000, 0} << std::vector<double>{11000, 20000};
        QTest::newRow("second stable layer without 1 km of cooling between: one")
            << std::vector<double>{10000, 6.5, 12500, 0, 13000, 5, 20000, 0} << std::vector<double>{10000};
    }
    void tropopause()
    {
        QFETCH(std::vector<double>, layers);
        QFETCH(std::vector<double>, expected);
        const std::vector<GridLevel> found = tropopauses(textbookProfile(layers));
        QCOMPARE(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            QVERIFY_NEAR(found[i].heightM, expected[i], 1e-6);
    }

    // Temperatures that end within 2 km of a lapse-rate break cannot decide
    // it: the search says where instead of "none".
    void tropopauseUndecided_data()
    {
        QTest::addColumn<std::vector<double>>("layers");
        QTest::addColumn<double>("undecided");
        QTest::newRow("ends 50 m above the break") << std::vector<double>{11000, 6.5, 11100, 0} << 11000.0;
        QTest::newRow("ends 1.9 km above it") << std::vector<double>{11000, 6.5, 12900, 0} << 11000.0;
        QTest::newRow("ends in the troposphere: nothing to decide") << std::vector<double>{9000, 6.5} << unknown;
        QTest::newRow("found: decided") << std::vector<double>{11000, 6.5, 13000, 0} << unknown;
    }
    void tropopauseUndecided()
    {
        QFETCH(std::vector<double>, layers);
        QFETCH(double, undecided);
        const TropopauseSearch search = findTropopauses(textbookProfile(layers));
        QCOMPARE(isKnown(search.undecidedM), isKnown(undecided));
        if (isKnown(undecided))
            QVERIFY_NEAR(search.undecidedM, undecided, 1e-6);
    }

    // A sonde's levels every 5 m with ±0.3 K of sensor ripple: the grid finds
    // the tropopause the raw lapse rates would not.
    void tropopauseThroughNoise()
    {
        std::vector<double> z, t, p;
        for (int i = 0; i * 5.0 <= 16000; ++i) {
            const double h = i * 5.0;
            z.push_back(h);
            t.push_back((h < 11000 ? 15 - 6.5 * h / 1000 : -56.5) + 0.3 * std::sin(i * 0.7));
            p.push_back(standardAtmospherePressureHpa(h));
        }
        const std::vector<GridLevel> found = tropopauses(heightGrid(z, t, p, 100));
        QCOMPARE(found.size(), std::size_t(1));
        QVERIFY_NEAR(found[0].heightM, 11000.0, 100);
        QVERIFY_NEAR(found[0].temperatureC, -56.5, 0.3);
        QVERIFY_NEAR(found[0].pressureHpa, standardAtmospherePressureHpa(11000), 2);
    }

    void freezingLevels_data()
    {
        QTest::addColumn<std::vector<double>>("layers");
        QTest::addColumn<std::vector<double>>("expected");
        // 15 °C at the ground, 6.5 K/km: 0 °C at 15 / 6.5 km.
        QTest::newRow("one") << std::vector<double>{5000, 6.5} << std::vector<double>{15000 / 6.5};
        // 15 °C, −10 K/km to 2 km (−5 °C), +10 K/km to 3 km (+5 °C), −10 K/km above.
        QTest::newRow("three, with a warm layer aloft") << std::vector<double>{2000, 10, 3000, -10, 5000, 10}
                                                        << std::vector<double>{1500, 2500, 3500};
        QTest::newRow("none: above freezing throughout") << std::vector<double>{1000, 6.5} << std::vector<double>{};
    }
    void freezingLevels()
    {
        QFETCH(std::vector<double>, layers);
        QFETCH(std::vector<double>, expected);
        const std::vector<double> found = freezingLevelsM(textbookProfile(layers));
        QCOMPARE(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            QVERIFY_NEAR(found[i], expected[i], 0.5);
    }

    // A sonde drifting at a known velocity while it swings 15 m around its
    // path every 8 s: the wind is the drift, whatever the swing.
    void windFromDrift_data()
    {
        QTest::addColumn<double>("east");
        QTest::addColumn<double>("north");
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("speed");
        QTest::newRow("westerly 10 m/s") << 10.0 << 0.0 << 270.0 << 10.0;
        QTest::newRow("northerly 5 m/s") << 0.0 << -5.0 << 0.0 << 5.0;
        QTest::newRow("south-westerly") << 6.0 << 6.0 << 225.0 << std::sqrt(72.0);
        QTest::newRow("easterly 20 m/s") << -20.0 << 0.0 << 90.0 << 20.0;
    }
    void windFromDrift()
    {
        QFETCH(double, east);
        QFETCH(double, north);
        QFETCH(double, direction);
        QFETCH(double, speed);
        constexpr double pi = 3.14159265358979323846;
        // Metres per degree on the WGS84 ellipsoid at 52° N.
        const double perDegreeNorth = 111266.0, perDegreeEast = 68677.0;
        Flight flight;
        for (int s = 0; s <= 300; ++s) {
            Fix f;
            f.timeMs = 1700000000000 + s * 1000LL;
            const double swingE = 15 * std::cos(2 * pi * s / 8), swingN = 15 * std::sin(2 * pi * s / 8);
            f.lat = 52 + (north * s + swingN) / perDegreeNorth;
            f.lon = 8 + (east * s + swingE) / perDegreeEast;
            flight.fixes.push_back(f);
        }
        const std::vector<Wind> winds = windProfile(flight, 0, 300);
        QCOMPARE(winds.size(), std::size_t(301));
        // Within a full window the swing moves the ends by at most 30 m in 60 s.
        for (int i : {30, 60, 150, 240, 270}) {
            const Wind& w = winds[static_cast<std::size_t>(i)];
            QVERIFY_NEAR(w.speedMps, speed, 0.51);
            const double off = std::remainder(w.directionDeg - direction, 360.0);
            QVERIFY_NEAR(off, 0.0, std::asin(0.51 / speed) * 180 / pi);
        }
    }

    // Fixes too far apart for a window give no wind rather than a guess.
    void noWindFromSparseFixes()
    {
        Flight flight;
        for (int s = 0; s < 3; ++s) {
            Fix f;
            f.timeMs = 1700000000000 + s * 120000LL;
            f.lat = 52 + s * 0.01;
            f.lon = 8;
            flight.fixes.push_back(f);
        }
        for (const Wind& w : windProfile(flight, 0, 2))
            QVERIFY(!isKnown(w.speedMps));
    }
};

QTEST_GUILESS_MAIN(TestSoundingPhysics)
#include "tst_sounding_physics.moc"
