// tarnwick-convert --format html, run as a process: one page per flight,
// beside the input or to -o, numbers in the user's locale, and nothing
// written for a file without a fix.
#include "support/convert_process.h"
#include "support/html_page.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Copies the flight fixture `name` into `dir`.
QString copyFixture(const QString& name, const QTemporaryDir& dir)
{
    return writeFile(dir.filePath(name), fileBytes(QStringLiteral(TARNWICK_TEST_DATA "/flight/") + name));
}

}  // namespace

class TestHtmlConvert : public QObject {
    Q_OBJECT

private slots:
    // Every input type gives FLIGHT.html beside it, a page with four charts.
    void besideInput()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList inputs{QStringLiteral("burst.log"), QStringLiteral("sdcard.log"), QStringLiteral("stations.json.gz")};
        for (const QString& name : inputs)
            copyFixture(name, dir);
        const Run run = convert(QStringList{QStringLiteral("--format"), QStringLiteral("html")} + inputs, dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("burst.log -> burst.html (auto_rx log, "), run.err.constData());
        QVERIFY2(run.err.contains("3 files: 3 converted, 0 failed"), run.err.constData());
        for (const char* page : {"burst.html", "sdcard.html", "stations.json.html"}) {
            const ParsedPage parsed = parsePage(fileBytes(dir.filePath(QLatin1String(page))));
            QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
            QVERIFY2(parsed.charts + parsed.missingNotes.size() == 4 && parsed.charts >= 2, page);
        }
    }

    // -o writes the page to a file or to standard output, in the user's
    // number format.
    void output()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString log = copyFixture(QStringLiteral("burst.log"), dir);
        const Run toFile = convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("-o"),
                                    QStringLiteral("page.html"), log},
                                   dir.path(), QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(toFile.exitCode, 0);
        const QByteArray page = fileBytes(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("burst.html"))));
        const Run toStdout = convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("-o"),
                                      QStringLiteral("-"), log},
                                     dir.path(), QStringLiteral("de_DE.UTF-8"));
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.out, page);
        const Run inC = convert({QStringLiteral("--format"), QStringLiteral("html"), QStringLiteral("-o"),
                                 QStringLiteral("-"), log},
                                dir.path());
        // The numbers of its facts follow the locale; heights above sea level
        // (the burst, 3 144 m above the ellipsoid in the log, 3 100 m above sea level).
        QCOMPARE(inC.exitCode, 0);
        QVERIFY(page.contains("<td>5,1 m/s</td>") && page.contains(", 3.100 m</td>"));
        QVERIFY(inC.out.contains("<td>5.1 m/s</td>") && inC.out.contains(", 3100 m</td>"));
    }

    // A file without a single fix gives no page and replaces none.
    void noFix()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString log = writeFile(dir.filePath(QStringLiteral("empty.log")),
                                      "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,"
                                      "freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n");
        writeFile(dir.filePath(QStringLiteral("empty.html")), "an older page");
        const Run run = convert({QStringLiteral("--format"), QStringLiteral("html"), log}, dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("No track point read as auto_rx log"), run.err.constData());
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("empty.html"))), QByteArray("an older page"));
    }
};

QTEST_GUILESS_MAIN(TestHtmlConvert)
#include "tst_html_convert.moc"
