#pragma once
// The cases of Export and the file that a load opened, shared by the core's
// test and the window's: Export never writes over the loaded file, by any
// name, and replaces a file that was only named.
//
// Every case (a Case) runs in a fresh folder that is the working directory: load
// base.log and convert it; load each of `loads` in turn (JSON loads when
// `json`); put `exportName` in the file-name field and export.  The export
// goes to `target`, or is refused and leaves the folder as it was.

#include "support/test_files.h"
#include "support/working_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace loaded_file {

// An auto_rx log of two points, as the program would be given it.
inline QByteArray autoRxLog(const char* serial)
{
    return QByteArray("timestamp,serial,frame,lat,lon,alt\n")
        + "2021-05-06T11:12:13.000Z," + serial + ",1001,52.12345,8.12345,1234.5\n"
        + "2021-05-06T11:12:14.000Z," + serial + ",1002,52.12351,8.12362,1239.7\n";
}

// Fills `dir`:
//   base.log     a log, loaded and converted first in every case
//   track.gpx    a log saved under a GPX name
//   linked.gpx   a symbolic link to track.gpx
//   hard.gpx     a hard link to track.gpx
//   :t.gpx       a log whose name Qt would take for a resource
//   latin1.gpx   a log with a byte above 0x7F in its third line
//   other.log    another log
//   sub/         an empty folder
inline void makeFolder(const QString& dir)
{
    const QDir d(dir);
    writeFile(d.filePath(QStringLiteral("base.log")), autoRxLog("BASE"));
    writeFile(d.filePath(QStringLiteral("track.gpx")), autoRxLog("TRACK"));
    QVERIFY(QFile::link(QStringLiteral("track.gpx"), d.filePath(QStringLiteral("linked.gpx"))));
    QCOMPARE(::link(QFile::encodeName(d.filePath(QStringLiteral("track.gpx"))).constData(),
                    QFile::encodeName(d.filePath(QStringLiteral("hard.gpx"))).constData()), 0);
    writeFile(pathIn(dir, QStringLiteral(":t.gpx")), autoRxLog("COLON"));
    writeFile(d.filePath(QStringLiteral("latin1.gpx")), autoRxLog("LATIN1") + "2021-05-06T11:12:15.000Z,\xe9\n");
    writeFile(d.filePath(QStringLiteral("other.log")), autoRxLog("OTHER"));
    QVERIFY(d.mkdir(QStringLiteral("sub")));
}

inline void addRows()
{
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("exportName");  // "@" stands for the folder's absolute path
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");

    const QStringList track{"track.gpx"};
    QTest::newRow("same name") << track << false << "track.gpx" << "track.gpx" << true;
    QTest::newRow("name changed to a file not there") << track << false << "track.log" << "track.gpx" << true;
    QTest::newRow("trailing blanks") << QStringList{"track.gpx  "} << false << "track.gpx  " << "track.gpx" << true;
    QTest::newRow("other spelling") << track << false << "./sub/../track.log" << "track.gpx" << true;
    QTest::newRow("absolute name") << track << false << "@/track.log" << "track.gpx" << true;
    QTest::newRow("symbolic link to it") << track << false << "linked.log" << "linked.gpx" << true;
    QTest::newRow("hard link to it") << track << false << "hard.log" << "hard.gpx" << true;
    QTest::newRow("loaded through a symbolic link") << QStringList{"linked.gpx"} << false << "track.log" << "track.gpx" << true;
    QTest::newRow("loaded through a hard link") << QStringList{"hard.gpx"} << false << "track.log" << "track.gpx" << true;
    QTest::newRow("name that Qt takes for a resource") << QStringList{":t.gpx"} << false << ":t.log" << ":t.gpx" << true;
    QTest::newRow("failed text load") << QStringList{"latin1.gpx"} << false << "latin1.log" << "latin1.gpx" << true;
    QTest::newRow("failed JSON load") << track << true << "track.log" << "track.gpx" << true;
    QTest::newRow("later load that opens nothing") << QStringList{"track.gpx", "missing.log"} << false << "track.log"
                                                   << "track.gpx" << true;
    QTest::newRow("never loaded, only named") << QStringList() << false << "track.log" << "track.gpx" << false;
    QTest::newRow("loaded before another file") << QStringList{"track.gpx", "other.log"} << false << "track.log"
                                                << "track.gpx" << false;
}

// What `dir` holds: each entry with its bytes, or where a symbolic link leads.
inline QMap<QString, QByteArray> contents(const QString& dir)
{
    QMap<QString, QByteArray> result;
    for (const QString& name : entries(dir)) {
        const QFileInfo info(pathIn(dir, name));
        result[name] = info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
            : info.isDir()              ? QByteArray("<folder>")
                                        : fileBytes(info.filePath());
    }
    return result;
}

// The value of the column `name` in the current row.
template <typename T>
T fetched(const char* name)
{
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

// The current row of addRows, in its folder, made and made the working
// directory for the lifetime of the case.
struct Case {
    QStringList loads = fetched<QStringList>("loads");
    bool json = fetched<bool>("json");
    QString exportName = fetched<QString>("exportName");
    QString target = fetched<QString>("target");
    bool refused = fetched<bool>("refused");
    QTemporaryDir dir;
    WorkingDirectory cwd{dir.path()};
    QMap<QString, QByteArray> before = (makeFolder(dir.path()), contents(dir.path()));

    // The name typed for Export, "@" replaced by the folder.
    QString exportPath() const { return QString(exportName).replace(QLatin1Char('@'), dir.path()); }

    // What the folder must hold after the export of `document`: as before
    // when it was refused, otherwise with `target` holding the document
    // (each line followed by a line feed).
    QMap<QString, QByteArray> expected(const QStringList& document) const
    {
        QMap<QString, QByteArray> after = before;
        if (!refused)
            after[target] = (document.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        return after;
    }
};

}  // namespace loaded_file
