#include "main_window/text_area_memory.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr qint64 bytesPerCharacter = 6;
constexpr qint64 bytesPerParagraph = 800;

TextSize operator+(TextSize a, TextSize b)
{
    return {a.characters + b.characters, a.paragraphs + b.paragraphs};
}

}  // namespace

qint64 textAreaBytes(TextSize size)
{
    return bytesPerCharacter * size.characters + bytesPerParagraph * size.paragraphs;
}

bool fitsTextArea(TextSize size, qint64 availableBytes)
{
    if (size.characters > maxTextAreaCharacters || size.paragraphs > maxTextAreaParagraphs)
        return false;
    return availableBytes < 0 || textAreaBytes(size) + textAreaReserveBytes <= availableBytes;
}

TextSize textSize(const QString& text)
{
    // The breaks QTextCursor::insertText starts a new block at.
    TextSize size{text.size(), 1};
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; c != end; ++c) {
        switch (c->unicode()) {
        case '\r':
            if (c + 1 != end && c[1] == QLatin1Char('\n'))
                ++c;
            ++size.paragraphs;
            break;
        case '\n':
        case 0x2029:
        case 0xfdd0:
        case 0xfdd1:
            ++size.paragraphs;
            break;
        default:
            break;
        }
    }
    return size;
}

qsizetype linesThatFit(const QStringList& lines, qint64 availableBytes, qint64 noteCharacters)
{
    TextSize shown{noteCharacters, 1};
    qsizetype n = 0;
    for (const QString& line : lines) {
        const TextSize next = shown + textSize(line) + TextSize{1, 0};  // and its separator
        if (!fitsTextArea(next, availableBytes))
            break;
        shown = next;
        ++n;
    }
    return n;
}

qint64 availableBytes(qint64 memAvailable, qint64 addressSpaceLimit, qint64 addressSpaceUsed)
{
    qint64 available = memAvailable;
    if (addressSpaceLimit >= 0 && addressSpaceUsed >= 0) {
        const qint64 left = std::max<qint64>(0, addressSpaceLimit - addressSpaceUsed);
        available = available < 0 ? left : std::min(available, left);
    }
    return available;
}

}  // namespace tarnwick
