// Export and the file the window loaded: never written over, by any name;
// and names that Qt would read as something else name plain files.
#include "state/status_messages.h"
#include "support/loaded_file_cases.h"
#include "support/window_fixture.h"
#include "support/working_directory.h"

#include <QTemporaryDir>

using namespace tarnwick;

class TestLoadedFile : public QObject {
    Q_OBJECT

private slots:
    void loadedFile_data() { loaded_file::addRows(); }
    void loadedFile()
    {
        const loaded_file::Case c;
        WindowFixture f;
        f.load(QStringLiteral("base.log"));
        QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
        f.click(f.ui.convertButton);
        QCOMPARE(f.status(), QString());
        for (const QString& name : c.loads)
            f.load(name, c.json);
        f.typeFileName(c.exportPath());
        f.click(f.ui.exportButton);
        QCOMPARE(f.status(), statusMessage(c.refused ? ExportStatus::failed : ExportStatus::written));
        QCOMPARE(loaded_file::contents(c.dir.path()), c.expected(f.state().xml));
    }

    // A log saved as t.gpx, loaded and converted; then the name t.log, of no
    // file, typed: Export must not write the track over the log.
    void logSavedUnderGpxName()
    {
        QTemporaryDir dir;
        const QString log = writeFile(dir.filePath(QStringLiteral("t.gpx")), loaded_file::autoRxLog("S1"));
        WindowFixture f;
        f.load(log);
        QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
        f.click(f.ui.convertButton);
        QCOMPARE(f.status(), QString());
        f.typeFileName(dir.filePath(QStringLiteral("t.log")));
        f.click(f.ui.exportButton);
        QCOMPARE(f.status(), statusMessage(ExportStatus::failed));
        QCOMPARE(fileBytes(log), loaded_file::autoRxLog("S1"));
        QCOMPARE(entries(dir.path()), QStringList{"t.gpx"});
    }

    // ":f.log" is the file of that name in the working directory, not a
    // resource: it loads, and exports to ":f.gpx", twice.
    void nameOfAResource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("file") << ":f.log" << ":f.gpx";
        QTest::newRow("file in a folder") << ":/f.log" << ":/f.gpx";
    }
    void nameOfAResource()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const WorkingDirectory cwd(dir.path());
        if (name.contains(QLatin1Char('/')))
            QVERIFY(QDir().mkdir(pathIn(dir.path(), name.section(QLatin1Char('/'), 0, 0))));
        writeFile(pathIn(dir.path(), name), loaded_file::autoRxLog("S1"));
        WindowFixture f;
        f.load(name);
        QCOMPARE(f.status(), statusMessage(LoadStatus::autoRx));
        QCOMPARE(f.state().rxLog.size(), 3);
        f.click(f.ui.convertButton);
        QCOMPARE(f.status(), QString());
        const QByteArray document = (f.state().xml.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        for (int round = 0; round < 2; ++round) {
            f.click(f.ui.exportButton);
            QCOMPARE(f.status(), statusMessage(ExportStatus::written));
            QCOMPARE(fileBytes(pathIn(dir.path(), written)), document);
        }
        QCOMPARE(fileBytes(pathIn(dir.path(), name)), loaded_file::autoRxLog("S1"));
    }
};

QTEST_MAIN(TestLoadedFile)
#include "tst_gui_loaded_file.moc"
