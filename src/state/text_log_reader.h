#pragma once
// Reading a receiver's text log into lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace tarnwick {

// Splits the bytes of a text log into lines as they arrive, so that a log
// need not be held whole.  A line ends at a line feed, a carriage return
// followed by a line feed, or a carriage return alone; each is kept as one
// line feed at the end of its line.  The last line has none when the text
// does not end with a line break.  A byte above 0x7F ends the text: the
// unfinished line before it is dropped.
class LogLineSplitter {
public:
    // Hands each line that ends in the next `size` bytes at `bytes` to
    // `take(QString&&)`.  Returns false, and takes nothing more, once a byte
    // above 0x7F has come.
    template <typename Take>
    bool feed(const char* bytes, qsizetype size, Take&& take);

    // The end of the text: hands the last line to `take` when it has no line
    // break.  Nothing after a byte above 0x7F.
    template <typename Take>
    void finish(Take&& take);

    // Bytes of the line that has not ended yet.
    qsizetype pendingBytes() const { return partial_.size(); }

private:
    QByteArray partial_;       // the start of a line that has not ended yet
    bool afterReturn_ = false; // the last byte was a carriage return: a line feed next is part of its break
    bool bad_ = false;         // a byte above 0x7F has come
};

// Appends the lines of `bytes` to `lines`, split as LogLineSplitter does.
// Returns false when the text holds a byte above 0x7F: then only the lines
// that ended before it have been appended.
bool splitLogLines(const QByteArray& bytes, QStringList& lines);

template <typename Take>
bool LogLineSplitter::feed(const char* bytes, qsizetype size, Take&& take)
{
    if (bad_)
        return false;
    const char* p = bytes;
    const char* const end = bytes + size;
    if (afterReturn_ && p < end) {
        if (*p == '\n')
            ++p;
        afterReturn_ = false;
    }
    const char* const bad = std::find_if(p, end, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    const char* start = p;
    for (; p < bad; ++p) {
        if (*p != '\n' && *p != '\r')
            continue;
        QString line;
        if (partial_.isEmpty()) {
            line = QString::fromLatin1(start, int(p - start));
        } else {
            partial_.append(start, int(p - start));
            line = QString::fromLatin1(partial_.constData(), int(partial_.size()));
            partial_.clear();
        }
        line += QLatin1Char('\n');
        take(std::move(line));
        if (*p == '\r') {
            if (p + 1 == bad && bad == end)
                afterReturn_ = true;  // its line feed may come with the next bytes
            else if (p + 1 < bad && p[1] == '\n')
                ++p;
        }
        start = p + 1;
    }
    if (bad != end) {
        bad_ = true;
        partial_.clear();
        return false;
    }
    partial_.append(start, int(end - start));
    return true;
}

template <typename Take>
void LogLineSplitter::finish(Take&& take)
{
    if (!bad_ && !partial_.isEmpty())
        take(QString::fromLatin1(partial_.constData(), int(partial_.size())));
    partial_.clear();
}

}  // namespace tarnwick
