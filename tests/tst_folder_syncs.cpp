// One folder sync for many replaced files: while a batch lives, commits leave
// their folder to it, and each file is whole in place at once.
#include "io/folder_syncs.h"
#include "io/output_file.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using tarnwick::FolderSyncs;
using tarnwick::OutputFile;

class TestFolderSyncs : public QObject {
    Q_OBJECT

private slots:
    // Without a batch the caller syncs; with one, the batch takes the folder.
    void deferOnlyToABatch()
    {
        QTemporaryDir dir;
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        QVERIFY(!FolderSyncs::defer(folder));
        {
            FolderSyncs batch;
            QVERIFY(FolderSyncs::defer(folder));
            QVERIFY(FolderSyncs::defer(folder));  // the same folder again: still taken, kept once
            QVERIFY(batch.syncAll().empty());
        }
        QVERIFY(!FolderSyncs::defer(folder));  // the batch ended
        ::close(folder);
    }

    // Files replaced in two folders under one batch: each whole in place
    // once committed, the old ones gone, no temporary file left.
    void replacedUnderABatch()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("b")));
        const QStringList targets{dir.filePath(QStringLiteral("one.gpx")), dir.filePath(QStringLiteral("two.gpx")),
                                  dir.filePath(QStringLiteral("b/three.gpx"))};
        writeFile(targets.at(0), "old\n");
        FolderSyncs batch;
        for (const QString& target : targets) {
            OutputFile file(target);
            QVERIFY(file.isOpen());
            QCOMPARE(file.write("new " + target.toUtf8()), qint64(4 + target.toUtf8().size()));
            QVERIFY(file.commit());
            QCOMPARE(fileBytes(target), "new " + target.toUtf8());
        }
        QVERIFY(batch.syncAll().empty());
        QCOMPARE(entries(dir.path()), (QStringList{"b", "one.gpx", "two.gpx"}));
        QCOMPARE(entries(dir.filePath(QStringLiteral("b"))), QStringList{"three.gpx"});
    }

    // A file of many megabytes written in uneven pieces: its data goes to the
    // disk a step at a time while it is written, and the file in place is
    // every byte, in order.
    void largeFileWrittenInSteps()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("large.gpx"));
        writeFile(target, "old\n");
        QByteArray bytes;
        for (int i = 0; bytes.size() < 3 * 1024 * 1024 + 17; ++i)
            bytes += QByteArray::number(i) + ' ';
        FolderSyncs batch;
        OutputFile file(target);
        QVERIFY(file.isOpen());
        for (int at = 0; at < bytes.size(); at += 100001)
            QCOMPARE(file.write(bytes.mid(at, 100001)), qint64(std::min(100001, bytes.size() - at)));
        QVERIFY(file.commit());
        QVERIFY(batch.syncAll().empty());
        QCOMPARE(fileBytes(target), bytes);
        QCOMPARE(entries(dir.path()), QStringList{"large.gpx"});
    }
};

QTEST_GUILESS_MAIN(TestFolderSyncs)
#include "tst_folder_syncs.moc"
