// tarnwick-convert and the sounding, run as a process: --format sounding
// writes FLIGHT.sounding.csv (every fix, or --levels N), the reports carry
// the sounding's levels and indices (its wrong uses: tst_command_line).
#include "support/convert_process.h"
#include "support/test_files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QByteArray header = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,"
                          "freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n";

// An auto_rx log of an ascent at 5 m/s from 0 to 2000 m, a line every 2 s,
// cooling by 10 K/km from 10 °C (0 °C at 1000 m), humidity 50 %; pressure
// 1000 exp(−z / 8000) hPa, or −1 (none measured); `baseM` raises every height.
QByteArray ascentLog(bool pressure, double baseM = 0)
{
    QByteArray log = header;
    for (int i = 0; i <= 200; ++i) {
        const double z = 10.0 * i;
        log += QStringLiteral("2021-05-06T11:%1:%2.000Z,S1234567,%3,%4,8.12345,%5,5.0,3.0,90.0,%6,50.0,%7,RS41-SG,"
                              "403.001,12.3,-123,9,2.9,-1,-1\n")
                   .arg(12 + 2 * i / 60, 2, 10, QLatin1Char('0'))
                   .arg(2 * i % 60, 2, 10, QLatin1Char('0'))
                   .arg(1000 + i)
                   .arg(52.1 + 0.00002 * i, 0, 'f', 5)
                   .arg(z + baseM, 0, 'f', 1)
                   .arg(10 - z / 100, 0, 'f', 2)
                   .arg(pressure ? 1000 * std::exp(-z / 8000) : -1.0, 0, 'f', 2)
                   .toLatin1();
    }
    return log;
}

// The converter on the logs written here, whose heights are above sea level
// by construction: taken as they are (--heights sea-level).
Run convertSeaLevel(const QStringList& arguments, const QString& dir, const QString& locale = QStringLiteral("C"))
{
    return convert(QStringList{QStringLiteral("--heights"), QStringLiteral("sea-level")} + arguments, dir, locale);
}

// A line of the text report: its label padded to the report's column.
QString reportLine(const char* label, const char* text)
{
    return QLatin1Char('\n') + (QString::fromUtf8(label) + QLatin1Char(':')).leftJustified(23) + QString::fromUtf8(text)
        + QLatin1Char('\n');
}

QList<QByteArray> rows(const QByteArray& csv)
{
    QList<QByteArray> lines = csv.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

class TestSoundingConvert : public QObject {
    Q_OBJECT

private slots:
    // A row a fix of the ascent beside the input; the same bytes in every locale.
    void besideInput()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("ascent.log")), ascentLog(true));
        const Run run = convertSeaLevel({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("ascent.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("ascent.log -> ascent.sounding.csv (auto_rx log, 201 points)"), run.err.constData());
        const QByteArray csv = fileBytes(dir.filePath(QStringLiteral("ascent.sounding.csv")));
        const QList<QByteArray> lines = rows(csv);
        QCOMPARE(lines.size(), 202);
        QCOMPARE(lines[0], QByteArray("time,pressure_hpa,height_m,temperature_c,dewpoint_c,relative_humidity_pct,"
                                      "wind_direction_deg,wind_speed_m_s,lat,lon,pressure_derived"));
        // 10 °C at 50 %: a dew point of 0.1 °C (psychrometric tables); measured pressure kept.
        const QList<QByteArray> first = lines[1].split(',');
        QCOMPARE(first.mid(0, 4), (QList<QByteArray>{"2021-05-06T11:12:00Z", "1000", "0", "10"}));
        QVERIFY2(std::fabs(first[4].toDouble() - 0.1) < 0.06, first[4].constData());
        QCOMPARE(first.mid(5), (QList<QByteArray>{"50", "180", "1.11", "52.1", "8.12345", "false"}));
        for (const QByteArray& line : lines)
            QCOMPARE(line.count(','), 10);
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
            const Run again = convertSeaLevel({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("-o"),
                                       QStringLiteral("-"), QStringLiteral("ascent.log")},
                                      dir.path(), QLatin1String(locale));
            QCOMPARE(again.exitCode, 0);
            QCOMPARE(again.out, csv);
        }
    }

    // --levels 250: rows at 0, 250, … 2000 m; the drift north at 0.00002° a
    // 2 s gives a southerly wind of about 1.1 m/s.
    void everyLevels()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("ascent.log")), ascentLog(false));
        const Run run = convertSeaLevel({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("--levels"),
                                 QStringLiteral("250"), QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("ascent.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = rows(run.out);
        QCOMPARE(lines.size(), 1 + 9);
        for (int k = 0; k < 9; ++k) {
            const QList<QByteArray> f = lines[k + 1].split(',');
            QCOMPARE(f[2], QByteArray::number(250 * k));
            QCOMPARE(f[10], QByteArray("true"));  // no pressure measured: derived
        }
        const QList<QByteArray> middle = lines[5].split(',');
        QCOMPARE(middle[3], QByteArray("0"));  // 0 °C at 1000 m
        QVERIFY2(std::fabs(middle[6].toDouble() - 180) < 1, middle[6].constData());
        QVERIFY2(std::fabs(middle[7].toDouble() - 0.00002 * 111250 / 2) < 0.05, middle[7].constData());
    }

    // The reports carry the sounding: the freezing level at 1000 m, the
    // pressure said to be derived or measured.
    void reports()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("derived.log")), ascentLog(false));
        writeFile(dir.filePath(QStringLiteral("measured.log")), ascentLog(true));
        const Run json = convertSeaLevel({QStringLiteral("--report-json"), QStringLiteral("derived.log"), QStringLiteral("measured.log")},
                                 dir.path());
        QCOMPARE(json.exitCode, 0);
        const QList<QByteArray> objects = rows(json.out);
        QCOMPARE(objects.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject o = QJsonDocument::fromJson(objects[i]).object();
            QVERIFY(!o.isEmpty());
            QCOMPARE(o.value(QStringLiteral("freezing_level_m")).toDouble(), 1000.0);
            QCOMPARE(o.value(QStringLiteral("pressure_derived")).toBool(), i == 0);
            // 2 km of steady cooling: no tropopause; the parcel's LCL known.
            QVERIFY(o.value(QStringLiteral("tropopause")).isNull());
            const QJsonObject lcl = o.value(QStringLiteral("lcl")).toObject();
            QVERIFY(lcl.value(QStringLiteral("pressure_hpa")).toDouble() < 1000);
            QVERIFY(lcl.value(QStringLiteral("height_m")).toDouble() > 0);
            for (const char* key : {"cape_j_kg", "cin_j_kg", "precipitable_water_mm"})
                QVERIFY2(o.value(QLatin1String(key)).isDouble(), key);
        }
        const Run text = convertSeaLevel({QStringLiteral("--report"), QStringLiteral("derived.log")}, dir.path(),
                                 QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(text.exitCode, 0);
        const QString out = QString::fromUtf8(text.out);
        QVERIFY2(out.contains(reportLine("Freezing level", "1.000 m")), text.out.constData());
        QVERIFY(out.contains(reportLine("Tropopause", "none between 0 m and 2.000 m (the temperatures heard)")));
        QVERIFY(out.contains(reportLine("Pressure", "derived from heights and temperatures")));
        QVERIFY(out.contains(QStringLiteral("\nLCL:")));
    }

    // A warm, moist surface under air cooling by 8.5 K/km: CAPE, and a CIN
    // of a fraction of a J/kg just above the ground that reads "0", not "-0".
    void unstable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray log = header;
        for (int i = 0; i <= 1200; ++i) {
            const double z = 5.0 * i;
            log += QStringLiteral("2021-05-06T%1:%2:%3.000Z,S1234567,%4,52.1,8.1,%5,5.0,3.0,90.0,%6,%7,-1.0,RS41-SG,"
                                  "403.001,12.3,-123,9,2.9,-1,-1\n")
                       .arg(12 + i / 3600)
                       .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                       .arg(1000 + i)
                       .arg(z, 0, 'f', 1)
                       .arg(30 - 8.5 * z / 1000, 0, 'f', 2)
                       .arg(z < 1500 ? 80.0 : 30.0, 0, 'f', 1)
                       .toLatin1();
        }
        writeFile(dir.filePath(QStringLiteral("unstable.log")), log);
        const Run text = convert({QStringLiteral("--report"), QStringLiteral("unstable.log")}, dir.path());
        QCOMPARE(text.exitCode, 0);
        QVERIFY2(QString::fromUtf8(text.out).contains(reportLine("CIN", "0 J/kg")), text.out.constData());
        const Run json = convert({QStringLiteral("--report-json"), QStringLiteral("unstable.log")}, dir.path());
        const QJsonObject o = QJsonDocument::fromJson(json.out).object();
        QVERIFY(o.value(QStringLiteral("cape_j_kg")).toDouble() > 1000);
        QCOMPARE(o.value(QStringLiteral("cin_j_kg")).toDouble(), 0.0);
        const Run page = convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("-o"), QStringLiteral("-"),
                                  QStringLiteral("unstable.log")},
                                 dir.path());
        QVERIFY(page.out.contains("<th>CIN</th><td>0 J/kg</td>"));
        QVERIFY(!page.out.contains("-0 J/kg"));
    }

    // --levels beyond the ascent: no row to write, so nothing is written, the
    // old file stays, and the message says why.
    void levelsBeyondAscent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("ascent.log")), ascentLog(false, 112));
        const QString old = dir.filePath(QStringLiteral("ascent.sounding.csv"));
        writeFile(old, "an earlier sounding\n");
        // Heights taken as they are, so that the span is the log's.
        const Run run = convert({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("--levels"),
                                 QStringLiteral("40000"), QStringLiteral("--heights"), QStringLiteral("sea-level"),
                                 QStringLiteral("ascent.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("ascent.log: No level of the ascent at a multiple of 40000 m: the ascent spans "
                                  "112 \u2026 2112 m; nothing written."),
                 run.err.constData());
        QCOMPARE(fileBytes(old), QByteArray("an earlier sounding\n"));
        // Within the ascent a step still writes its rows.
        const Run within = convert({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("--levels"),
                                    QStringLiteral("2000"), QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("ascent.log")},
                                   dir.path());
        QCOMPARE(within.exitCode, 0);
        QCOMPARE(rows(within.out).size(), 1 + 1);  // 2000 m
    }

    // A log without temperature has no sounding: it fails, writing nothing.
    void noTemperature()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray log = ascentLog(false);
        log.replace(",50.0,", ",-1.0,");
        QByteArray noTemp;
        for (const QByteArray& line : rows(log)) {
            QList<QByteArray> f = line.split(',');
            if (f[0] != "timestamp")
                f[9] = "-273.0";
            noTemp += f.join(',') + '\n';
        }
        writeFile(dir.filePath(QStringLiteral("cold.log")), noTemp);
        const Run run = convert({QStringLiteral("--format"), QStringLiteral("sounding"), QStringLiteral("cold.log")},
                                dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cold.log: No level of the ascent with a height and a temperature; nothing written."),
                 run.err.constData());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cold.sounding.csv"))));
    }

};

QTEST_GUILESS_MAIN(TestSoundingConvert)
#include "tst_sounding_convert.moc"
