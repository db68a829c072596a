// The events of a flight: tables of small synthetic flights, each with the
// first fix, burst, rates, launch and landing its rules give.

#include "flight/flight_events.h"
#include "flight/flight_facts.h"
#include "support/locale_guard.h"

#include <QtTest>

#include <cmath>

using namespace tarnwick::flight;

Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(Flight)

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();

// A flight straight north from 10°E on the equator: fix i at `seconds[i]`
// (from 2021-05-06T00:00:00Z) and `altitudes[i]` (NaN: unknown), i/1000 °N.
Flight column(const std::vector<double>& seconds, const std::vector<double>& altitudes)
{
    Flight flight;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        Fix fix;
        fix.timeMs = 1620259200000 + static_cast<std::int64_t>(seconds[i] * 1000);
        fix.lat = static_cast<double>(i) / 1000.0;
        fix.lon = 10.0;
        fix.altitudeM = altitudes[i];
        flight.fixes.push_back(fix);
    }
    return flight;
}

// A flight along the meridian 10°E with a fix every `step` seconds from
// 2021-05-06T00:00:00Z: `altitude(t)` and `northM(t)` metres north of the
// equator at t seconds, from 0 to `end` seconds.
template <typename Altitude, typename North>
Flight sampled(double end, double step, Altitude altitude, North northM)
{
    Flight flight;
    for (double t = 0; t <= end + 1e-9; t += step) {
        Fix fix;
        fix.timeMs = 1620259200000 + std::llround(t * 1000);
        fix.lat = northM(t) / 110574.389;  // metres in a degree of latitude at the equator
        fix.lon = 10.0;
        fix.altitudeM = altitude(t);
        flight.fixes.push_back(fix);
    }
    return flight;
}

// GPS jitter of a sonde lying on the ground: a few metres, alternating.
double jitter(double t, double metres) { return std::fmod(t, 20.0) < 10 ? metres : -metres; }

// Rises at 5 m/s from 100 m for 1 200 s to 6 100 m, falls at 10 m/s to
// 100 m at 1 800 s, drifting north at 5 m/s; then lies on the ground (height
// and place jittering by 4 and 3 m) until `end`.
Flight landed(double end)
{
    return sampled(
        end, 10,
        [](double t) { return t <= 1200 ? 100 + 5 * t : t <= 1800 ? 6100 - 10 * (t - 1200) : 100 + jitter(t, 4); },
        [](double t) { return t <= 1800 ? 5 * t : 9000 + jitter(t, 3); });
}

// landed(), picked up at 2 400 s and carried north at 15 m/s, `downM`
// lower by `driveEnd` seconds, then put down until `end` (no rest when
// `end` is `driveEnd`).
Flight carriedOff(double driveEnd, double end, double downM)
{
    const double driveS = driveEnd - 2400;
    return sampled(
        end, 10,
        [=](double t) {
            return t <= 1200 ? 100 + 5 * t
                : t <= 1800  ? 6100 - 10 * (t - 1200)
                : t <= 2400  ? 100 + jitter(t, 4)
                : t <= driveEnd ? 100 - downM * (t - 2400) / driveS + jitter(t, 4)
                                : 100 - downM + jitter(t, 4);
        },
        [=](double t) {
            return t <= 1800 ? 5 * t
                : t <= 2400  ? 9000 + jitter(t, 3)
                : t <= driveEnd ? 9000 + 15 * (t - 2400)
                                : 9000 + 15 * driveS + jitter(t, 3);
        });
}

void compareRate(double actual, double expected)
{
    if (std::isnan(expected))
        QVERIFY2(std::isnan(actual), qPrintable(QString::number(actual)));
    else
        QCOMPARE(actual, expected);
}

}  // namespace

class TestFlightEvents : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<std::vector<double>>("seconds");
        QTest::addColumn<std::vector<double>>("altitudes");
        QTest::addColumn<int>("burst");
        QTest::addColumn<double>("ascentRate");
        QTest::addColumn<double>("descentRate");
        QTest::addColumn<double>("duration");

        QTest::newRow("single fix") << std::vector<double>{0} << std::vector<double>{100} << -1 << none << none << 0.0;
        // Without a burst, the ascent rate is taken to the highest fix.
        QTest::newRow("lost while rising") << std::vector<double>{0, 60, 120} << std::vector<double>{100, 400, 700}
                                           << -1 << 5.0 << none << 120.0;
        QTest::newRow("on the pad only: no ascent")
            << std::vector<double>{0, 60, 120} << std::vector<double>{100, 103, 101} << -1 << none << none << 120.0;
        QTest::newRow("fell 999 m: no burst heard")
            << std::vector<double>{0, 60, 120} << std::vector<double>{100, 2000, 1001} << -1 << 1900.0 / 60 << none
            << 120.0;
        QTest::newRow("fell 1000 m: burst")
            << std::vector<double>{0, 60, 120} << std::vector<double>{100, 2000, 1000} << 1 << 1900.0 / 60
            << none << 120.0;  // a minute after the burst: still tumbling, no descent rate
        QTest::newRow("spike above is no burst")
            << std::vector<double>{0, 60, 61, 120, 180, 240, 300}
            << std::vector<double>{100, 400, 31000, 700, 5000, 3000, 2000} << 4 << 4900.0 / 180 << none
            << 300.0;
        QTest::newRow("spike below is no fall")
            << std::vector<double>{0, 60, 61, 62} << std::vector<double>{100, 2000, 500, 1995} << -1 << 1900.0 / 60
            << none << 62.0;
        QTest::newRow("fast fall after burst is no spike")
            << std::vector<double>{0, 600, 630, 660} << std::vector<double>{100, 3100, 1600, 300} << 1 << 5.0
            << none << 660.0;
        QTest::newRow("unknown altitudes left aside")
            << std::vector<double>{0, 60, 120, 180, 240, 300} << std::vector<double>{none, 1700, 2000, none, 500, none} << 2
            << none << none << 300.0;  // the one fix after the tumbling makes no stretch
        // A fall heard from the first fix on: the burst was above it, unheard.
        QTest::newRow("first heard falling: no burst heard")
            << std::vector<double>{0, 60, 120} << std::vector<double>{3000, 2500, 1500} << -1 << none << -1500.0 / 120
            << 120.0;
        QTest::newRow("equal highest: the first")
            << std::vector<double>{0, 60, 120, 180, 240} << std::vector<double>{100, 2000, 2000, 900, 700} << 1
            << 1900.0 / 60 << -200.0 / 60 << 240.0;  // from 2 min after the first of equals
        QTest::newRow("descent rate over the last two minutes")
            << std::vector<double>{0, 100, 200, 260, 320} << std::vector<double>{0, 3000, 2000, 1400, 800} << 1
            << 30.0 << -600.0 / 60 << 320.0;  // the tumbling's first 2 min left out: 220 … 320 s
        // The descent rate only below the tumbling: no fix within 2 min of
        // the burst, and at least 20 s of fall after.
        QTest::newRow("lost 66 s after the burst: unknown")
            << std::vector<double>{0, 1200, 1230, 1266} << std::vector<double>{100, 30100, 28500, 26500} << 1
            << 25.0 << none << 1266.0;
        QTest::newRow("last two minutes, all below the tumbling")
            << std::vector<double>{0, 600, 660, 720, 780, 840, 900} << std::vector<double>{100, 3100, 2500, 2000, 1500, 1100, 800}
            << 1 << 5.0 << (800.0 - 1500) / 120 << 900.0;
        QTest::newRow("19 s after the tumbling: unknown")
            << std::vector<double>{0, 600, 700, 720, 739} << std::vector<double>{100, 3100, 2000, 1800, 1600} << 1 << 5.0
            << none << 739.0;
        QTest::newRow("20 s after the tumbling: enough")
            << std::vector<double>{0, 600, 700, 720, 740} << std::vector<double>{100, 3100, 2000, 1800, 1600} << 1 << 5.0
            << -10.0 << 740.0;
    }

    void rules()
    {
        QFETCH(std::vector<double>, seconds);
        QFETCH(std::vector<double>, altitudes);
        QFETCH(int, burst);
        QFETCH(double, ascentRate);
        QFETCH(double, descentRate);
        QFETCH(double, duration);
        const Flight flight = column(seconds, altitudes);
        const FlightEvents e = findEvents(flight);
        QCOMPARE(e.first, 0);
        QCOMPARE(e.last, static_cast<int>(seconds.size()) - 1);
        QVERIFY(!e.landing);
        QCOMPARE(e.burst, burst);
        compareRate(e.ascentRateMps, ascentRate);
        compareRate(e.descentRateMps, descentRate);
        QCOMPARE(e.durationS, duration);
        QCOMPARE(std::isnan(e.firstToBurstM), burst < 0);
        QCOMPARE(std::isnan(e.burstToLastM), burst < 0);
    }

    // Where the fall heard starts: the burst, or the top of a fall picked up
    // below it (200 m or more, heard landing or still falling over the last
    // two minutes), whose descent rate leaves out the tumbling only when the
    // flight was heard rising to that top.
    void fallHeard_data()
    {
        QTest::addColumn<std::vector<double>>("seconds");
        QTest::addColumn<std::vector<double>>("altitudes");
        QTest::addColumn<int>("fallFrom");
        QTest::addColumn<double>("descentRate");
        QTest::newRow("burst: from it") << std::vector<double>{0, 60, 120} << std::vector<double>{100, 2000, 1000} << 1
                                        << none;
        QTest::newRow("picked up falling, 800 m: from the first fix")
            << std::vector<double>{0, 60, 200, 260} << std::vector<double>{1500, 1400, 900, 700} << 0 << -200.0 / 60;
        QTest::newRow("risen, then fell 999 m: from the top")
            << std::vector<double>{0, 60, 120} << std::vector<double>{100, 2000, 1001} << 1 << none;
        QTest::newRow("fell 199 m: none")
            << std::vector<double>{0, 30, 60} << std::vector<double>{1500, 1400, 1301} << -1 << none;
        QTest::newRow("still rising: none")
            << std::vector<double>{0, 60, 120} << std::vector<double>{100, 400, 700} << -1 << none;
    }
    void fallHeard()
    {
        QFETCH(std::vector<double>, seconds);
        QFETCH(std::vector<double>, altitudes);
        QFETCH(int, fallFrom);
        QFETCH(double, descentRate);
        const FlightEvents e = findEvents(column(seconds, altitudes));
        QCOMPARE(e.fallFrom, fallFrom);
        compareRate(e.descentRateMps, descentRate);
    }

    // A fall picked up below the burst that ends lying on the ground: the
    // landing is heard, as after a burst, when it lies 200 m or more below
    // the fall's top; the descent rate is that of the fall before it, the
    // tumbling left out only when the flight was heard rising to the top.
    // Falling at 5 m/s and drifting north at 5 m/s, a fix every 10 s, then
    // lying still until 4 min.
    void fallHeardLanding_data()
    {
        QTest::addColumn<double>("risenToM");    // heard rising from 1 000 m to it first; 0: not
        QTest::addColumn<double>("fallFromM");
        QTest::addColumn<double>("fellM");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<double>("descentRate");
        QTest::newRow("picked up falling 300 m") << 0.0 << 1500.0 << 300.0 << true << -5.0;
        QTest::newRow("heard rising, then falling 300 m: tumbling left out") << 1500.0 << 1500.0 << 300.0 << true << none;
        QTest::newRow("picked up falling 100 m: no fall") << 0.0 << 1500.0 << 100.0 << false << none;
    }
    void fallHeardLanding()
    {
        QFETCH(double, risenToM);
        QFETCH(double, fallFromM);
        QFETCH(double, fellM);
        QFETCH(bool, landed);
        QFETCH(double, descentRate);
        const double riseS = risenToM > 0 ? (risenToM - 1000.0) / 5.0 : 0.0;
        const double landS = riseS + fellM / 5.0;
        const auto altitude = [&](double t) {
            return t < riseS ? 1000.0 + 5.0 * t : t < landS ? fallFromM - 5.0 * (t - riseS) : fallFromM - fellM;
        };
        const auto northM = [&](double t) { return 5.0 * std::min(t, landS); };
        const FlightEvents e = findEvents(sampled(landS + 240.0, 10, altitude, northM));
        QCOMPARE(e.burst, -1);
        QCOMPARE(bool(e.landing), landed);
        QCOMPARE(e.fallFrom, landed ? int(std::lround(riseS / 10)) : -1);
        if (landed)
            QCOMPARE(e.landing->timeMs - 1620259200000, std::llround(landS * 1000));
        compareRate(e.descentRateMps, descentRate);
    }

    // Heard on the ground: the landing is the first fix of the final stretch
    // at rest; rates and duration end there.
    // Where it came to rest after its fall, also when a hunter picked it up
    // there still sending and carried it off (heard from the car, put down
    // at home, down a valley): not where it was last put down.
    void landingHeard_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::newRow("lying to the end") << landed(2400);
        QTest::newRow("picked up and carried off") << carriedOff(3000, 3000, 0);
        QTest::newRow("carried off and put down") << carriedOff(3000, 3600, 0);
        QTest::newRow("carried 300 m down and put down") << carriedOff(3000, 3600, 300);
    }
    void landingHeard()
    {
        QFETCH(Flight, flight);
        const FlightEvents e = findEvents(flight);
        QVERIFY(e.landing);
        QVERIFY(e.landing->heard);
        QCOMPARE(e.landing->fix, 180);  // 1 800 s
        QCOMPARE(e.landing->timeMs, flight.fixes[180].timeMs);
        QVERIFY(std::fabs(e.landing->altM - 100) <= 4);
        QVERIFY(std::fabs(e.landing->lat * 110574.389 - 9000) <= 3.01);
        QCOMPARE(e.groundS, (flight.fixes.back().timeMs - flight.fixes[180].timeMs) / 1000.0);
        QCOMPARE(e.descentRateMps, -10.0);  // 1 300 m to 100 m over 1 680 … 1 800 s
        QCOMPARE(e.durationS, 1800.0);
        QCOMPARE(e.ascentRateMps, 5.0);
        QCOMPARE(e.last, static_cast<int>(flight.fixes.size()) - 1);
    }

    void landingNotHeard_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::newRow("on the ground for 50 s only") << landed(1850);
        QTest::newRow("lost in the air") << landed(1700);
        // A balloon floating at 5 000 m, hardly moving, never fell: no burst, no landing.
        QTest::newRow("floating") << sampled(
            2400, 10, [](double t) { return t <= 1000 ? 100 + 5 * t : 5100 + jitter(t, 4); },
            [](double t) { return t <= 1000 ? 5 * t : 5000.0; });
        // Still in the air for two minutes at 3 000 m after its burst, then
        // falling on for 2 km and lost at 1 000 m: that was no landing.
        QTest::newRow("still in the air, then falling on") << sampled(
            1830, 10,
            [](double t) {
                return t <= 1200 ? 100 + 5 * t : t <= 1510 ? 6100 - 10 * (t - 1200) : t <= 1630 ? 3000 + jitter(t, 4) : 3000 - 10 * (t - 1630);
            },
            [](double t) { return t <= 1510 ? 5 * t : t <= 1630 ? 7550 + jitter(t, 3) : 7550 + 5 * (t - 1630); });
    }
    void landingNotHeard()
    {
        QFETCH(Flight, flight);
        const FlightEvents e = findEvents(flight);
        QVERIFY(!e.landing);
        QVERIFY(std::isnan(e.groundS));
        QCOMPARE(e.durationS, (flight.fixes.back().timeMs - flight.fixes.front().timeMs) / 1000.0);
    }

    // The launch is heard when the first fix lies near the ground (sea
    // level) and the sonde is still or just rising, or when the sonde was
    // heard lying before its release.
    void launch_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::addColumn<int>("launch");  // the fix, -1 for none
        QTest::addColumn<double>("altitude");
        const auto north = [](double t) { return 5 * t; };
        QTest::newRow("first fix at 100 m, rising") << sampled(600, 10, [](double t) { return 100 + 5 * t; }, north) << 0
                                                    << 100.0;
        QTest::newRow("first fix at 350 m: in flight") << sampled(600, 10, [](double t) { return 350 + 5 * t; }, north)
                                                       << -1 << none;
        QTest::newRow("first heard at 5 km") << sampled(600, 10, [](double t) { return 5000 + 5 * t; }, north) << -1
                                             << none;
        QTest::newRow("falling near the ground") << sampled(30, 10, [](double t) { return 250 - 5 * t; }, north) << -1
                                                 << none;
        QTest::newRow("rising at 15 m/s") << sampled(600, 60, [](double t) { return 100 + 15 * t; }, north) << -1
                                          << none;
        QTest::newRow("lying on the pad for 2 min at 800 m")
            << sampled(600, 10, [](double t) { return t <= 120 ? 800 + jitter(t, 3) : 800 + 5 * (t - 120); },
                       [](double t) { return t <= 120 ? jitter(t, 2) : 5 * (t - 120); })
            << 12 << 800.0;
    }
    void launch()
    {
        QFETCH(Flight, flight);
        QFETCH(int, launch);
        QFETCH(double, altitude);
        const FlightEvents e = findEvents(flight);
        QCOMPARE(e.first, 0);
        QCOMPARE(e.launch.has_value(), launch >= 0);
        if (launch < 0)
            return;
        QVERIFY(e.launch->heard);
        QCOMPARE(e.launch->fix, launch);
        QCOMPARE(e.launch->timeMs, flight.fixes[static_cast<std::size_t>(launch)].timeMs);
        QVERIFY(std::fabs(e.launch->altM - altitude) <= 3);
        // From the launch, not from the pad, to the highest (last) fix.
        const Fix& from = flight.fixes[static_cast<std::size_t>(launch)];
        QCOMPARE(e.ascentRateMps, (flight.fixes.back().altitudeM - from.altitudeM) * 1000.0
                                      / double(flight.fixes.back().timeMs - from.timeMs));
        QCOMPARE(e.durationS, (flight.fixes.back().timeMs - e.launch->timeMs) / 1000.0);
    }

    // The descent rate is named with the stretch it was measured over, or
    // says why there is none.
    void descentRateNamed_data()
    {
        QTest::addColumn<Flight>("flight");
        QTest::addColumn<QString>("text");
        QTest::newRow("lost in the air") << column({0, 600, 660, 720, 780, 840, 900}, {100, 3100, 2500, 2000, 1500, 1100, 800})
                                         << QStringLiteral("-5.8 m/s over the last 120 s, 1500 m \u2192 800 m");
        QTest::newRow("landing heard") << landed(2400)
                                       << QStringLiteral("-10.0 m/s over the 120 s before landing, 1300 m \u2192 100 m");
        QTest::newRow("lost 66 s after the burst")
            << column({0, 1200, 1230, 1266}, {100, 30100, 28500, 26500})
            << QStringLiteral("unknown (heard for 66 s after the burst: no steady fall under the parachute)");
        QTest::newRow("no burst") << column({0, 60, 120}, {100, 400, 700}) << QStringLiteral("unknown (no burst heard)");
    }
    void descentRateNamed()
    {
        QFETCH(Flight, flight);
        QFETCH(QString, text);
        LocaleGuard c("C");
        QString found;
        for (const FactRow& row : flightFacts(flight, findEvents(flight)))
            if (row.label == QLatin1String("Descent rate"))
                found = row.text;
        QCOMPARE(found, text);
    }

    void noFixes()
    {
        const FlightEvents e = findEvents(Flight{});
        QCOMPARE(e.first, -1);
        QVERIFY(!e.launch);
        QVERIFY(!e.landing);
        QCOMPARE(e.last, -1);
        QCOMPARE(e.burst, -1);
        QVERIFY(std::isnan(e.durationS));
    }

    // One degree of latitude from the equator along a meridian: 110 574.389 m
    // on WGS84 (the geodesic, not a sphere's 111 195 m).
    void geodesicDistance()
    {
        Flight flight = column({0, 60}, {100, 200});
        flight.fixes[1].lat = 1.0;
        QVERIFY(std::fabs(findEvents(flight).firstToLastM - 110574.389) < 0.01);
    }

    void lowestTemperature()
    {
        Flight flight = column({0, 60, 120, 180}, {100, 5000, 9000, 7000});
        const double temps[] = {12.5, -40.0, none, -40.0};
        for (std::size_t i = 0; i < 4; ++i)
            flight.fixes[i].temperatureC = temps[i];
        QCOMPARE(findEvents(flight).lowestTemperature, 1);
    }

    // Stations numbered by callsign; the first heard is that of the earliest
    // fix with a station; the farthest is the largest geodesic over all
    // fixes and the stations that heard them, stations without a position aside.
    void stations()
    {
        Flight flight = column({0, 60, 120}, {100, 2000, 900});
        flight.stations = {Station{"AA1", 0.0, 10.0}, Station{"BB2", 0.002, 10.5}, Station{"CC3", none, none}};
        setStationsOf(flight, 0, {});
        setStationsOf(flight, 1, {1, 2});
        setStationsOf(flight, 2, {0, 1, 2});
        const FlightEvents e = findEvents(flight);
        QCOMPARE(e.stationCount, 3);
        QCOMPARE(e.firstStation, 1);
        QCOMPARE(e.farthestStation, 1);
        QCOMPARE(e.farthestFix, 1);
        QVERIFY(std::fabs(e.farthestDistanceM - 55660.0) < 100.0);  // half a degree of longitude at the equator
    }
};

QTEST_APPLESS_MAIN(TestFlightEvents)
#include "tst_flight_events.moc"
