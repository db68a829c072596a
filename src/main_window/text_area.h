#pragma once
// Filling and styling the window's text areas.

#include <QString>
#include <QStringList>

class QTextEdit;

namespace tarnwick {

// The style sheet that gives a text area its white background.
QString whiteBackground();

// The style sheet of the output area while it shows the flight summary: cream.
QString summaryBackground();

// Gives `area` the style sheet `sheet`, unless it has that one already:
// setting a style sheet again restyles the widget for nothing.
void setStyleSheetOnce(QTextEdit* area, const QString& sheet);

// Puts `text` into `area` as plain text, in one insertion (never as HTML),
// and leaves the text cursor at its end, where appending leaves it.  The
// area keeps no undo step of the fill.
void showPlainText(QTextEdit* area, const QString& text);

// As showPlainText when the area can hold `text` laid out in the memory
// free now; otherwise false, and the area is not touched.
bool showWholeText(QTextEdit* area, const QString& text);

// Shows `lines` in `area`, one paragraph each (a line break inside a line
// starts a further one), as appending each line leaves the area.  When the
// area cannot hold them all in the memory free now, it shows the first lines
// that fit and then one paragraph saying how many lines are not shown.
void showLines(QTextEdit* area, const QStringList& lines);

// The paragraph that stands for `count` lines left out of a text area.
QString linesNotShownNote(qsizetype count);

// Scrolls `area` to its top.
void scrollToTop(QTextEdit* area);

// Scrolls `area` to its end, where appending leaves the view: the whole text
// is laid out first, so that the end is where the scroll bar ends.
void scrollToEnd(QTextEdit* area);

}  // namespace tarnwick
