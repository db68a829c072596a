#pragma once
// Filling and styling the window's text areas.

#include <QString>

class QTextEdit;

namespace tarnwick {

// The style sheet that gives a text area its white background.
QString whiteBackground();

// The style sheet of the output area while it shows the flight summary: cream.
QString summaryBackground();

// Gives `area` the style sheet `sheet`, unless it has that one already:
// setting a style sheet again restyles the widget for nothing.
void setStyleSheetOnce(QTextEdit* area, const QString& sheet);

// Puts `text` into `area` as plain text, in one insertion (never as HTML).
void showPlainText(QTextEdit* area, const QString& text);

// Scrolls `area` to its top.
void scrollToTop(QTextEdit* area);

}  // namespace tarnwick
