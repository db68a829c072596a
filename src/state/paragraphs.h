#pragma once
// Text for a text area that shows a list of paragraphs.

#include <QString>
#include <QStringList>

namespace tarnwick {

// The plain text that gives a text area, emptied first and then filled by
// appending each of `paragraphs` as plain text, the same paragraphs: one
// setPlainText of it replaces one append call per paragraph.
QString paragraphsText(const QStringList& paragraphs);

}  // namespace tarnwick
