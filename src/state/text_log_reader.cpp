#include "state/text_log_reader.h"

namespace tarnwick {

bool splitLogLines(const QByteArray& bytes, QStringList& lines)
{
    lines.reserve(lines.size() + int(bytes.count('\n')) + 1);
    LogLineSplitter splitter;
    const auto take = [&lines](QString&& line) { lines.append(std::move(line)); };
    if (!splitter.feed(bytes.constData(), bytes.size(), take))
        return false;
    splitter.finish(take);
    return true;
}

}  // namespace tarnwick
