#include "state/text_log_reader.h"

#include <algorithm>

namespace tarnwick {

bool splitLogLines(const QByteArray& bytes, QStringList& lines)
{
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    const char* bad = std::find_if(begin, end, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });

    lines.reserve(lines.size() + static_cast<int>(std::count(begin, bad, '\n')) + 1);
    QString line;
    const char* start = begin;
    for (const char* p = begin; p < bad; ++p) {
        if (*p != '\n' && *p != '\r')
            continue;
        line = QString::fromLatin1(start, static_cast<int>(p - start));
        line += QLatin1Char('\n');
        lines.append(line);
        if (*p == '\r' && p + 1 < bad && p[1] == '\n')
            ++p;
        start = p + 1;
    }
    if (bad != end)
        return false;  // the unfinished line before the byte is dropped
    if (start < end)
        lines.append(QString::fromLatin1(start, static_cast<int>(end - start)));
    return true;
}

}  // namespace tarnwick
