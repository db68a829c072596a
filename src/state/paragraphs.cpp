#include "state/paragraphs.h"

namespace tarnwick {

QString paragraphsText(const QStringList& paragraphs)
{
    // An append to a document that holds no text yet fills its first, empty
    // paragraph instead of adding one; every later append starts a new one.
    // The paragraphs are joined by U+2029, which always ends a paragraph: a
    // line feed would join a paragraph's closing carriage return into one
    // CR LF break and lose the empty paragraph that appending gives.
    qsizetype length = 0;
    for (const QString& p : paragraphs)
        length += p.size() + 1;
    QString text;
    text.reserve(length);
    for (const QString& p : paragraphs) {
        if (!text.isEmpty())
            text += QChar::ParagraphSeparator;
        text += p;
    }
    return text;
}

}  // namespace tarnwick
