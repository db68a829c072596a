#include "text/log_fields.h"

namespace tarnwick {

LogFields::LogFields(QStringView line, int limit)
{
    const char16_t* const end = line.utf16() + line.size();
    const char16_t* start = line.utf16();
    for (const char16_t* p = start; fields_.size() < limit; ++p) {
        if (p == end) {
            fields_.append(QStringView(start, p - start));
            break;
        }
        if (*p == u',') {
            fields_.append(QStringView(start, p - start));
            start = p + 1;
        }
    }
}

}  // namespace tarnwick
