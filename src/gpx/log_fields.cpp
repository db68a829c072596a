#include "gpx/log_fields.h"

namespace tarnwick {

LogFields::LogFields(QStringView line)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break;
        fields_.append(line.mid(start, comma - start));
        start = comma + 1;
    }
    fields_.append(line.mid(start));
}

}  // namespace tarnwick
