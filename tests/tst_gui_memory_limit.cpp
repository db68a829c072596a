// The window under an address-space limit: Load, Convert, Export and a later
// Load of a small file in a child process whose RLIMIT_AS leaves a given
// room.  Whatever does not fit is refused or cut, never a crash.
//
// The child is this program run as
//   tst_gui_memory_limit --limited above|total AMOUNT LOG OUTDIR
// "above AMOUNT": the limit is the address space in use plus AMOUNT MiB;
// "total AMOUNT": the limit is AMOUNT KiB, as `ulimit -v AMOUNT` sets it.
// It prints what each step left, one "key=value" a line.
#include "main_window/free_memory.h"
#include "main_window/text_area.h"
#include "support/window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>
#include <sys/resource.h>

#include "support/sanitizer.h"

namespace {

// Lays the whole text of `area` out, as the window does in the background.
void layOut(QTextEdit* area)
{
    area->document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
}

int runLimited(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 6)
        return 2;
    WindowFixture f;
    QCoreApplication::processEvents();
    const qint64 amount = QByteArray(argv[3]).toLongLong();
    const qint64 limit = std::strcmp(argv[2], "above") == 0 ? tarnwick::addressSpaceUsed() + (amount << 20) : amount * 1024;
    const rlimit rl{rlim_t(limit), rlim_t(limit)};
    if (setrlimit(RLIMIT_AS, &rl) != 0)
        return 3;
    QTextStream out(stdout);
    const QString outDir = QString::fromLocal8Bit(argv[5]);

    const QString log = outDir + QStringLiteral("/big.log");
    QFile::remove(log);
    if (!QFile::link(QString::fromLocal8Bit(argv[4]), log))
        return 4;
    f.load(log);
    layOut(f.ui.logTextEdit);
    out << "load=" << f.status() << "\nloadBlocks=" << f.ui.logTextEdit->document()->blockCount()
        << "\nlines=" << f.state().rxLog.size() << Qt::endl;

    f.click(f.ui.convertButton);
    layOut(f.ui.gpxTextEdit);
    const QStringList shown = paragraphs(f.ui.gpxTextEdit);
    out << "convert=" << f.status() << "\ndocument=" << f.state().xml.size() << "\nshown=" << shown.size()
        << "\nlast=" << shown.constLast() << Qt::endl;

    f.click(f.ui.exportButton);
    out << "export=" << f.status() << Qt::endl;

    const QString small = writeFile(outDir + QStringLiteral("/small.log"),
                                    "h\n2021-05-06T11:12:13.000Z,S1,1,52.1,8.1\n2021-05-06T11:12:14.000Z,S1,2,52.2,8.2\n");
    f.load(small);
    out << "small=" << f.status() << "\nsmallBlocks=" << f.ui.logTextEdit->document()->blockCount() << Qt::endl;
    f.click(f.ui.convertButton);
    out << "smallConvert=" << paragraphs(f.ui.gpxTextEdit).constLast() << "\ndone=1" << Qt::endl;
    return 0;
}

}  // namespace

class TestMemoryLimit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void survives_data();
    void survives();

private:
    QTemporaryDir dir;
    QString log;
    int lines = 30000;
};

void TestMemoryLimit::initTestCase()
{
#ifdef TARNWICK_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer: no address-space limit can be set");
#endif
    // An auto_rx log of full-width lines.
    QByteArray bytes = "timestamp,serial,frame,lat,lon,alt,vel_v,vel_h,heading,temp,humidity,pressure,type,freq_mhz,snr,f_error_hz,sats,batt_v,burst_timer,aux_data\n";
    for (int i = 1; i < lines; ++i)
        bytes += "2021-05-06T11:12:13.000Z,S1234567," + QByteArray::number(1000 + i)
            + ",52.12345,8.12345,1234.5,5.1,3.2,123.4,-12.3,45.6,-1.0,RS41-SG,403.001,12.3,-123,9,2.9,-1,-1\n";
    log = writeFile(dir.filePath(QStringLiteral("flight.log")), bytes);
}

void TestMemoryLimit::survives_data()
{
    // Room above the address space in use, MiB: the log's 30 000 lines take
    // about 105 MiB shown and the track's 90 000 lines about 126 MiB.
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("loadShown");
    QTest::addColumn<bool>("trackCut");
    QTest::newRow("log not shown") << 80 << false << false;
    QTest::newRow("log shown, track cut") << 170 << true << true;
    QTest::newRow("everything shown") << 400 << true << false;
}

void TestMemoryLimit::survives()
{
    QFETCH(int, room);
    QFETCH(bool, loadShown);
    QFETCH(bool, trackCut);
    QTemporaryDir out;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--limited"), QStringLiteral("above"), QString::number(room), log, out.path()});
    QVERIFY(child.waitForFinished(600'000));
    const QString printed = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QMap<QString, QString> v;
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        v.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    QCOMPARE(v.value("done"), QStringLiteral("1"));
    QCOMPARE(v.value("lines").toInt(), lines);  // the lines read stay, shown or not

    if (!loadShown) {
        QCOMPARE(v.value("load"), QStringLiteral("File open/read failed!"));
        QCOMPARE(v.value("loadBlocks").toInt(), 1);
        QCOMPARE(v.value("convert"), QStringLiteral("Please load file to be converted!"));
    } else {
        QCOMPARE(v.value("load"), QStringLiteral("Info: Document type is auto_rx log."));
        QCOMPARE(v.value("loadBlocks").toInt(), 2 * lines);
        QCOMPARE(v.value("convert"), QString());
        const int document = v.value("document").toInt();
        QCOMPARE(document, 16 + 3 * (lines - 2));
        const int shown = v.value("shown").toInt();
        if (trackCut) {
            QVERIFY(shown > 1000);
            QVERIFY(shown < document);
            QCOMPARE(v.value("last"), tarnwick::linesNotShownNote(document - (shown - 1)));
        } else {
            QCOMPARE(shown, document);
            QCOMPARE(v.value("last"), QStringLiteral("</gpx>"));
        }
        // The whole document is written, however much of it was shown.
        QCOMPARE(v.value("export"), QStringLiteral("GPX file written!"));
        QCOMPARE(fileBytes(out.filePath(QStringLiteral("big.gpx"))).count('\n'), document);
    }
    QCOMPARE(v.value("small"), QStringLiteral("Info: Document type is auto_rx log."));
    QCOMPARE(v.value("smallBlocks").toInt(), 6);
    QCOMPARE(v.value("smallConvert"), QStringLiteral("</gpx>"));
}

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--limited") == 0)
        return runLimited(argc, argv);
    QApplication app(argc, argv);
    TestMemoryLimit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_memory_limit.moc"
