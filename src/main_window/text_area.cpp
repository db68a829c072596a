#include "main_window/text_area.h"

#include <QScrollBar>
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
    // One setPlainText lays the document out lazily; one append per paragraph
    // would lay out each paragraph as it comes.
    area->setPlainText(text);
}

void scrollToTop(QTextEdit* area)
{
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
}

}  // namespace tarnwick
