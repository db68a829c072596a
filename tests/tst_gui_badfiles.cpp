// Bad input files through the window: each kind is loaded after a good JSON
// file had been loaded and converted, and then Convert, Export and JSON
// Analysis are asked for.  Every step answers with its status message, what
// the good file left stays usable, and the window goes on working.
#include "state/status_messages.h"
#include "support/special_files.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tarnwick;

namespace {

const QByteArray goodRecords =
    R"([{"datetime": "2021-05-06T11:12:13Z", "lat": 52.1, "lon": 8.1, "alt": 1200, "temp": 5.5,)"
    R"( "subtype": "RS41", "serial": "S1"},)"
    R"( {"datetime": "2021-05-06T11:12:14Z", "lat": 52.2, "lon": 8.2, "alt": 900, "temp": 7.0}])";

const QByteArray goodLog =
    "timestamp,serial,frame,lat,lon,alt\n"
    "header\n"
    "2021-05-06T11:12:13.000Z,S1234567,1001,52.1,8.1,1234.5\n";

// How a bad file is made.
enum class Kind {
    Bytes,       // a file holding the row's bytes
    Directory,   // a directory
    Unreadable,  // a file of mode 000 (root may read it all the same)
    Socket,      // a socket node: open() fails for every user, root too
    Fifo,        // a named pipe without a writer: opening it would block
    ZeroDevice,  // a symbolic link to /dev/zero, which never ends
    Huge,        // a sparse file of more than 2 GiB
    ReadError,   // opens, but reading fails
    Vanishing,   // named in the field, removed before Load
};

// Every byte value, twice: NULs, controls and bytes above 0x7F.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void badFile_data();
    void badFile();

private:
    QTemporaryDir dir;
};

void TestBadFiles::badFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("loadStatus");
    QTest::addColumn<bool>("shown");  // the load left text in the input area

    const QString failed = statusMessage(LoadStatus::failed);
    const QByteArray nested = QByteArray(100000, '[') + QByteArray(100000, ']');
    // A line of 100 MB: read, stored and shown whole (it takes seconds).
    const QByteArray longLine(100 * 1000 * 1000, 'x');

    // The binary file holds line feeds before its first byte above 0x7F: a
    // text load keeps the lines read until then, and still fails.
    QTest::newRow("binary, text") << Kind::Bytes << binaryBytes() << false << failed << true;
    QTest::newRow("binary, JSON") << Kind::Bytes << binaryBytes() << true << failed << false;
    QTest::newRow("truncated JSON") << Kind::Bytes << goodRecords.left(goodRecords.size() / 2) << true << failed << false;
    QTest::newRow("10^5 nested arrays, JSON") << Kind::Bytes << nested << true << failed << false;
    QTest::newRow("10^5 nested arrays, text") << Kind::Bytes << nested << false << QString() << true;
    QTest::newRow("100 MB single line, text") << Kind::Bytes << longLine << false << QString() << true;
    QTest::newRow("100 MB single line, JSON") << Kind::Bytes << longLine << true << failed << false;
    QTest::newRow("directory, text") << Kind::Directory << QByteArray() << false << failed << false;
    QTest::newRow("directory, JSON") << Kind::Directory << QByteArray() << true << failed << false;
    QTest::newRow("unreadable file") << Kind::Unreadable << goodLog << false << failed << false;
    QTest::newRow("socket node, text") << Kind::Socket << QByteArray() << false << failed << false;
    QTest::newRow("socket node, JSON") << Kind::Socket << QByteArray() << true << failed << false;
    QTest::newRow("named pipe, text") << Kind::Fifo << QByteArray() << false << failed << false;
    QTest::newRow("named pipe, JSON") << Kind::Fifo << QByteArray() << true << failed << false;
    QTest::newRow("/dev/zero, text") << Kind::ZeroDevice << QByteArray() << false << failed << false;
    QTest::newRow("/dev/zero, JSON") << Kind::ZeroDevice << QByteArray() << true << failed << false;
    QTest::newRow("over 2 GiB, text") << Kind::Huge << QByteArray() << false << failed << false;
    QTest::newRow("over 2 GiB, JSON") << Kind::Huge << QByteArray() << true << failed << false;
    QTest::newRow("read error after open") << Kind::ReadError << QByteArray() << false << failed << false;
    QTest::newRow("vanished before load, text") << Kind::Vanishing << goodLog << false << failed << false;
    QTest::newRow("vanished before load, JSON") << Kind::Vanishing << goodRecords << true << failed << false;
}

void TestBadFiles::badFile()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, json);
    QFETCH(QString, loadStatus);
    QFETCH(bool, shown);
    QVERIFY(dir.isValid());

    if (kind == Kind::Unreadable && ::geteuid() == 0)
        QSKIP("root reads a file of mode 000; the socket node rows cover a file nobody can open");
#ifndef Q_OS_LINUX
    if (kind == Kind::ReadError)
        QSKIP("needs /proc/self/mem");
#endif

    WindowFixture f;
    const QString records = writeFile(dir.filePath(QStringLiteral("good.json")), goodRecords);
    f.load(records, true);
    QCOMPARE(f.status(), statusMessage(LoadStatus::json));
    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());
    const QStringList document = f.state().xml;
    QCOMPARE(document.size(), 16 + 3 * 2);

    // The bad file.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).toLower().replace(
        QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
    QString path = dir.filePath(name);
    switch (kind) {
    case Kind::Bytes:
    case Kind::Vanishing:
        writeFile(path, bytes);
        break;
    case Kind::Directory:
        QVERIFY(QDir(dir.path()).mkdir(name));
        break;
    case Kind::Unreadable:
        writeFile(path, bytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        break;
    case Kind::Socket:
        if (!makeSocketNode(path))
            QSKIP("cannot make a socket node here");
        break;
    case Kind::Fifo:
        QVERIFY(makeFifo(path));
        break;
    case Kind::ZeroDevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Kind::Huge:
        QVERIFY(makeSparseFile(path, hugeFileSize));
        break;
    case Kind::ReadError:
        path = QStringLiteral("/proc/self/mem");  // reading at offset 0 fails with EIO
        break;
    }

    QElapsedTimer timer;
    timer.start();
    f.typeFileName(path);
    if (kind == Kind::Vanishing)
        QVERIFY(QFile::remove(path));
    f.ui.jsonCheckBox->setChecked(json);
    f.click(f.ui.loadButton);
    QCOMPARE(f.status(), loadStatus);
    QCOMPARE(!f.ui.logTextEdit->document()->isEmpty(), shown);
    QCOMPARE(int(f.state().logType), 3);  // no failure and no single line sets a type
    if (json)
        QCOMPARE(f.state().data.size(), std::size_t(2));  // a failed JSON load keeps the records
    const qint64 loadMs = timer.elapsed();

    // Convert: with nothing shown it asks for a load; with text shown it
    // converts the records, which are still of type JSON.
    f.click(f.ui.convertButton);
    QCOMPARE(f.status(), shown ? QString() : statusMessage(ConvertStatus::nothingLoaded));
    QCOMPARE(f.state().xml, document);

    // Export writes the document, named after the bad file (not in /proc).
    f.click(f.ui.exportButton);
    if (kind == Kind::ReadError) {
        QCOMPARE(f.status(), statusMessage(ExportStatus::failed));
    } else {
        QCOMPARE(f.status(), statusMessage(ExportStatus::written));
        QVERIFY(QFileInfo(path + QStringLiteral(".gpx")).isFile());
    }

    // The summary reads the records of the good file.
    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), statusMessage(SummaryStatus::done));
    QVERIFY(f.ui.gpxTextEdit->toPlainText().contains(QStringLiteral("Balloon RS41 #S1 was first detected")));
    if (loadMs > 2000)
        qInfo("load and display took %lld ms", static_cast<long long>(loadMs));

    // And the window goes on working.
    const QString log = writeFile(dir.filePath(QStringLiteral("good.log")), goodLog);
    f.load(log);
    QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
    f.click(f.ui.convertButton);
    QVERIFY(f.status().isEmpty());
    QCOMPARE(f.state().xml.size(), 16 + 3);
    f.click(f.ui.exportButton);
    QCOMPARE(f.status(), statusMessage(ExportStatus::written));
    f.ui.actionJSON_Analysis->trigger();
    QCOMPARE(f.status(), statusMessage(SummaryStatus::notJson));
}

QTEST_MAIN(TestBadFiles)
#include "tst_gui_badfiles.moc"
