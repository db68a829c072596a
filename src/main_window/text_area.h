#pragma once
// Filling and styling the window's text areas.

#include <QString>

class QTextEdit;

namespace tarnwick {

// The style sheet that gives a text area its white background.
QString whiteBackground();

// Puts `text` into `area` as plain text, in one insertion (never as HTML).
void showPlainText(QTextEdit* area, const QString& text);

// Scrolls `area` to its top.
void scrollToTop(QTextEdit* area);

}  // namespace tarnwick
