#include "text/record_text.h"

#include "text/number_text.h"

#include <unicode/uchar.h>

#include <QLatin1String>

namespace tarnwick {

namespace {

// Whether a character above U+007F is shown as it is: all but the general
// categories Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs.
bool isPrintable(char32_t c)
{
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
        return false;
    default:
        return true;
    }
}

// Whether an ASCII character is written as it is inside `quote`.
inline bool standsForItself(char16_t c, char16_t quote)
{
    return c >= 0x20 && c < 0x7F && c != u'\\' && c != quote;
}

// Backslash, `letter` and `digits` lower-case hexadecimal digits of `c`.
void appendHexEscape(QString& out, char letter, char32_t c, int digits)
{
    static const char hex[] = "0123456789abcdef";
    out += QLatin1Char('\\');
    out += QLatin1Char(letter);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += QLatin1Char(hex[(c >> shift) & 0xF]);
}

void appendQuoted(QString& out, QStringView s)
{
    bool apostrophe = false, quotationMark = false;
    for (const QChar c : s) {
        if (c == QLatin1Char('\''))
            apostrophe = true;
        else if (c == QLatin1Char('"'))
            quotationMark = true;
    }
    const char16_t quote = apostrophe && !quotationMark ? u'"' : u'\'';

    const QChar* d = s.data();
    const qsizetype n = s.size();
    out += QChar(quote);
    qsizetype i = 0;
    while (i < n) {
        // A run of characters that stand for themselves.
        qsizetype j = i;
        while (j < n && standsForItself(d[j].unicode(), quote))
            ++j;
        out.append(d + i, static_cast<int>(j - i));
        if (j == n)
            break;
        i = j;
        const char16_t c = d[i].unicode();
        if (c < 0x80) {
            ++i;
            if (c == u'\\' || c == quote) {
                out += QLatin1Char('\\');
                out += QChar(c);
            } else if (c == u'\t') {
                out += QLatin1String("\\t");
            } else if (c == u'\n') {
                out += QLatin1String("\\n");
            } else if (c == u'\r') {
                out += QLatin1String("\\r");
            } else {
                appendHexEscape(out, 'x', c, 2);
            }
            continue;
        }
        // One character: a surrogate pair, or a single UTF-16 unit (a lone
        // surrogate among them).
        char32_t code = c;
        int length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && d[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, d[i + 1].unicode());
            length = 2;
        }
        if (isPrintable(code))
            out.append(d + i, length);
        else if (code <= 0xFF)
            appendHexEscape(out, 'x', code, 2);
        else if (code <= 0xFFFF)
            appendHexEscape(out, 'u', code, 4);
        else
            appendHexEscape(out, 'U', code, 8);
        i += length;
    }
    out += QChar(quote);
}

// The nested form: the record text, but a string in its quoted form.
void appendNested(QString& out, const JsonValue& v)
{
    switch (v.kind()) {
    case JsonValue::Kind::Null:
        out += QLatin1String("None");
        break;
    case JsonValue::Kind::False:
        out += QLatin1String("False");
        break;
    case JsonValue::Kind::True:
        out += QLatin1String("True");
        break;
    case JsonValue::Kind::Integer:
        out += v.integerDigits();
        break;
    case JsonValue::Kind::Double:
        out += shortestDecimal(v.toDouble());
        break;
    case JsonValue::Kind::String:
        appendQuoted(out, v.stringValue());
        break;
    case JsonValue::Kind::Array:
        out += QLatin1Char('[');
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0)
                out += QLatin1String(", ");
            appendNested(out, v.at(i));
        }
        out += QLatin1Char(']');
        break;
    case JsonValue::Kind::Object:
        out += QLatin1Char('{');
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0)
                out += QLatin1String(", ");
            appendQuoted(out, v.nameAt(i));
            out += QLatin1String(": ");
            appendNested(out, v.at(i));
        }
        out += QLatin1Char('}');
        break;
    }
}

}  // namespace

QString quotedForm(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    appendQuoted(out, s);
    return out;
}

QString recordText(const JsonValue& v)
{
    if (v.isString())
        return v.stringValue();
    QString out;
    appendNested(out, v);
    return out;
}

QString textOfValue(const JsonValue& v)
{
    return v.isString() ? v.stringValue() : recordText(v);
}

}  // namespace tarnwick
