#include "text/paragraphs.h"

namespace tarnwick {

QString paragraphsText(const QStringList& paragraphs)
{
    // An append to a document that holds no text yet fills its first, empty
    // paragraph instead of adding one; every later append starts a new one.
    qsizetype length = 0;
    for (const QString& p : paragraphs)
        length += p.size() + 1;
    QString text;
    text.reserve(length);
    for (const QString& p : paragraphs) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += p;
    }
    return text;
}

}  // namespace tarnwick
