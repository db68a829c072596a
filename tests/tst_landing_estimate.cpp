// The landing estimate and the estimated launch on flights whose answer is
// known in closed form (support/closed_form_flight.h), then the cases a real
// log brings: no descent, a few fixes, gaps, a spike, ground above the last
// fix, a hill on the way down.

#include "flight/flight_events.h"
#include "flight/landing/air_density.h"
#include "flight/landing/fall_model.h"
#include "flight/landing/ground.h"
#include "flight/landing/landing_estimate.h"
#include "flight/landing/launch_estimate.h"
#include "flight/landing/wind_layers.h"
#include "flight/write/estimate_notes.h"
#include "support/closed_form_flight.h"
#include "support/terrain_tile.h"

#include <GeographicLib/Geodesic.hpp>

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace tarnwick::flight;
using namespace closed_form;

namespace {

// North at 15 m/s above 4 000 m, east at 10 m/s below.
WindMps layered(double altitudeM) { return altitudeM >= 4000.0 ? WindMps{0.0, 15.0} : WindMps{10.0, 0.0}; }

// The landing of `flight` on ground `options`, checked against the place
// reached by going `northM` then `eastM` from the last fix, `fallS` later.
void expectLanding(const Flight& flight, const GroundOptions& options, double northM, double eastM, double fallS)
{
    const Ground ground(options);
    const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
    QVERIFY2(e.made, qPrintable(noLandingText(e.why)));
    Fix expected = flight.fixes.back();
    drift(expected, {0.0, 1.0}, northM);
    drift(expected, {1.0, 0.0}, eastM);
    const double missM = distanceM(e.landing().lat, e.landing().lon, expected.lat, expected.lon);
    QVERIFY2(missM < 0.01 * std::hypot(northM, eastM),
             qPrintable(QStringLiteral("%1 m off a drift of %2 m").arg(missM).arg(std::hypot(northM, eastM))));
    QVERIFY2(std::fabs(e.fallS() / fallS - 1) < 0.01, qPrintable(QStringLiteral("%1 s, not %2 s").arg(e.fallS()).arg(fallS)));
    QCOMPARE(e.from, int(flight.fixes.size()) - 1);
}

// A flight in isothermal air of `kelvin`, which its fixes measure: density
// goes as exp(-h / H), H = R T / (g M), so the fall from h1 to h2 at sea-level
// speed v0 takes 2 H / v0 (exp(-h2 / 2H) - exp(-h1 / 2H)).  Up at 5 m/s to
// 10.5 km, down to 7 km at v0 = 5 m/s, in an east wind of 10 m/s.
double scaleHeightM(double kelvin) { return 8.31432 * kelvin / (9.80665 * 0.0289644); }

double isothermalFallS(double kelvin, double fromM, double toM)
{
    const double h = scaleHeightM(kelvin);
    return 2 * h / 5.0 * (std::exp(-toM / (2 * h)) - std::exp(-fromM / (2 * h)));
}

Flight isothermalFlight(double kelvin)
{
    Flight flight;
    Fix f;
    f.timeMs = 1'700'000'000'000;
    f.lat = 50.0;
    f.lon = 8.0;
    f.altitudeM = 0.0;
    f.temperatureC = kelvin - 273.15;
    flight.fixes.push_back(f);
    while (f.altitudeM < 10'500.0) {
        drift(f, {10.0, 0.0}, 1.0);
        f.altitudeM += 5.0;
        f.timeMs += 1000;
        flight.fixes.push_back(f);
    }
    const double h = scaleHeightM(kelvin);
    for (double s = 1;; ++s) {
        // The law above inverted for the height after s seconds.
        const double altitudeM = -2 * h * std::log(std::exp(-10'500.0 / (2 * h)) + 5.0 * s / (2 * h));
        drift(f, {10.0, 0.0}, 1.0);
        f.altitudeM = altitudeM;
        f.timeMs += 1000;
        flight.fixes.push_back(f);
        if (altitudeM <= 7000.0)
            break;
    }
    return flight;
}

// The closed-form flight in an east wind of 10 m/s heard on its way up to
// 1.5 km, then again on its way down from `pickedUpM` to `lostM`.
Flight pickedUpBelowTheBurst(double pickedUpM, double lostM)
{
    Flight flight = closedFormFlight(east10, 0.0, 10'500.0, lostM);
    auto& fixes = flight.fixes;
    const auto lost = std::find_if(fixes.begin(), fixes.end(), [](const Fix& f) { return f.altitudeM > 1500.0; });
    const auto top = std::max_element(fixes.begin(), fixes.end(),
                                      [](const Fix& x, const Fix& y) { return x.altitudeM < y.altitudeM; });
    const auto picked = std::find_if(top, fixes.end(), [&](const Fix& f) { return f.altitudeM <= pickedUpM; });
    fixes.erase(lost, picked);
    return flight;
}

// `flight` heard from its burst on: the way up left out.
Flight heardOnlyFalling(Flight flight)
{
    const auto burst = std::max_element(flight.fixes.begin(), flight.fixes.end(),
                                        [](const Fix& x, const Fix& y) { return x.altitudeM < y.altitudeM; });
    flight.fixes.erase(flight.fixes.begin(), burst);
    return flight;
}

}  // namespace

class TestLandingEstimate : public QObject {
    Q_OBJECT

private slots:
    void constantWind()
    {
        const Flight flight = closedFormFlight(east10);
        const double t = fallTimeS(5.0, flight.fixes.back().altitudeM, 0.0);
        expectLanding(flight, {0.0, {}}, 0.0, 10.0 * t, t);
    }

    // The flight's own temperatures make its air: in a cold isothermal
    // atmosphere (scale height 6.4 km against the standard's 8.4 km near
    // the ground) the standard atmosphere would land it 11 % of the drift off.
    void ownAir()
    {
        const double kelvin = 220.0;
        const Flight flight = isothermalFlight(kelvin);
        const double t = isothermalFallS(kelvin, flight.fixes.back().altitudeM, 0.0);
        expectLanding(flight, {0.0, {}}, 0.0, 10.0 * t, t);
        QVERIFY(AirDensity::ofFlight(flight.fixes).measured());
    }

    void layeredWind()
    {
        const Flight flight = closedFormFlight(layered);
        const double from = flight.fixes.back().altitudeM;
        const double above = fallTimeS(5.0, from, 4000.0), below = fallTimeS(5.0, 4000.0, 0.0);
        expectLanding(flight, {0.0, {}}, 15.0 * above, 10.0 * below, above + below);
    }

    // The ground given is above sea level, as the flight's heights are: taken as it is.
    void givenGround()
    {
        const Flight flight = closedFormFlight(east10);
        const double t = fallTimeS(5.0, flight.fixes.back().altitudeM, 1500.0);
        expectLanding(flight, {1500.0, {}}, 0.0, 10.0 * t, t);
        const Ground ground(GroundOptions{1500.0, {}});
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QCOMPARE(e.landing().altitudeM, 1500.0);
        QCOMPARE(e.ground, GroundKind::Given);
    }

    // A hill (a step up to 1 200 m, 5 km past the last fix) stops the fall on
    // it: at 1 200 m above sea level, in the flight's own heights (above sea
    // level too, no geoid between them).  As one file and as a folder of tiles.
    void hillInThePath_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("GeoTIFF file") << false;
        QTest::newRow("folder of tiles") << true;
    }
    void hillInThePath()
    {
        QFETCH(bool, folder);
        const Flight flight = closedFormFlight(east10);
        const Fix& last = flight.fixes.back();
        QTemporaryDir dir;
        const QString tile = dir.filePath(QStringLiteral("hill.tif"));
        QVERIFY(writeHill(tile, last.lon + 5000.0 / (111320.0 * std::cos(50.0 * M_PI / 180)), 1200.0));
        const double groundM = 1200.0;
        const double t = fallTimeS(5.0, last.altitudeM, groundM);
        const GroundOptions options{unknown, folder ? dir.path() : tile};
        expectLanding(flight, options, 0.0, 10.0 * t, t);
        const Ground ground(options);
        QVERIFY(ground.failure().isEmpty());
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QCOMPARE(e.ground, GroundKind::Dem);
        QVERIFY(std::fabs(e.landing().altitudeM - groundM) < 1.0);
        QVERIFY(e.tiles.isEmpty());
    }

    void unusableTerrainModel_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("no such file") << "missing";
        QTest::newRow("a text file") << "text";
        QTest::newRow("a folder without tiles") << "empty";
    }
    void unusableTerrainModel()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("x.tif"));
        if (what == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a raster\n");
        } else if (what == QLatin1String("empty")) {
            path = dir.path();
        }
        const Ground ground(GroundOptions{unknown, path});
        QVERIFY(!ground.failure().isEmpty());
    }

    // Without a ground given, sea level: 0 m, and the tile that would cover
    // the landing named.
    void seaLevel()
    {
        const Flight flight = closedFormFlight(east10);
        const Ground ground(GroundOptions{});
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QVERIFY(e.made);
        QCOMPARE(e.ground, GroundKind::SeaLevel);
        QCOMPARE(e.landing().altitudeM, 0.0);
        QVERIFY(e.tiles.contains(srtmTileName(e.landing().lat, e.landing().lon)));
    }

    // The real descent's faults: a reception gap of three minutes, a bad
    // frame's altitude 2 km off among the last fixes, a bad position 50 km
    // off, and a descent heard for 20 s only.  The answer stays within 1 %.
    void faultyDescent_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("gap") << "gap";
        QTest::newRow("altitude spike") << "altitude";
        QTest::newRow("position spike") << "position";
        QTest::newRow("20 s of descent") << "short";
    }
    void faultyDescent()
    {
        QFETCH(QString, fault);
        Flight flight = closedFormFlight(east10);
        auto& fixes = flight.fixes;
        const std::size_t n = fixes.size();
        if (fault == QLatin1String("gap"))
            fixes.erase(fixes.end() - 200, fixes.end() - 20);
        if (fault == QLatin1String("altitude"))
            fixes[n - 5].altitudeM += 2000.0;
        if (fault == QLatin1String("position"))
            drift(fixes[n - 30], {1.0, 0.0}, 50'000.0);
        if (fault == QLatin1String("short")) {
            // Lost after burst, heard again for 20 s at the end.
            const auto burst = std::max_element(fixes.begin(), fixes.end(),
                                                [](const Fix& x, const Fix& y) { return x.altitudeM < y.altitudeM; });
            fixes.erase(burst + 1, fixes.end() - 21);
        }
        // 20 s is too short a descent to tell how its speed changes: it
        // takes the line real descents keep, faster lower down.
        const double t = fault == QLatin1String("short")
            ? lineFallTimeS(5.0, typicalPerKmMps, fixes.back().altitudeM, 0.0)
            : fallTimeS(5.0, fixes.back().altitudeM, 0.0);
        expectLanding(flight, {0.0, {}}, 0.0, 10.0 * t, t);
    }

    // A receiver near the landing picks the sonde up on its last few hundred
    // metres: too short a fall for a burst, and the time its landing is
    // wanted most.  The ascent, heard to 1.5 km, measured the wind below;
    // the fall heard is too short to tell how its speed changes, so it
    // takes the line real descents keep: the landing is that line's.
    void pickedUpFalling_data()
    {
        QTest::addColumn<double>("pickedUpM");
        QTest::addColumn<double>("lostM");
        QTest::newRow("500 m of fall") << 2500.0 << 2000.0;
        QTest::newRow("250 m of fall") << 2500.0 << 2250.0;
    }
    void pickedUpFalling()
    {
        QFETCH(double, pickedUpM);
        QFETCH(double, lostM);
        Flight flight = pickedUpBelowTheBurst(pickedUpM, lostM);
        const FlightEvents events = findEvents(flight);
        QCOMPARE(events.burst, -1);
        QCOMPARE(events.fallFrom, int(std::find_if(flight.fixes.begin(), flight.fixes.end(),
                                                   [&](const Fix& f) { return f.altitudeM > 1500.0; })
                                      - flight.fixes.begin()));
        const double fromM = flight.fixes.back().altitudeM;
        QVERIFY(std::fabs(lineFallTimeS(5.0, 0.0, fromM, 0.0) / fallTimeS(5.0, fromM, 0.0) - 1) < 1e-6);
        const double t = lineFallTimeS(5.0, typicalPerKmMps, fromM, 0.0);
        expectLanding(flight, {0.0, {}}, 0.0, 10.0 * t, t);
    }

    // A sonde whose parachute did not open falls faster than any parachute
    // does, 14.5 m/s at sea level all the way down: past the first two
    // minutes after the burst that is its fall, not the tumbling, and it is
    // carried to the ground as it is.
    void fallWithoutParachute()
    {
        const double v0 = 14.5;
        QVERIFY(v0 > fastestParachuteMps && v0 < fastestFallMps);
        const Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 3000.0, {}, v0);
        const FlightEvents events = findEvents(flight);
        QVERIFY(flight.fixes.back().timeMs - flight.fixes[std::size_t(events.burst)].timeMs > 2 * tumblingMs);
        const double t = fallTimeS(v0, flight.fixes.back().altitudeM, 0.0);
        expectLanding(flight, {0.0, {}}, 0.0, 10.0 * t, t);
    }

    void noEstimate_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("why");
        QTest::newRow("still rising") << "rising" << "no descent heard";
        QTest::newRow("picked up falling, 100 m of fall") << "dip" << "no descent heard";
        QTest::newRow("picked up falling, then lying still") << "hanging" << "landing heard";
        QTest::newRow("two descent fixes 5 s apart") << "few" << "too few descent fixes";
        QTest::newRow("ground above the last fix") << "ground" << "at or below the ground";
    }
    void noEstimate()
    {
        QFETCH(QString, situation);
        QFETCH(QString, why);
        Flight flight = closedFormFlight(east10);
        double groundM = 0.0;
        if (situation == QLatin1String("rising"))
            flight.fixes.resize(1000);
        if (situation == QLatin1String("dip"))
            flight = pickedUpBelowTheBurst(2500.0, 2400.0);
        if (situation == QLatin1String("hanging")) {
            // Two minutes without moving after a fall of 300 m: no fall now.
            flight = pickedUpBelowTheBurst(2500.0, 2200.0);
            Fix still = flight.fixes.back();
            for (int i = 0; i < 150; ++i) {
                still.timeMs += 1000;
                flight.fixes.push_back(still);
            }
        }
        if (situation == QLatin1String("few")) {
            const auto burst = std::max_element(flight.fixes.begin(), flight.fixes.end(),
                                                [](const Fix& x, const Fix& y) { return x.altitudeM < y.altitudeM; });
            flight.fixes.erase(burst + 1, flight.fixes.end() - 2);
            flight.fixes.back().timeMs = flight.fixes[flight.fixes.size() - 2].timeMs + 5000;
        }
        if (situation == QLatin1String("ground"))
            groundM = 9000.0;
        const Ground ground(GroundOptions{groundM, {}});
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QVERIFY(!e.made);
        QVERIFY2(noLandingText(e.why).contains(why), qPrintable(noLandingText(e.why)));
    }

    // Heard lying on the ground for three minutes after the fall: the
    // landing heard stands, nothing is predicted.
    void heardLanding()
    {
        Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 0.0);
        Fix rest = flight.fixes.back();
        for (int i = 0; i < 180; ++i) {
            rest.timeMs += 1000;
            flight.fixes.push_back(rest);
        }
        const FlightEvents events = findEvents(flight);
        QVERIFY(events.landing && events.landing->heard);
        const Ground ground(GroundOptions{0.0, {}});
        const LandingEstimate e = estimateLanding(flight, events, ground);
        QVERIFY(!e.made);
        QCOMPARE(noLandingText(e.why), QStringLiteral("landing heard"));
    }

    // The wind changed since the ascent: the way down found 6 m/s more from
    // the south than the way up.  The search radius holds the landing of
    // either truth (the change everywhere, or only aloft).
    // The descent found the wind 6 m/s more northerly than the ascent had it
    // at every height: that change holds at the last fix (7 km) and fades
    // below it as exp(-depth / changeFadeM), the ascent's own wind taking
    // over.  The way north is 6 m/s times the integral of that fade over the
    // fall's time, by Simpson's rule over the closed-form fall (dt = dh / v).
    void changeFadesBelowTheLastFix()
    {
        const WindField changed = [](double) { return WindMps{10.0, 6.0}; };
        const Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 7000.0, changed);
        const double fromM = flight.fixes.back().altitudeM;
        const int steps = 2000;
        const double dh = fromM / steps;
        const auto f = [&](double h) { return std::exp(-(fromM - h) / changeFadeM) * std::pow(1 - a * h, k) / 5.0; };
        double sum = f(0.0) + f(fromM);
        for (int i = 1; i < steps; ++i)
            sum += (i % 2 ? 4.0 : 2.0) * f(i * dh);
        const double fadedS = sum * dh / 3.0;
        const double t = fallTimeS(5.0, fromM, 0.0);
        QVERIFY(fadedS < 0.6 * t);  // the change over less than the whole fall
        expectLanding(flight, {0.0, {}}, 6.0 * fadedS, 10.0 * t, t);
    }

    void radiusCoversAChangedWind()
    {
        const WindField changed = [](double) { return WindMps{10.0, 6.0}; };
        const Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 7000.0, changed);
        const Ground ground(GroundOptions{0.0, {}});
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QVERIFY(e.made);
        const double t = fallTimeS(5.0, flight.fixes.back().altitudeM, 0.0);
        for (const double northMps : {0.0, 6.0}) {
            Fix truth = flight.fixes.back();
            drift(truth, {10.0, northMps}, t);
            const double missM = distanceM(e.landing().lat, e.landing().lon, truth.lat, truth.lon);
            QVERIFY2(missM <= e.radiusM * 1.01, qPrintable(QStringLiteral("%1 m off, radius %2 m").arg(missM).arg(e.radiusM)));
        }
        // No wider than the change carried over the whole fall.
        QVERIFY2(e.radiusM < 1.01 * 6.0 * t, qPrintable(QStringLiteral("radius %1 m, 6 m/s over the fall %2 m").arg(e.radiusM).arg(6.0 * t)));
    }

    // Heard only falling, from the burst at 10.5 km to 7 km, in an east wind
    // of 10 m/s at every height: nothing measured the air below the last
    // fix, where the estimate's wind weakens towards the ground.  The search
    // radius spans the other bound, that wind held as measured, which here is
    // the truth: 10 m/s over the closed-form fall.  The radius is that move,
    // far wider than its floor (a share of the predicted drift and of the
    // height to fall), which alone misses the end.
    void radiusCoversUnmeasuredAir()
    {
        const Flight flight = heardOnlyFalling(closedFormFlight(east10));
        const Ground ground(GroundOptions{0.0, {}});
        const LandingEstimate e = estimateLanding(flight, findEvents(flight), ground);
        QVERIFY2(e.made, qPrintable(noLandingText(e.why)));
        const double t = fallTimeS(5.0, flight.fixes.back().altitudeM, 0.0);
        QVERIFY(std::fabs(e.fallS() / t - 1) < 0.01);
        Fix truth = flight.fixes.back();
        drift(truth, {10.0, 0.0}, t);
        const double missM = distanceM(e.landing().lat, e.landing().lon, truth.lat, truth.lon);
        const double floorM = radiusPerDrift * distanceM(e.path.front().lat, e.path.front().lon, e.landing().lat, e.landing().lon)
            + radiusPerFallM * flight.fixes.back().altitudeM;
        QVERIFY2(floorM < 0.8 * missM, qPrintable(QStringLiteral("floor %1 m, %2 m off").arg(floorM).arg(missM)));
        QVERIFY2(missM <= e.radiusM * 1.01 && e.radiusM <= missM * 1.01,
                 qPrintable(QStringLiteral("%1 m off, radius %2 m").arg(missM).arg(e.radiusM)));
    }

    // First heard at 3 000 m, rising at 5 m/s in an east wind of 10 m/s:
    // launched 600 s earlier, to the west.  Below 3 000 m nothing measured
    // the wind, which weakens towards the ground in proportion to the height,
    // z / 3 000 m, z at least 10 m (flight/landing/wind_layers.h): at a
    // steady rise, the way is 6 km times the law's mean over the height,
    //     [10 (10 / h) + (h^2 - 10^2) / (2 h)] / h,
    // h = 3 000 m: 3.00 km.
    void estimatedLaunch()
    {
        const Flight flight = closedFormFlight(east10, 3000.0);
        const Ground ground(GroundOptions{0.0, {}});
        const LaunchEstimate e = estimateLaunch(flight, ground);
        QVERIFY2(e.made, qPrintable(noLaunchText(e.why)));
        const Fix& first = flight.fixes.front();
        QVERIFY(std::fabs(double(first.timeMs - e.launch.timeMs) / 1000.0 - 600.0) < 6.0);
        const double h = 3000.0;
        const double share = (10.0 * (10.0 / h) + (h * h - 10.0 * 10.0) / (2 * h)) / h;
        Fix expected = first;
        drift(expected, {-1.0, 0.0}, 6000.0 * share);
        QVERIFY(distanceM(e.launch.lat, e.launch.lon, expected.lat, expected.lon) < 60.0);
        QCOMPARE(e.launch.altitudeM, 0.0);
        QVERIFY(std::fabs(e.ascentRateMps - 5.0) < 0.01);
    }

    void noLaunchEstimateWhenFirstHeardFalling()
    {
        const Flight flight = heardOnlyFalling(closedFormFlight(east10));
        const Ground ground(GroundOptions{0.0, {}});
        const LaunchEstimate e = estimateLaunch(flight, ground);
        QVERIFY(!e.made);
        QVERIFY(noLaunchText(e.why).contains(QLatin1String("not rising")));
    }
};

QTEST_GUILESS_MAIN(TestLandingEstimate)
#include "tst_landing_estimate.moc"
