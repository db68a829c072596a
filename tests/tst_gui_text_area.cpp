// Filling a text area in one insertion gives the paragraphs that appending
// each paragraph as plain text gives.
#include "main_window/text_area.h"
#include "support/window_fixture.h"
#include "state/paragraphs.h"

class TestTextArea : public QObject {
    Q_OBJECT

private slots:
    void sameParagraphsAsAppends_data();
    void sameParagraphsAsAppends();
    void markupStaysText();
    void typingAfterFillGoesToTheEnd();
    void allLinesShownWhenTheyFit();
};

void TestTextArea::sameParagraphsAsAppends_data()
{
    QTest::addColumn<QStringList>("appended");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("one") << QStringList{"a"};
    QTest::newRow("log lines with line feeds") << QStringList{"a,b\n", "c,d\n", "e"};
    QTest::newRow("empty line first") << QStringList{"\n", "x\n"};
    QTest::newRow("empty paragraph first") << QStringList{"", "x", "", "y"};
    QTest::newRow("only empty paragraphs") << QStringList{"", "", ""};
    QTest::newRow("summary-like") << QStringList{QString(65, QLatin1Char(' ')) + "JSON Data Summary", "", "Balloon x", ""};
    QTest::newRow("line breaks inside") << QStringList{"<trkpt lat=\"1\" lon=\"2\n\">", "b\r\nc", QString::fromUtf16(u"d\u2029e")};
    QTest::newRow("tabs and controls") << QStringList{"a\tb", "c\vd\fe"};
    QTest::newRow("carriage return last") << QStringList{"x\r", "y"};
    QTest::newRow("carriage return last, then line feed first") << QStringList{"x\r", "\ny"};
    QTest::newRow("carriage return first") << QStringList{"\rab"};
    QTest::newRow("carriage returns at both ends") << QStringList{"a\r", "\rb", "c"};
    QTest::newRow("carriage return alone") << QStringList{"\r", "\r"};
    QTest::newRow("empty, then carriage return") << QStringList{"", "\r", ""};
    QTest::newRow("CR LF last") << QStringList{"a\r\n", "b"};
    QTest::newRow("CR LF split over two") << QStringList{"a\r", "\n", "b"};
    QTest::newRow("line feed last") << QStringList{"a\n", "b\n"};
    QTest::newRow("line separator") << QStringList{QString::fromUtf16(u"a\u2028"), QString::fromUtf16(u"\u2028b")};
    QTest::newRow("paragraph separator at the ends") << QStringList{QString::fromUtf16(u"a\u2029"), QString::fromUtf16(u"\u2029b")};
    QTest::newRow("every break inside") << QStringList{QString::fromUtf16(u"1\r2\n3\r\n4\u20285\u20296\n\r7")};
}

void TestTextArea::sameParagraphsAsAppends()
{
    QFETCH(QStringList, appended);
    QTextEdit byAppends;
    for (const QString& p : appended)
        byAppends.append(p);
    QTextEdit atOnce;
    tarnwick::showPlainText(&atOnce, tarnwick::paragraphsText(appended));
    QCOMPARE(paragraphs(&atOnce), paragraphs(&byAppends));
    QCOMPARE(atOnce.document()->isEmpty(), byAppends.document()->isEmpty());
    // The text cursor after the last paragraph, where the appends leave it.
    QCOMPARE(atOnce.textCursor().position(), byAppends.textCursor().position());
    QVERIFY(atOnce.textCursor().atEnd());
    // Unlike the appends, the one fill is no step to undo.
    QVERIFY(!atOnce.document()->isUndoAvailable());
}

void TestTextArea::typingAfterFillGoesToTheEnd()
{
    QTextEdit area;
    area.show();
    tarnwick::showPlainText(&area, tarnwick::paragraphsText({"first", "last"}));
    tarnwick::scrollToTop(&area);
    QTest::keyClicks(&area, "!");
    QCOMPARE(paragraphs(&area), (QStringList{"first", "last!"}));
}

void TestTextArea::allLinesShownWhenTheyFit()
{
    const QStringList lines{"<gpx>", "a\rb", "", "</gpx>"};
    QTextEdit byAppends;
    for (const QString& p : lines)
        byAppends.append(p);
    QTextEdit area;
    tarnwick::showLines(&area, lines);
    QCOMPARE(paragraphs(&area), paragraphs(&byAppends));
}

void TestTextArea::markupStaysText()
{
    // append would take this for rich text and lose the tags.
    QTextEdit area;
    tarnwick::showPlainText(&area, tarnwick::paragraphsText({"<b>bold</b>", "<p>x</p>&amp;"}));
    QCOMPARE(paragraphs(&area), (QStringList{"<b>bold</b>", "<p>x</p>&amp;"}));
}

QTEST_MAIN(TestTextArea)
#include "tst_gui_text_area.moc"
