// The lines of a text log, split whole and split as the bytes arrive in
// pieces cut anywhere: the same lines, the same failure at a byte above 0x7F.

#include "state/text_log_reader.h"

#include <QtTest>

using namespace tarnwick;

namespace {

// The lines of `bytes` fed to a LogLineSplitter in pieces of `piece` bytes,
// with an empty piece between each two.  `whole` says whether all was taken.
QStringList splitInPieces(const QByteArray& bytes, int piece, bool& whole)
{
    QStringList lines;
    const auto take = [&lines](QString&& line) { lines.append(std::move(line)); };
    LogLineSplitter splitter;
    whole = true;
    for (int at = 0; at < bytes.size() && whole; at += piece)
        whole = splitter.feed(bytes.constData() + at, std::min(piece, int(bytes.size()) - at), take)
            && splitter.feed(bytes.constData(), 0, take);
    if (whole)
        splitter.finish(take);
    return lines;
}

}  // namespace

class TestTextLogReader : public QObject {
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("whole");
        QTest::newRow("empty") << QByteArray() << QStringList() << true;
        QTest::newRow("line feeds") << QByteArray("a,b\nc\n") << QStringList{"a,b\n", "c\n"} << true;
        QTest::newRow("no break at the end") << QByteArray("a\nbc") << QStringList{"a\n", "bc"} << true;
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a\n", "b\n"} << true;
        QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a\n", "b\n"} << true;
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringList{"a\n", "\n", "b"} << true;
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QStringList{"a\n", "\n", "b"} << true;
        QTest::newRow("blank lines") << QByteArray("\n\n") << QStringList{"\n", "\n"} << true;
        QTest::newRow("byte above 0x7F") << QByteArray("ab\ncd\xe9" "e\nf\n") << QStringList{"ab\n"} << false;
        QTest::newRow("0x80 after CR") << QByteArray("ab\r\x80\n") << QStringList{"ab\n"} << false;
        QTest::newRow("0xFF first") << QByteArray("\xff") << QStringList() << false;
        QTest::newRow("NUL and tab kept") << QByteArray("a\0b\tc\n", 6) << QStringList{QString::fromLatin1("a\0b\tc\n", 6)} << true;
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QFETCH(bool, whole);
        QStringList all;
        QCOMPARE(splitLogLines(bytes, all), whole);
        QCOMPARE(all, expected);
        for (int piece = 1; piece <= bytes.size(); ++piece) {
            bool pieceWhole = false;
            QCOMPARE(splitInPieces(bytes, piece, pieceWhole), expected);
            QCOMPARE(pieceWhole, whole);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextLogReader)
#include "tst_text_log_reader.moc"
