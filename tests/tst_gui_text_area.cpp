// Filling a text area in one insertion gives the paragraphs that appending
// each paragraph as plain text gives.
#include "main_window/text_area.h"
#include "support/window_fixture.h"
#include "text/paragraphs.h"

class TestTextArea : public QObject {
    Q_OBJECT

private slots:
    void sameParagraphsAsAppends_data();
    void sameParagraphsAsAppends();
    void markupStaysText();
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
