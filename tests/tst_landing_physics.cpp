// The physics under the landing estimate, against published values: the
// standard atmosphere's density, the fall law, the EGM96 geoid's undulation,
// lengths of a degree on the WGS84 ellipsoid, SRTM tile names, and the fit of
// the fall speed to noisy, gappy descents.

#include "flight/landing/air_density.h"
#include "flight/landing/fall_model.h"
#include "flight/landing/fall_path.h"
#include "flight/landing/wind_layers.h"
#include "flight/landing/fix_pairs.h"
#include "flight/landing/geoid.h"
#include "flight/landing/ground.h"
#include "flight/landing/local_offset.h"
#include "flight/quantile.h"
#include "flight/standard_atmosphere.h"

#include <QtTest>

#include <cmath>
#include <random>

Q_DECLARE_METATYPE(std::vector<double>)

using namespace tarnwick::flight;

namespace {

// Fixes falling at a constant `speedMps` from `topM`, one every `everyS`.
std::vector<Fix> steadyFall(double topM, double speedMps, int count, double everyS)
{
    std::vector<Fix> fixes;
    for (int i = 0; i < count; ++i) {
        Fix f;
        f.timeMs = std::int64_t(std::llround(i * everyS * 1000.0));
        f.lat = 50.0;
        f.lon = 8.0;
        f.altitudeM = topM - speedMps * i * everyS;
        fixes.push_back(f);
    }
    return fixes;
}

}  // namespace

class TestLandingPhysics : public QObject {
    Q_OBJECT

private slots:
    // The one quantile (flight/quantile.h), linear between ranks (type 7):
    // rank q (n - 1); the median of an even count the mean of the middle two.
    // Unsorted input, as every caller hands it.
    void quantileDefinition_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("expected");
        QTest::newRow("one value") << std::vector<double>{7} << 0.5 << 7.0;
        QTest::newRow("odd count: the middle") << std::vector<double>{9, 1, 5} << 0.5 << 5.0;
        QTest::newRow("even count: mean of the middle two") << std::vector<double>{4, 10, 1, 2} << 0.5 << 3.0;
        QTest::newRow("lowest") << std::vector<double>{4, 10, 1, 2} << 0.0 << 1.0;
        QTest::newRow("highest") << std::vector<double>{4, 10, 1, 2} << 1.0 << 10.0;
        QTest::newRow("quarter: rank 0.75") << std::vector<double>{4, 10, 1, 2} << 0.25 << 1.75;
        QTest::newRow("90 % of eleven: rank 9") << std::vector<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0} << 0.9 << 9.0;
        QTest::newRow("ties") << std::vector<double>{3, 3, 1, 3} << 0.5 << 3.0;
    }
    void quantileDefinition()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(double, q);
        QFETCH(double, expected);
        QCOMPARE(quantile(values, q), expected);
        if (q == 0.5)
            QCOMPARE(median(values), expected);
    }
    void quantileOfNone() { QVERIFY(std::isnan(quantile({}, 0.5))); }

    // v(h) = v0 * sqrt(rho0 / rho(h)) with the densities of the 1976 US
    // Standard Atmosphere's table (tst_standard_atmosphere); and
    // back to the sea-level speed.
    void fallLaw_data()
    {
        QTest::addColumn<double>("altitudeM");
        QTest::addColumn<double>("densityKgM3");
        QTest::newRow("sea level") << 0.0 << 1.2250;
        QTest::newRow("10 km") << 10000.0 << 0.41351;
        QTest::newRow("30 km") << 30000.0 << 0.018410;
    }
    void fallLaw()
    {
        QFETCH(double, altitudeM);
        QFETCH(double, densityKgM3);
        const double expected = 5.0 * std::sqrt(1.2250 / densityKgM3);
        QVERIFY(std::fabs(fallSpeedMps(5.0, altitudeM) / expected - 1) < 1e-3);
        QVERIFY(std::fabs(seaLevelSpeedMps(expected, altitudeM) / 5.0 - 1) < 1e-3);
    }

    // EGM96 undulations published beside the model: NGA's test points of
    // its interpolation program (spherical-harmonic values), and MATLAB's
    // documented examples of egm96geoid and geoidegm96.  The 15' grid
    // interpolated bilinearly keeps within a few decimetres of them; a wrong
    // row, column or wrap is off by metres.
    void geoidUndulation_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("undulationM");
        QTest::newRow("NGA 38.628N 90.221W") << 38.6281550 << 269.7791550 - 360.0 << -31.629;
        QTest::newRow("NGA 14.621S 54.979W") << -14.6212170 << 305.0211140 - 360.0 << -2.966;
        QTest::newRow("NGA 46.874N 102.449E") << 46.8743190 << 102.4487290 << -43.572;
        QTest::newRow("NGA 23.617S 133.875E") << -23.6174460 << 133.8747120 << 15.868;
        QTest::newRow("NGA 38.625N 0.0005W, across the grid's seam") << 38.6254730 << -0.0005 << 50.065;
        QTest::newRow("NGA 0.467S 0.0023E") << -0.4667440 << 0.0023000 << 17.330;
        QTest::newRow("Everest, egm96geoid") << 27.988056 << 86.925278 << -28.7444;
        QTest::newRow("42.4N 71.0E, geoidegm96") << 42.4 << 71.0 << -36.59;
        QTest::newRow("39.3N 77.2W, geoidegm96") << 39.3 << -77.2 << -33.01;
    }
    void geoidUndulation()
    {
        if (geoidGridPath().isEmpty())
            QFAIL("egm96_15.gtx not found: install proj-data (scripts/install-deps)");
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, undulationM);
        const double n = geoidUndulationM(lat, lon);
        QVERIFY2(std::fabs(n - undulationM) < 0.3, qPrintable(QString::number(n, 'f', 3)));
    }

    // A degree on the WGS84 ellipsoid: 110 574 m of latitude and 111 320 m
    // of longitude at the equator, 111 694 m of latitude near the pole,
    // 55 800 m of longitude at 60 degrees.  Steps of 0.01 degree, and the
    // same steps as a drift of 100 s.
    void localOffset_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("dLat");
        QTest::addColumn<double>("dLon");
        QTest::addColumn<double>("eastM");
        QTest::addColumn<double>("northM");
        QTest::newRow("north at the equator") << 0.0 << 0.01 << 0.0 << 0.0 << 1105.74;
        QTest::newRow("east at the equator") << 0.0 << 0.0 << 0.01 << 1113.20 << 0.0;
        QTest::newRow("north near the pole") << 89.9 << -0.01 << 0.0 << 0.0 << -1116.94;
        QTest::newRow("west at 60 N") << 60.0 << 0.0 << -0.01 << -558.0 << 0.0;
    }
    void localOffset()
    {
        QFETCH(double, lat);
        QFETCH(double, dLat);
        QFETCH(double, dLon);
        QFETCH(double, eastM);
        QFETCH(double, northM);
        const OffsetM o = offsetM(lat, 8.0, lat + dLat, 8.0 + dLon);
        QVERIFY2(std::fabs(o.eastM - eastM) < 0.5 && std::fabs(o.northM - northM) < 0.5,
                 qPrintable(QStringLiteral("%1 %2").arg(o.eastM).arg(o.northM)));
        double movedLat = lat, movedLon = 8.0;
        moveBy(movedLat, movedLon, o);
        QVERIFY(std::fabs(movedLat - (lat + dLat)) < 1e-7 && std::fabs(movedLon - (8.0 + dLon)) < 1e-7);
        // The wind of a sonde drifting the step in 100 s, from the earlier fix to the later.
        Fix from, to;
        from.lat = lat;
        from.lon = 8.0;
        from.timeMs = 1'000'000;
        to.lat = lat + dLat;
        to.lon = 8.0 + dLon;
        to.timeMs = from.timeMs + 100'000;
        const OffsetM wind = driftVelocityMps(from, to);
        QVERIFY2(std::fabs(wind.eastM - eastM / 100) < 0.005 && std::fabs(wind.northM - northM / 100) < 0.005,
                 qPrintable(QStringLiteral("%1 %2").arg(wind.eastM).arg(wind.northM)));
    }

    void offsetAcrossTheAntimeridian()
    {
        const OffsetM o = offsetM(0.0, 179.995, 0.0, -179.995);
        QVERIFY(std::fabs(o.eastM - 1113.20) < 0.5);
        double lat = 0.0, lon = 179.995;
        moveBy(lat, lon, o);
        QVERIFY(std::fabs(lon + 179.995) < 1e-7);
    }

    void srtmTileName_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("name");
        QTest::newRow("Hanoi") << 20.99 << 105.79 << "N20E105.hgt";
        QTest::newRow("Santiago") << -33.45 << -70.66 << "S34W071.hgt";
        QTest::newRow("just west of Greenwich") << 51.48 << -0.001 << "N51W001.hgt";
        QTest::newRow("just south of the equator") << -0.2 << 10.0 << "S01E010.hgt";
        QTest::newRow("on a tile's corner") << 48.0 << 11.0 << "N48E011.hgt";
        QTest::newRow("the antimeridian, east side") << -17.5 << 179.9 << "S18E179.hgt";
        QTest::newRow("the antimeridian, 180 as -180") << -17.5 << 180.0 << "S18W180.hgt";
        QTest::newRow("past the antimeridian, as the tile search counts") << -17.5 << 190.5 << "S18W170.hgt";
    }
    void srtmTileName()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, name);
        QCOMPARE(tarnwick::flight::srtmTileName(lat, lon), name);
    }

    void srtmTilesOfAnArea()
    {
        // 1 km from a tile corner, a 2 km circle covers four tiles; 100 m, one.
        QCOMPARE(srtmTileNames(47.995, 10.995, 2000.0),
                 (QStringList{"N48E010.hgt", "N48E011.hgt", "N47E010.hgt", "N47E011.hgt"}));
        QCOMPARE(srtmTileNames(47.995, 10.995, 100.0), QStringList{"N47E010.hgt"});
        QCOMPARE(srtmTileNames(0.5, 179.999, 1000.0), (QStringList{"N00E179.hgt", "N00W180.hgt"}));
    }

    // Pairs span at least 10 s; none reaches across a gap of over a minute.
    void fixPairsSkipGaps()
    {
        std::vector<Fix> fixes = steadyFall(10000.0, 10.0, 40, 2.0);  // 0..78 s
        for (std::size_t i = 20; i < fixes.size(); ++i)
            fixes[i].timeMs += 120'000;  // a gap of two minutes after fix 19
        for (const FixPair& p : fixPairs(fixes, 0, int(fixes.size()) - 1)) {
            const std::int64_t span = fixes[std::size_t(p.to)].timeMs - fixes[std::size_t(p.from)].timeMs;
            QVERIFY(span >= pairMinSpanMs && span <= pairMaxSpanMs);
            QVERIFY((p.from < 20) == (p.to < 20));
            QCOMPARE(verticalSpeedMps(fixes, p), -10.0);
        }
        QCOMPARE(int(fixPairs(fixes, 0, int(fixes.size()) - 1).size()), 2 * 15);
    }

    // The fit of the sea-level speed: robust against a bad frame's altitude,
    // a reception gap and jittery altitudes; nothing from too few fixes.
    // 200 m of fall is too short to tell how the speed changes with height:
    // it takes the line real descents keep.
    void fallFit_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("clean") << "";
        QTest::newRow("a spike of 2 km in the last fixes") << "spike";
        QTest::newRow("a gap of three minutes") << "gap";
        QTest::newRow("GPS noise of 3 m in altitude") << "noise";
    }
    void fallFit()
    {
        QFETCH(QString, fault);
        // Falling at the law's speed for v0 = 5 m/s at 3 km (nearly constant
        // over the 200 m measured).
        const double speedMps = fallSpeedMps(5.0, 3000.0);
        std::vector<Fix> fixes = steadyFall(3100.0, speedMps, 100, 1.0);
        if (fault == QLatin1String("spike"))
            fixes[95].altitudeM += 2000.0;
        if (fault == QLatin1String("gap"))
            for (std::size_t i = 50; i < fixes.size(); ++i)
                fixes[i].timeMs += 180'000;
        if (fault == QLatin1String("noise")) {
            std::mt19937 random(7);
            std::normal_distribution<double> metres(0.0, 3.0);
            for (Fix& f : fixes)
                f.altitudeM += metres(random);
        }
        const FallSpeedFit fit = fitFallSpeed(fixes, 0, int(fixes.size()) - 1);
        QVERIFY2(std::fabs(fit.seaLevelMps - 5.0) < 0.1, qPrintable(QString::number(fit.seaLevelMps)));
        QVERIFY(fit.lowMps <= fit.seaLevelMps && fit.seaLevelMps <= fit.highMps);
        QVERIFY(fit.pairs >= fitMinPairs);
        QCOMPARE(fit.perKmMps, typicalPerKmMps);
    }

    // The flight's own air: isothermal at 250 K, its density falls as
    // exp(-h / H), H = R T / (g M) = 7 316 m; a flight with its temperatures
    // over too short a span, or too few, keeps the standard atmosphere.
    void ownAirDensity_data()
    {
        QTest::addColumn<int>("fixes");
        QTest::addColumn<double>("spanM");
        QTest::addColumn<bool>("measured");
        QTest::newRow("200 fixes over 10 km") << 200 << 10000.0 << true;
        QTest::newRow("over 1 km only") << 200 << 1000.0 << false;
        QTest::newRow("10 fixes") << 10 << 10000.0 << false;
    }
    void ownAirDensity()
    {
        QFETCH(int, fixes);
        QFETCH(double, spanM);
        QFETCH(bool, measured);
        std::vector<Fix> flight = steadyFall(spanM, spanM / (fixes - 1), fixes, 1.0);
        for (Fix& f : flight)
            f.temperatureC = 250.0 - 273.15;
        const AirDensity air = AirDensity::ofFlight(flight);
        QCOMPARE(air.measured(), measured);
        // Isothermal air with gravity falling as (r0 / (r0 + z))²: ln rho falls
        // linearly in geopotential height, rho / rho0 = exp(-z' / H), H = R_d T / g0.
        const double scaleHeightM = 8.314462618 / 28.96546e-3 * 250.0 / 9.80665;
        for (const double h : {0.0, 3000.0, 9000.0}) {
            const double expected = measured ? std::exp(-geopotentialAltitudeM(h) / scaleHeightM)
                                             : standardAir(h).densityKgM3 / 1.225;
            QVERIFY2(std::fabs(air.ratio(h) / expected - 1) < 1e-6, qPrintable(QStringLiteral("%1 m: %2").arg(h).arg(air.ratio(h))));
        }
        // Sensor faults are no air: -273 (auto_rx's unknown) changes nothing.
        flight.front().temperatureC = -273.0;
        QCOMPARE(AirDensity::ofFlight(flight).ratio(5000.0), air.ratio(5000.0));
    }

    // A fall whose sea-level speed changes linearly with height, v0(h) =
    // a + b h, through isothermal air at 250 K (rho / rho0 = exp(-h / H),
    // H = R T / (g M)): it sinks at v0(h) exp(h / 2H), so from h1 to h2 it
    // takes, with c = 1 / 2H and the exponential integral Ei,
    //     t = exp(c a / b) / b * [Ei(-c (a + b h1) / b) - Ei(-c (a + b h2) / b)]
    // (for b = 0: (exp(-c h2) - exp(-c h1)) / (a c)).  Heard from 12 km to
    // 2 km, the fit finds the line, and the fall from 2 km to the ground
    // takes the closed-form time within 1 %.
    void linearSeaLevelSpeed_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("bPerKm");
        QTest::newRow("faster lower down") << 8.0 << -0.2;
        QTest::newRow("slower lower down") << 4.0 << 0.02;
        QTest::newRow("the same everywhere") << 6.0 << 0.0;
    }
    void linearSeaLevelSpeed()
    {
        QFETCH(double, a);
        QFETCH(double, bPerKm);
        const double b = bPerKm / 1000.0;
        const double scaleHeightM = 8.31432 * 250.0 / (9.80665 * 0.0289644);
        const double c = 1.0 / (2.0 * scaleHeightM);
        const auto fallS = [&](double fromM, double toM) {
            if (b == 0.0)
                return (std::exp(-c * toM) - std::exp(-c * fromM)) / (a * c);
            return std::exp(c * a / b) / b * (std::expint(-c * (a + b * fromM) / b) - std::expint(-c * (a + b * toM) / b));
        };
        // The ascent measures the air from the ground up (so that its sea
        // level is the isothermal one), then the descent.
        std::vector<Fix> fixes;
        for (double h = 0.0; h < 12'000.0; h += 50.0) {
            Fix f;
            f.timeMs = std::llround((h - 12'000.0) / 5.0 * 1000.0) - 1000;
            f.lat = 50.0;
            f.lon = 8.0;
            f.altitudeM = h;
            f.temperatureC = 250.0 - 273.15;
            fixes.push_back(f);
        }
        const int burst = int(fixes.size());
        for (double h = 12'000.0; h >= 2000.0; h -= 2.0) {
            Fix f;
            f.timeMs = std::llround(fallS(12'000.0, h) * 1000.0);
            f.lat = 50.0;
            f.lon = 8.0;
            f.altitudeM = h;
            f.temperatureC = 250.0 - 273.15;
            fixes.push_back(f);
        }
        const int last = int(fixes.size()) - 1;
        const AirDensity air = AirDensity::ofFlight(fixes);
        QVERIFY(air.measured());
        const FallSpeedFit fit = fitFallSpeed(fixes, burst, last, air);
        QVERIFY2(std::fabs(fit.perKmMps - bPerKm) < 0.01, qPrintable(QString::number(fit.perKmMps)));
        QVERIFY2(std::fabs(fit.at(2000.0) / (a + b * 2000.0) - 1) < 0.01, qPrintable(QString::number(fit.at(2000.0))));
        const FlightWinds winds = measureWinds(fixes, burst, last);
        const Ground ground(GroundOptions{0.0, {}});
        const PathPoint start{fixes.back().timeMs, 50.0, 8.0, 2000.0};
        const FallPath path = fallToGround(start, fit, 0.0, WindProfile(winds, WindChoice::Blended, 2000.0), ground, air);
        QVERIFY(path.points.size() >= 2);
        const double predictedS = double(path.points.back().timeMs - start.timeMs) / 1000.0;
        const double expectedS = fallS(2000.0, 0.0);
        QVERIFY2(std::fabs(predictedS / expectedS - 1) < 0.01, qPrintable(QStringLiteral("%1 s, not %2 s").arg(predictedS).arg(expectedS)));
    }

    // The wind below the lowest height measured (flight/landing/wind_layers.h),
    // u(z) = u(z_r) z / z_r, z_r no higher than the tropopause's 11 km, z at
    // least 10 m, against its closed form.
    void windBelowMeasured_data()
    {
        QTest::addColumn<double>("aboveGroundM");
        QTest::addColumn<double>("lowestAboveGroundM");
        QTest::addColumn<double>("factor");
        QTest::newRow("at the lowest height measured") << 1280.0 << 1280.0 << 1.0;
        QTest::newRow("above it") << 3000.0 << 1280.0 << 1.0;
        QTest::newRow("half way down") << 640.0 << 1280.0 << 0.5;
        QTest::newRow("10 m") << 10.0 << 1280.0 << 10.0 / 1280.0;
        QTest::newRow("below the floor: as at 10 m") << 1.0 << 1280.0 << 10.0 / 1280.0;
        QTest::newRow("on the ground") << 0.0 << 1280.0 << 10.0 / 1280.0;
        QTest::newRow("measured in the stratosphere, above the tropopause") << 15'000.0 << 20'000.0 << 1.0;
        QTest::newRow("measured in the stratosphere, 5.5 km") << 5500.0 << 20'000.0 << 0.5;
        QTest::newRow("measured down to the floor: kept") << 5.0 << 10.0 << 1.0;
        QTest::newRow("nothing measured: kept") << 5.0 << std::nan("") << 1.0;
    }
    void windBelowMeasured()
    {
        QFETCH(double, aboveGroundM);
        QFETCH(double, lowestAboveGroundM);
        QFETCH(double, factor);
        const OffsetM w = tarnwick::flight::windBelowMeasured({6.0, -8.0}, aboveGroundM, lowestAboveGroundM);
        QVERIFY2(std::fabs(w.eastM - 6.0 * factor) < 1e-12 && std::fabs(w.northM + 8.0 * factor) < 1e-12,
                 qPrintable(QStringLiteral("%1, %2").arg(w.eastM).arg(w.northM)));
    }

    // A fall through air with one steady wind U from h = 1 500 m to where it
    // stops, s.  First heard at 3 km (only the descent measured the air, down
    // to its lowest layer's bottom, 1 500 m), the sonde drifts below the last
    // fix a share of U times its fall time, nearly the height's mean of
    //     f(z) = max(z, 10) / z_r below z_r, 1 above,
    //     (1 / (z1 - z0)) integral from z0 to z1 of f(z) dz,
    // z counted from the surface the air moves over (S): z0 = s - S,
    // z1 = h - S, z_r = 1 500 m - S.  (The standard atmosphere's air thins by
    // 14 % over 1.5 km and the fall speed grows by 8 %: the sonde spends a
    // little less of its time up where the wind is strongest, which moves the
    // share below by up to 1.5 %.)  Falling to the ground at sea level that
    // is 0.50.  Stopped at 1 km by a ground that only stops the fall (a
    // replay's end in the air) the surface stays at sea level, 0.83; a
    // ground given at 1 km is the surface itself, 0.50 again over the 500 m
    // left.  Heard on the way up from the ground, the winds are the ones
    // measured all the way down (z_r = 0): 1.
    void fallBelowMeasuredWind_data()
    {
        QTest::addColumn<bool>("ascentFromGround");
        QTest::addColumn<double>("stopM");
        QTest::addColumn<bool>("stopOnly");
        QTest::addColumn<double>("lowestMeasuredM");
        QTest::addColumn<double>("surfaceM");
        QTest::newRow("first heard at 3 km") << false << 0.0 << false << 1500.0 << 0.0;
        QTest::newRow("heard from the ground") << true << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("stopped at 1 km, the surface at sea level") << false << 1000.0 << true << 1500.0 << 0.0;
        QTest::newRow("ground given at 1 km") << false << 1000.0 << false << 1500.0 << 1000.0;
    }
    void fallBelowMeasuredWind()
    {
        QFETCH(bool, ascentFromGround);
        QFETCH(double, stopM);
        QFETCH(bool, stopOnly);
        QFETCH(double, lowestMeasuredM);
        QFETCH(double, surfaceM);
        const double windMps = 10.0;
        std::vector<Fix> fixes;
        double lat = 50.0, lon = 8.0;
        std::int64_t timeMs = 0;
        const auto add = [&](double altitudeM) {
            Fix f;
            f.timeMs = timeMs;
            f.lat = lat;
            f.lon = lon;
            f.altitudeM = altitudeM;
            fixes.push_back(f);
            timeMs += 1000;
            moveBy(lat, lon, {windMps, 0.0});
        };
        if (ascentFromGround)
            for (double h = 0.0; h < 3000.0; h += 5.0)
                add(h);
        const int burst = int(fixes.size());
        for (double h = 3000.0; h >= 1500.0; h -= 8.0)
            add(h);
        const int last = int(fixes.size()) - 1;
        const FlightWinds winds = measureWinds(fixes, burst, last);
        const WindProfile profile(winds, WindChoice::Blended, fixes.back().altitudeM);
        QVERIFY2(std::fabs(profile.lowestMeasuredM() - lowestMeasuredM) < 1e-9, qPrintable(QString::number(profile.lowestMeasuredM())));
        const Ground ground(GroundOptions{stopM, {}, stopOnly});
        const AirDensity air = AirDensity::ofFlight(fixes);  // no temperatures: the standard atmosphere
        const PathPoint start{fixes.back().timeMs, fixes.back().lat, fixes.back().lon, fixes.back().altitudeM};
        const FallPath path = fallToGround(start, 7.0, profile, ground, air);
        QVERIFY(path.points.size() >= 2);
        const PathPoint& end = path.points.back();
        QVERIFY2(std::fabs(end.altitudeM - stopM) < 1e-6, qPrintable(QString::number(end.altitudeM)));
        const double fallS = double(end.timeMs - start.timeMs) / 1000.0;
        const double share = offsetM(start.lat, start.lon, end.lat, end.lon).eastM / (windMps * fallS);
        // The integral of f from z0 to z1, piece by piece.
        const double z0 = stopM - surfaceM, z1 = 1500.0 - surfaceM, zr = lowestMeasuredM - surfaceM;
        double integral = z1 - z0;
        if (zr > 10.0) {
            const double belowFloor = std::max(0.0, std::min(z1, 10.0) - z0) * (10.0 / zr);
            const double lo = std::max(z0, 10.0), hi = std::min(z1, zr);
            const double inLaw = hi > lo ? (hi * hi - lo * lo) / (2 * zr) : 0.0;
            integral = belowFloor + inLaw + std::max(0.0, z1 - std::max(z0, zr));
        }
        const double law = integral / (z1 - z0);
        QVERIFY2(std::fabs(share / law - 1) < 0.015, qPrintable(QStringLiteral("%1 of U T, not %2").arg(share).arg(law)));
    }

    // Heard only in its first half minute after a burst at 20 km, tumbling
    // at 60 m/s (a sea-level speed near 17 m/s): the fall is not taken that
    // fast, but at a parachute's typical speed.
    void tumblingDoesNotSetTheFall()
    {
        const std::vector<Fix> fixes = steadyFall(20'000.0, 60.0, 31, 1.0);
        const FallSpeedFit fit = fitFallSpeed(fixes, 0, 30);
        QVERIFY(isKnown(fit.seaLevelMps));
        QVERIFY2(seaLevelSpeedMps(60.0, 19'000.0) > typicalParachuteMps + 5, "the tumbling is not faster");
        QVERIFY2(fit.seaLevelMps <= typicalParachuteMps + 1e-9, qPrintable(QString::number(fit.seaLevelMps)));
        QVERIFY(fit.at(0.0) <= fastestParachuteMps);
        // That speed is the one near the ground already: no line below it.
        QCOMPARE(fit.perKmMps, 0.0);
    }

    void fallFitNeedsAPair()
    {
        const std::vector<Fix> fixes = steadyFall(3000.0, 10.0, 3, 4.0);  // 8 s in all
        QVERIFY(!isKnown(fitFallSpeed(fixes, 0, 2).seaLevelMps));
        QCOMPARE(fitFallSpeed(fixes, 0, 2).pairs, 0);
    }
};

QTEST_GUILESS_MAIN(TestLandingPhysics)
#include "tst_landing_physics.moc"
