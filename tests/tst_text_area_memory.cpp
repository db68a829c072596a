// The estimate of what a text area needs, and of the memory free for it.
#include "main_window/text_area_memory.h"

#include <QTest>

using tarnwick::TextSize;

Q_DECLARE_METATYPE(TextSize)

class TestTextAreaMemory : public QObject {
    Q_OBJECT

private slots:
    void textSize_data();
    void textSize();
    void fits_data();
    void fits();
    void linesThatFit_data();
    void linesThatFit();
    void availableBytes_data();
    void availableBytes();
};

void TestTextAreaMemory::textSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("characters");
    QTest::addColumn<qint64>("paragraphs");
    QTest::newRow("empty") << QString() << qint64(0) << qint64(1);
    QTest::newRow("one line") << QStringLiteral("abc") << qint64(3) << qint64(1);
    QTest::newRow("line feed") << QStringLiteral("a\nb\n") << qint64(4) << qint64(3);
    QTest::newRow("CR LF is one break") << QStringLiteral("a\r\nb") << qint64(4) << qint64(2);
    QTest::newRow("CR alone") << QStringLiteral("a\rb\r") << qint64(4) << qint64(3);
    QTest::newRow("LF CR is two") << QStringLiteral("\n\r") << qint64(2) << qint64(3);
    QTest::newRow("paragraph separator") << QString::fromUtf16(u"a\u2029b") << qint64(3) << qint64(2);
    QTest::newRow("line separator is no break") << QString::fromUtf16(u"a\u2028b") << qint64(3) << qint64(1);
    QTest::newRow("frame marks") << QString::fromUtf16(u"\ufdd0\ufdd1") << qint64(2) << qint64(3);
    QTest::newRow("vertical tab and form feed") << QStringLiteral("\v\f") << qint64(2) << qint64(1);
}

void TestTextAreaMemory::textSize()
{
    QFETCH(QString, text);
    QFETCH(qint64, characters);
    QFETCH(qint64, paragraphs);
    const TextSize size = tarnwick::textSize(text);
    QCOMPARE(size.characters, characters);
    QCOMPARE(size.paragraphs, paragraphs);
}

void TestTextAreaMemory::fits_data()
{
    QTest::addColumn<TextSize>("size");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("fits");
    const qint64 reserve = tarnwick::textAreaReserveBytes;
    const TextSize log{133'000'000, 2'000'000};  // a 10^6-line auto_rx log as the input area shows it
    const qint64 logBytes = 6 * log.characters + 800 * log.paragraphs;
    QTest::newRow("nothing, no bound") << TextSize{0, 1} << qint64(-1) << true;
    QTest::newRow("log, no bound") << log << qint64(-1) << true;
    QTest::newRow("log, exactly enough") << log << logBytes + reserve << true;
    QTest::newRow("log, one byte short") << log << logBytes + reserve - 1 << false;
    QTest::newRow("log, 1 GB") << log << qint64(1'000'000'000) << false;
    QTest::newRow("reserve only") << TextSize{0, 1} << reserve << false;
    QTest::newRow("short lines weigh their paragraphs") << TextSize{3'000'000, 3'000'000} << qint64(2'000'000'000) << false;
    QTest::newRow("3e7 lines never, whatever the memory") << TextSize{30'000'000, 30'000'000} << qint64(-1) << false;
    QTest::newRow("at the paragraph limit") << TextSize{10'000'000, 10'000'000} << qint64(-1) << true;
    QTest::newRow("over the paragraph limit") << TextSize{10'000'001, 10'000'001} << qint64(-1) << false;
    QTest::newRow("at the character limit") << TextSize{500'000'000, 1} << qint64(-1) << true;
    QTest::newRow("over the character limit") << TextSize{500'000'001, 1} << qint64(-1) << false;
}

void TestTextAreaMemory::fits()
{
    QFETCH(TextSize, size);
    QFETCH(qint64, available);
    QFETCH(bool, fits);
    QCOMPARE(tarnwick::fitsTextArea(size, available), fits);
}

void TestTextAreaMemory::linesThatFit_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<int>("fit");
    const qint64 reserve = tarnwick::textAreaReserveBytes;
    const QString line(99, QLatin1Char('x'));  // with its separator: 100 characters, 1400 bytes
    QStringList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand << line;
    const qint64 note = 6 * 40 + 800;          // the note of 40 characters
    QTest::newRow("no bound") << thousand << qint64(-1) << 1000;
    QTest::newRow("all") << thousand << reserve + note + 1000 * 1400 << 1000;
    QTest::newRow("all but one") << thousand << reserve + note + 1000 * 1400 - 1 << 999;
    QTest::newRow("ten") << thousand << reserve + note + 10 * 1400 + 1399 << 10;
    QTest::newRow("none") << thousand << reserve + note + 1399 << 0;
    QTest::newRow("not even the note") << thousand << qint64(0) << 0;
    QTest::newRow("breaks inside a line count")
        << QStringList{line, QString(99, QLatin1Char('\n')), line} << reserve + note + 2 * 1400 + 800 << 1;
}

void TestTextAreaMemory::linesThatFit()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, available);
    QFETCH(int, fit);
    QCOMPARE(int(tarnwick::linesThatFit(lines, available, 40)), fit);
}

void TestTextAreaMemory::availableBytes_data()
{
    QTest::addColumn<qint64>("memAvailable");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("available");
    QTest::newRow("nothing known") << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
    QTest::newRow("memory only") << qint64(8'000'000'000) << qint64(-1) << qint64(300'000'000) << qint64(8'000'000'000);
    QTest::newRow("limit below memory") << qint64(8'000'000'000) << qint64(2'252'800'000) << qint64(300'000'000) << qint64(1'952'800'000);
    QTest::newRow("memory below limit") << qint64(1'000'000'000) << qint64(2'252'800'000) << qint64(300'000'000) << qint64(1'000'000'000);
    QTest::newRow("limit only") << qint64(-1) << qint64(2'000'000'000) << qint64(500'000'000) << qint64(1'500'000'000);
    QTest::newRow("limit used up") << qint64(8'000'000'000) << qint64(500'000'000) << qint64(600'000'000) << qint64(0);
    QTest::newRow("use unknown") << qint64(8'000'000'000) << qint64(500'000'000) << qint64(-1) << qint64(8'000'000'000);
}

void TestTextAreaMemory::availableBytes()
{
    QFETCH(qint64, memAvailable);
    QFETCH(qint64, limit);
    QFETCH(qint64, used);
    QFETCH(qint64, available);
    QCOMPARE(tarnwick::availableBytes(memAvailable, limit, used), available);
}

QTEST_APPLESS_MAIN(TestTextAreaMemory)
#include "tst_text_area_memory.moc"
