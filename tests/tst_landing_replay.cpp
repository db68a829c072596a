// --landing-replay's measure: a flight to the ground cut at heights above its
// end, the landing estimated from each cut, beside the drift and dead
// reckoning; and the medians over many cuts.

#include "flight/flight_events.h"
#include "flight/landing/fall_model.h"
#include "flight/landing/landing_replay.h"
#include "flight/write/replay_table.h"
#include "flight/read/read_flight.h"
#include "support/closed_form_flight.h"
#include "support/locale_guard.h"

#include <QtTest>

#include <cmath>
#include <iterator>

using namespace tarnwick::flight;
using namespace closed_form;

class TestLandingReplay : public QObject {
    Q_OBJECT

private slots:
    // Up to 10.5 km and down to the ground in an east wind of 10 m/s: the
    // cuts at 1-10 km, not 15; each drift the wind times the closed-form
    // fall; the estimate within 1 % of it, and at 10 km, 500 m below the
    // burst (a fall too short for a burst, but falling), within 1 % of the
    // fall the typical line gives; dead reckoning off by the wind times the
    // time it misses, taking the last minute's sink rate for the whole fall
    // (too fast, as the air thickens below).
    void cutsOfAClosedFormFlight()
    {
        const Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 0.0);
        const FlightEvents events = findEvents(flight);
        const std::vector<ReplayCut> cuts = replayLanding(flight, events);
        QCOMPARE(int(cuts.size()), 5);
        const Fix& end = flight.fixes.back();
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const ReplayCut& c = cuts[i];
            QCOMPARE(c.heightKm, replayCutsKm[i]);
            // The last fix at or above the cut's height.
            std::size_t cut = flight.fixes.size() - 1;
            while (flight.fixes[cut].altitudeM < end.altitudeM + c.heightKm * 1000.0)
                --cut;
            const Fix& at = flight.fixes[cut];
            const double fallS = double(end.timeMs - at.timeMs) / 1000.0;
            QVERIFY(std::fabs(c.driftM / (10.0 * fallS) - 1) < 0.01);
            QVERIFY(std::fabs(fallS / fallTimeS(5.0, at.altitudeM, end.altitudeM) - 1) < 0.01);
            // A minute back, but not before the burst (10 km is 40 s below it).
            const std::size_t from = std::max(cut - 60, std::size_t(events.burst));
            const double sinkMps = (flight.fixes[from].altitudeM - at.altitudeM) / double(cut - from);
            const double reckonedS = (at.altitudeM - end.altitudeM) / sinkMps;
            const double expectedM = 10.0 * (fallS - reckonedS);
            QVERIFY2(std::fabs(c.deadReckoningErrorM - expectedM) < 0.01 * expectedM + 5.0,
                     qPrintable(QStringLiteral("%1 m, not %2 m").arg(c.deadReckoningErrorM).arg(expectedM)));
            // Heard falling 500 m only, the 10 km cut takes the line real
            // descents keep (faster lower down) and lands that much early.
            const double predictedS = c.heightKm == 10.0
                ? lineFallTimeS(5.0, typicalPerKmMps, at.altitudeM, end.altitudeM)
                : fallS;
            const double expectedMissM = 10.0 * std::fabs(fallS - predictedS);
            QVERIFY2(std::fabs(c.estimateErrorM - expectedMissM) < 0.01 * c.driftM,
                     qPrintable(QStringLiteral("%1 m, not %2 m").arg(c.estimateErrorM).arg(expectedMissM)));
            QVERIFY(c.deadReckoningErrorM > c.estimateErrorM);
        }
    }

    // The first minutes after the burst: cuts 1-8 km below it, of a flight
    // that falls as real descents keep on average (faster lower down).
    // Those heard falling under 3 km take that line before they can tell,
    // the others fit it; each lands within 1 % of the drift of its end.
    void cutsBelowTheBurst()
    {
        const Flight flight = lineFallFlight(east10, typicalPerKmMps);
        const FlightEvents events = findEvents(flight);
        const std::vector<ReplayCut> cuts = replayLanding(flight, events, CutsFrom::Burst);
        QCOMPARE(int(cuts.size()), int(std::size(burstCutsKm)));
        const Fix& end = flight.fixes.back();
        const double burstM = flight.fixes[std::size_t(events.burst)].altitudeM;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const ReplayCut& c = cuts[i];
            QCOMPARE(c.heightKm, burstCutsKm[i]);
            std::size_t cut = flight.fixes.size() - 1;
            while (flight.fixes[cut].altitudeM < burstM - c.heightKm * 1000.0)
                --cut;
            const Fix& at = flight.fixes[cut];
            const double fallS = double(end.timeMs - at.timeMs) / 1000.0;
            const double v0 = 5.0 + typicalPerKmMps * (at.altitudeM - burstM) / 1000.0;
            QVERIFY2(std::fabs(fallS / lineFallTimeS(v0, typicalPerKmMps, at.altitudeM, end.altitudeM) - 1) < 0.002,
                     "the flight falls as the line has it");
            QVERIFY(std::fabs(c.driftM / (10.0 * fallS) - 1) < 0.01);
            QVERIFY2(c.estimateErrorM < 0.01 * c.driftM,
                     qPrintable(QStringLiteral("%1 km: %2 m off a drift of %3 m").arg(c.heightKm).arg(c.estimateErrorM).arg(c.driftM)));
        }
        QVERIFY(replayTable(cuts, CutsFrom::Burst).first().startsWith(QLatin1String("below burst    drift ")));
        QVERIFY(replayTable(cuts).first().startsWith(QLatin1String("cut above end  drift ")));
    }

    // A flight heard on the ground for three minutes, creeping 100 m north
    // (a sonde dragged by its parachute): the end is where it was heard
    // lying, the landing's place, not its last fix; the cuts are those of
    // the fall.
    void heardLandingIsTheEnd()
    {
        Flight flight = closedFormFlight(east10, 0.0, 10'500.0, 0.0);
        const std::size_t touchdown = flight.fixes.size() - 1;
        const std::vector<ReplayCut> before = replayLanding(flight, findEvents(flight));
        Fix rest = flight.fixes.back();
        for (int i = 0; i < 180; ++i) {
            rest.timeMs += 1000;
            drift(rest, {0.0, 1.0}, 100.0 / 180);
            flight.fixes.push_back(rest);
        }
        const FlightEvents events = findEvents(flight);
        QVERIFY(events.landing && events.landing->heard);
        const std::vector<ReplayCut> after = replayLanding(flight, events);
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].heightKm, before[i].heightKm);
            std::size_t cut = touchdown;
            while (flight.fixes[cut].altitudeM < events.landing->altM + after[i].heightKm * 1000.0)
                --cut;
            const double expectedM =
                distanceM(flight.fixes[cut].lat, flight.fixes[cut].lon, events.landing->lat, events.landing->lon);
            QVERIFY2(std::fabs(after[i].driftM - expectedM) < 1.0,
                     qPrintable(QStringLiteral("%1 m, not %2 m").arg(after[i].driftM).arg(expectedM)));
        }
    }

    // First heard at 8 km and lost at 4 km in an east wind of 10 m/s: below
    // the lowest height measured (the cut's layer, z_r, a little under the
    // cut) the estimate takes the wind to weaken towards the ground in
    // proportion to the height (flight/landing/wind_layers.h).  The end is
    // not the ground, only where the replay stops the fall: the wind
    // weakens towards sea level, so between z_r = 4 750-5 000 m and the end
    // at s = 4 000 m it blows at a share (z_r + s) / (2 z_r) = 0.90-0.92 of
    // itself, and the 1 km cut misses by 0.08-0.10 of its drift (were the
    // end the ground, the share would be 0.5 and the miss half the drift).
    void endInTheAirIsNoGround()
    {
        const Flight flight = closedFormFlight(east10, 8000.0, 10'500.0, 4000.0);
        const std::vector<ReplayCut> cuts = replayLanding(flight, findEvents(flight));
        QVERIFY(!cuts.empty());
        const ReplayCut& c = cuts.front();
        QCOMPARE(c.heightKm, 1.0);
        QVERIFY(isKnown(c.estimateErrorM));
        const double share = c.estimateErrorM / c.driftM;
        QVERIFY2(share > 0.06 && share < 0.12, qPrintable(QString::number(share)));
    }

    // Telemetry that names the stations that heard each record: every cut
    // keeps them (the events find the first station of each cut), and the
    // cuts are those of the same flight without stations.
    void telemetryNamingStations()
    {
        const Flight plain = closedFormFlight(east10, 0.0, 10'500.0, 0.0);
        QByteArray json = "[";
        for (std::size_t i = 0; i < plain.fixes.size(); i += 5) {
            const Fix& f = plain.fixes[i];
            const QByteArray time =
                QDateTime::fromMSecsSinceEpoch(f.timeMs, Qt::UTC).toString(Qt::ISODate).toLatin1();
            for (const char* station : {"DL1AAA", "DL2BBB"})
                json += QByteArray(i ? "," : station[2] == '1' ? "" : ",") + "{\"datetime\": \"" + time
                    + "\", \"lat\": " + QByteArray::number(f.lat, 'f', 6) + ", \"lon\": " + QByteArray::number(f.lon, 'f', 6)
                    + ", \"alt\": " + QByteArray::number(f.altitudeM, 'f', 1)
                    + ", \"serial\": \"S1234567\", \"subtype\": \"RS41-SG\", \"uploader_callsign\": \"" + station
                    + "\", \"uploader_position\": \"50.1,8.1\"}\n";
        }
        json += "]";
        const Flight flight = readFlight(json, Source::Json);
        QCOMPARE(int(flight.stations.size()), 2);
        QVERIFY(!flight.heardBy.empty());
        const std::vector<ReplayCut> cuts = replayLanding(flight, findEvents(flight));
        QCOMPARE(int(cuts.size()), 5);
        for (const ReplayCut& c : cuts) {
            QVERIFY(c.driftM > 0);
            if (c.heightKm < 10)
                QVERIFY2(c.estimateErrorM < 0.05 * c.driftM, qPrintable(QString::number(c.estimateErrorM)));
        }
    }

    void noCutWithoutDescent()
    {
        Flight flight = closedFormFlight(east10);
        flight.fixes.resize(1000);
        QVERIFY(replayLanding(flight, findEvents(flight)).empty());
        QCOMPARE(replayTable({}).last(), QStringLiteral("no cut: no descent heard"));
    }

    // Medians by hand: the long cuts' errors are 10 % and 20 % of their
    // drift (estimate), 25 % and 50 % (dead reckoning); the short ones'
    // errors 40 m, 60 m and 80 m; one cut has no estimate.
    void summary()
    {
        const LocaleGuard locale("C");
        std::vector<ReplayCut> cuts(6);
        cuts[0] = {5, 2000.0, 200.0, 500.0, 300.0};
        cuts[1] = {10, 4000.0, 800.0, 2000.0, 500.0};
        cuts[2] = {1, 500.0, 40.0, 100.0, 50.0};
        cuts[3] = {1, 900.0, 80.0, unknown, 50.0};
        cuts[4] = {2, 999.0, 60.0, 10.0, 100.0};
        cuts[5] = {15, 9000.0, unknown, 1000.0, unknown};
        const QStringList lines = replaySummary(replayScore(cuts), 3);
        QCOMPARE(lines.size(), 5);
        // Error / drift of the long cuts 0.1 and 0.2: median 0.15, 90th
        // percentile 0.19; the short ones' misses 40, 60, 80 m: 90th
        // percentile 76 m; errors 200, 800, 40, 60 m against dead reckoning's
        // 500, 2000, 100, 10 m: medians 130 m and 300 m.
        QCOMPARE(lines[0], QStringLiteral("6 cuts of 3 flights: error/drift median 0.15, 90th percentile 0.19 (2 cuts drifting 1 km or more); "
                                          "90th percentile miss 0.08 km (3 cuts drifting less); median error 0.43 of dead reckoning's; "
                                          "radius held the end in 60.0 %"));
        QCOMPARE(lines[1], QStringLiteral("2 cuts drifted 1 km or more: median error of the estimate 15.0 % of the drift, "
                                          "of dead reckoning 37.5 %"));
        QCOMPARE(lines[2], QStringLiteral("3 cuts drifted less than 1 km: median error of the estimate 60 m"));
        // Radii of 15, 12.5, 10, 5.6 and 10.01 % of the drift; three hold the end.
        QCOMPARE(lines[3], QStringLiteral("the end lay within the search radius in 3 of 5 cuts; median radius 10.0 % of the drift"));
        QCOMPARE(lines[4], QStringLiteral("1 cut without an estimate"));
    }

    // One cut of one flight, drifting 1 km or more: the counts in the
    // singular, none of the short ones in the plural.
    void summaryOfOneCut()
    {
        const QStringList lines = replaySummary(replayScore({{5, 2000.0, 200.0, 1000.0, 500.0}}), 1);
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("1 cut of 1 flight: ")), qPrintable(lines.value(0)));
        QVERIFY(lines.value(0).contains(QStringLiteral("(1 cut drifting 1 km or more)")));
        QVERIFY(lines.value(0).contains(QStringLiteral("(0 cuts drifting less)")));
        QVERIFY(lines.value(1).startsWith(QStringLiteral("1 cut drifted 1 km or more: ")));
        QVERIFY(lines.value(2).startsWith(QStringLiteral("0 cuts drifted less than 1 km: ")));
        QCOMPARE(lines.value(3), QStringLiteral("the end lay within the search radius in 1 of 1 cut; median radius 25.0 % of the drift"));
    }
};

QTEST_GUILESS_MAIN(TestLandingReplay)
#include "tst_landing_replay.moc"
