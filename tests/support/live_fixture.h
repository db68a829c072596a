#pragma once
// A small flight for the live tests: an auto_rx log of a sonde rising at
// 5 m/s from 100 m to 3 100 m, falling at 10 m/s back to 100 m and lying
// there, one fix every 2 s, drifting east with a 5 m/s wind (made up, no real
// sonde).  Also its lines as payload summaries.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdio>

namespace live_fixture {

constexpr char header[] = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,"
                          "freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n";

struct Point {
    qint64 ms;
    double lat, lon, alt, velV, temp;
};

// Up 600 s, down 300 s, `groundS` on the ground.  Starts at 2021-05-06 11:00:00Z.
inline QList<Point> points(int groundS = 0, qint64 startMs = 1620298800000)
{
    QList<Point> out;
    const double metresPerDegreeLon = 71700.0;  // at 50° N
    for (int s = 0; s <= 900 + groundS; s += 2) {
        const double alt = s <= 600 ? 100 + 5.0 * s : std::max(100.0, 3100 - 10.0 * (s - 600));
        const double velV = s <= 600 ? 5.0 : (alt > 100 ? -10.0 : 0.0);
        const double driftS = std::min(s, 900);
        out.append({startMs + s * 1000LL, 50.0, 8.0 + 5.0 * driftS / metresPerDegreeLon, alt, velV,
                    15.0 - 0.0065 * (alt - 100)});
    }
    return out;
}

inline QByteArray line(const Point& p, int frame)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s,S9100001,%d,%.6f,%.6f,%.1f,%.1f,5.0,90.0,%.1f,50.0,-1.0,RS41-SG,403.000,10.0,0,9,2.9,-1,-1\n",
                  QDateTime::fromMSecsSinceEpoch(p.ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toLatin1().constData(),
                  frame, p.lat, p.lon, p.alt, p.velV, p.temp);
    return buffer;
}

inline QList<QByteArray> lines(int groundS = 0)
{
    QList<QByteArray> out;
    int frame = 1000;
    for (const Point& p : points(groundS))
        out.append(line(p, frame++));
    return out;
}

inline QByteArray log(int groundS = 0)
{
    QByteArray out(header);
    for (const QByteArray& l : lines(groundS))
        out += l;
    return out;
}

// The payload summary auto_rx would send for `p` (its fields, with a full
// datetime so that the day does not depend on the test's clock).
inline QByteArray payloadSummary(const Point& p, const char* serial = "S9100001", int frame = 1)
{
    char buffer[512];
    const QByteArray time = QDateTime::fromMSecsSinceEpoch(p.ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
    std::snprintf(buffer, sizeof buffer,
                  "{\"type\": \"PAYLOAD_SUMMARY\", \"station\": \"N0CALL\", \"callsign\": \"%s\", \"latitude\": %.6f, "
                  "\"longitude\": %.6f, \"altitude\": %.1f, \"speed\": 18.0, \"heading\": 90.0, \"time\": \"%s\", "
                  "\"datetime\": \"%s\", \"comment\": \"Radiosonde\", \"model\": \"RS41\", \"freq\": \"403.000 MHz\", "
                  "\"temp\": %.1f, \"frame\": %d, \"humidity\": 50.0, \"vel_v\": %.1f, \"subtype\": \"RS41-SG\"}",
                  serial, p.lat, p.lon, p.alt, time.mid(11, 8).constData(), time.constData(), p.temp, frame, p.velV);
    return buffer;
}

}  // namespace live_fixture
