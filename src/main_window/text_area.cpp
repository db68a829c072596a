#include "main_window/text_area.h"

#include "main_window/free_memory.h"
#include "state/paragraphs.h"
#include "main_window/text_area_memory.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace tarnwick {

QString whiteBackground()
{
    return QStringLiteral("QTextEdit { background-color: rgb(255, 255, 255); }");
}

QString summaryBackground()
{
    return QStringLiteral("QTextEdit { background-color: rgb(255, 249, 230); }");
}

void setStyleSheetOnce(QTextEdit* area, const QString& sheet)
{
    if (area->styleSheet() != sheet)
        area->setStyleSheet(sheet);
}

void showPlainText(QTextEdit* area, const QString& text)
{
    // One insertion lays the document out lazily; one append per paragraph
    // would lay out each paragraph as it comes.  The document's own
    // setPlainText empties it with the area's text cursor at position 0 and
    // inserts after it, so the cursor moves along to the end, as it does
    // with appends (QTextEdit::setPlainText would put it back to the start),
    // and it keeps no undo step, where appends would keep one a paragraph.
    area->document()->setPlainText(text);
}

bool showWholeText(QTextEdit* area, const QString& text)
{
    if (!fitsTextArea(textSize(text), freeMemoryBytes()))
        return false;
    showPlainText(area, text);
    return true;
}

QString linesNotShownNote(qsizetype count)
{
    return QStringLiteral("[%1 more lines not shown]")
        .arg(QString::number(count));
}

void showLines(QTextEdit* area, const QStringList& lines)
{
    const qsizetype fit =
        linesThatFit(lines, freeMemoryBytes(), linesNotShownNote(lines.size()).size());
    if (fit == lines.size()) {
        showPlainText(area, paragraphsText(lines));
        return;
    }
    QStringList shown = lines.mid(0, int(fit));
    shown << linesNotShownNote(lines.size() - fit);
    showPlainText(area, paragraphsText(shown));
}

void scrollToTop(QTextEdit* area)
{
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
}

void scrollToEnd(QTextEdit* area)
{
    area->document()->documentLayout()->documentSize();  // lays out the rest
    area->ensureCursorVisible();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

}  // namespace tarnwick
