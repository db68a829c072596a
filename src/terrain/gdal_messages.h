#pragma once
// What GDAL says (its warnings and errors), caught instead of printed: a
// broken raster can make it say the same thing a thousand times.  The first
// few distinct messages are kept with a count of the rest, for -v.

#include <QString>
#include <QStringList>

namespace tarnwick::terrain {

class GdalMessages {
public:
    void add(const QString& message);
    // "GDAL: <message>" for each kept, then "GDAL: ... and N more".
    QStringList summary() const;
    // The latest message, for a failure's reason.
    QString last() const { return last_; }

private:
    QStringList kept_;
    long long more_ = 0;
    QString last_;
};

// While it lives, GDAL's messages on this thread go to `messages` (GDAL's
// handlers are per thread).
class CaughtGdalMessages {
public:
    explicit CaughtGdalMessages(GdalMessages& messages);
    ~CaughtGdalMessages();
    CaughtGdalMessages(const CaughtGdalMessages&) = delete;
    CaughtGdalMessages& operator=(const CaughtGdalMessages&) = delete;
};

}  // namespace tarnwick::terrain
