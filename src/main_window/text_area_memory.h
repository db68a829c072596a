#pragma once
// What a text area needs to hold a text, and whether the memory free now
// holds it.  The window asks before it fills an area, so that no fill starts
// that cannot finish.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tarnwick {

// The size of a text as a text area holds it.
struct TextSize {
    qint64 characters = 0;  // UTF-16 code units, paragraph breaks included
    qint64 paragraphs = 0;  // blocks of the document
};

// Bytes a text area of the window takes for a text of `size`, laid out whole,
// with the text handed to it: about 6 bytes a character (the document's
// copy, the text handed over and the lines of the layout) and 800 a
// paragraph (its block and layout), measured with QTextDocument on lines of
// 0 to 130 characters (4.4 and 600 measured, rounded up).
qint64 textAreaBytes(TextSize size);

// The most a text area holds whatever the memory: QTextDocument counts
// positions in int and keeps its blocks in one array of at most 2 GiB (about
// 3·10^7 blocks), and the laid-out document's height has to stay countable.
constexpr qint64 maxTextAreaCharacters = 500'000'000;
constexpr qint64 maxTextAreaParagraphs = 10'000'000;

// Memory kept free beside a fill, for the rest of the window (painting,
// events, the next handler's first steps).
constexpr qint64 textAreaReserveBytes = qint64(32) << 20;

// True when an area can hold a text of `size` within `availableBytes` (-1:
// no bound known) and within the document's own limits.
bool fitsTextArea(TextSize size, qint64 availableBytes);

// The size of `text` put into an emptied area in one insertion: a paragraph
// ends at a line feed, a carriage return (with or without a line feed after
// it), U+2029 and the two frame marks U+FDD0 and U+FDD1.
TextSize textSize(const QString& text);

// How many of the first of `lines`, one paragraph each (joined as
// paragraphsText joins them), an area holds within `availableBytes`, keeping
// room for one more paragraph of `noteCharacters` characters.
qsizetype linesThatFit(const QStringList& lines, qint64 availableBytes, qint64 noteCharacters);

// The memory a process can still take: the smaller of the system's available
// memory and what its address-space limit leaves.  Each argument is in bytes;
// -1 stands for "unknown" or "no limit".  -1 when neither bounds it.
qint64 availableBytes(qint64 memAvailable, qint64 addressSpaceLimit, qint64 addressSpaceUsed);

}  // namespace tarnwick
