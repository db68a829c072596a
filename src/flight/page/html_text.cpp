#include "flight/page/html_text.h"

#include "flight/flight_facts.h"
#include "text/locale_number.h"
#include "text/xml_escape.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

QString htmlEscaped(QStringView text)
{
    QString clean = text.toString();
    for (QChar& c : clean)
        if (isXmlForbidden(c.unicode()))
            c = QChar(0xFFFD);
    QString out;
    appendXmlEscaped(out, clean);
    return out;
}

QString localeFixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return localeNumberText(std::round(value * scale) / scale + 0.0);
}

QString svgNumber(double value)
{
    // No chart reaches a billion units: beyond, a value is clamped so that
    // it cannot overflow the integer it is rounded to (NaN is 0).
    constexpr double limit = 1e9;
    value = std::isnan(value) ? 0.0 : std::clamp(value, -limit, limit);
    const long long tenths = std::llround(value * 10.0);
    const long long whole = tenths / 10;
    const long long tenth = tenths % 10;
    QString text;
    if (tenths < 0 && whole == 0)
        text += QLatin1Char('-');
    text += QString::number(whole);
    if (tenth != 0)
        text += QLatin1Char('.') + QString::number(std::llabs(tenth));
    return text;
}

// Every time of the page from the reports' ISO 8601 text
// ("2021-05-06T11:12:13Z"): one way of writing a time.
QString utcDate(std::int64_t ms) { return factTimeText(ms).left(10); }
QString utcClock(std::int64_t ms) { return factTimeText(ms).mid(11, 5); }

}  // namespace tarnwick::flight
