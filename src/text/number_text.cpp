#include "text/number_text.h"

#include <double-conversion/double-conversion.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tarnwick {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringBuilder;
using double_conversion::StringToDoubleConverter;

QString shortestDecimal(double d)
{
    static const DoubleToStringConverter converter(
        DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN
            | DoubleToStringConverter::EMIT_TRAILING_DECIMAL_POINT
            | DoubleToStringConverter::EMIT_TRAILING_ZERO_AFTER_POINT,
        "inf", "nan", 'e', -4, 16, 0, 0, 2);
    if (std::isnan(d))
        return QStringLiteral("nan");  // whatever its sign bit
    char buffer[64];
    StringBuilder builder(buffer, sizeof buffer);
    converter.ToShortest(d, &builder);
    return QString::fromLatin1(builder.Finalize());
}

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Length of the decimal number at the start of `s` (grammar of readDecimalNotation,
// without the blanks), or 0 when there is none.
qsizetype decimalLength(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    qsizetype intDigits = 0;
    while (i < n && isDigit(s[i])) { ++i; ++intDigits; }
    qsizetype fracDigits = 0;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i])) { ++i; ++fracDigits; }
    }
    if (intDigits + fracDigits == 0)
        return 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && isDigit(s[j])) { ++j; ++expDigits; }
        if (expDigits == 0)
            return 0;
        i = j;
    }
    return i;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

}  // namespace

double parseDecimal(QStringView text)
{
    // double-conversion reads without regard to the locale and rounds correctly;
    // it always takes a leading sign.
    static const StringToDoubleConverter converter(
        StringToDoubleConverter::ALLOW_TRAILING_JUNK,
        0.0, std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    if (decimalLength(text) != text.size() || text.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    int processed = 0;
    return converter.StringToDouble(reinterpret_cast<const std::uint16_t*>(text.utf16()),
                                    static_cast<int>(text.size()), &processed);
}

std::optional<double> readDecimalNotation(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    const QStringView number = text.mid(begin, end - begin);
    if (number.isEmpty() || decimalLength(number) != number.size())
        return std::nullopt;
    return parseDecimal(number);
}

}  // namespace tarnwick
