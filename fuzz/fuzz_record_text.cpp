// Record text of whatever the JSON reader gives.  Checks: the record text of
// every value is valid UTF-16 and, unless the value is a string shown as
// itself, holds no character that is not printable; the quoted form of every
// string and member name is enclosed in one kind of quote and reads back, with
// the escapes undone, to the string itself.

#include "fuzz_support.h"

#include "text/json_reader.h"
#include "text/record_text.h"

#include <unicode/uchar.h>

using tarnwick::JsonValue;

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;  // upper-case digits are never written
}

// Whether a character is shown as itself in a quoted form.
bool shownPlainly(char32_t c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR: case U_FORMAT_CHAR: case U_SURROGATE: case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED: case U_LINE_SEPARATOR: case U_PARAGRAPH_SEPARATOR: case U_SPACE_SEPARATOR:
        return false;
    default:
        return true;
    }
}

// Every character of `text` (surrogate pairs joined) is shown plainly.
bool allShownPlainly(const QString& text)
{
    for (int i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        int n = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            n = 2;
        }
        if (!shownPlainly(c))
            return false;
        i += n;
    }
    return true;
}

// Undoes the quoted form `q`; checks each escape on the way.
QString unquote(const QString& q)
{
    FUZZ_CHECK(q.size() >= 2);
    const QChar quote = q.front();
    FUZZ_CHECK(quote == QLatin1Char('\'') || quote == QLatin1Char('"'));
    FUZZ_CHECK(q.back() == quote);
    QString s;
    for (int i = 1; i < q.size() - 1; ++i) {
        const QChar c = q[i];
        FUZZ_CHECK(c != quote);  // an enclosing quote inside stands escaped
        if (c != QLatin1Char('\\')) {
            s += c;
            continue;
        }
        FUZZ_CHECK(i + 1 < q.size() - 1);
        const char16_t e = q[++i].unicode();
        int digits = 0;
        switch (e) {
        case '\\': s += QLatin1Char('\\'); continue;
        case '\'': s += QLatin1Char('\''); FUZZ_CHECK(quote == QLatin1Char('\'')); continue;
        case 't': s += QLatin1Char('\t'); continue;
        case 'n': s += QLatin1Char('\n'); continue;
        case 'r': s += QLatin1Char('\r'); continue;
        case 'x': digits = 2; break;
        case 'u': digits = 4; break;
        case 'U': digits = 8; break;
        default: FUZZ_CHECK(!"unknown escape");
        }
        FUZZ_CHECK(i + digits < q.size() - 1);
        char32_t code = 0;
        for (int k = 0; k < digits; ++k) {
            const int d = hexDigit(q[++i]);
            FUZZ_CHECK(d >= 0);
            code = code * 16 + static_cast<char32_t>(d);
        }
        FUZZ_CHECK(!shownPlainly(code) || code == '\t' || code == '\n' || code == '\r');
        // The shortest escape that holds the character.
        FUZZ_CHECK(digits == (code <= 0xFF ? 2 : code <= 0xFFFF ? 4 : 8));
        FUZZ_CHECK(code <= 0x10FFFF);
        if (code > 0xFFFF) {
            s += QChar(QChar::highSurrogate(code));
            s += QChar(QChar::lowSurrogate(code));
        } else {
            s += QChar(static_cast<char16_t>(code));
        }
    }
    return s;
}

void checkQuoted(const QString& s)
{
    const QString q = tarnwick::quotedForm(s);
    FUZZ_CHECK(QStringView(q).isValidUtf16());
    FUZZ_CHECK(allShownPlainly(q));
    FUZZ_CHECK(unquote(q) == s);
    // Double quotes only for a string with an apostrophe and no double quote.
    const bool doubleQuoted = q.front() == QLatin1Char('"');
    FUZZ_CHECK(doubleQuoted == (s.contains(QLatin1Char('\'')) && !s.contains(QLatin1Char('"'))));
}

void checkValue(const JsonValue& v)
{
    const QString text = tarnwick::recordText(v);
    if (v.isString()) {
        FUZZ_CHECK(text == v.stringValue());
        checkQuoted(v.stringValue());
        return;
    }
    FUZZ_CHECK(QStringView(text).isValidUtf16());
    FUZZ_CHECK(allShownPlainly(text));
    FUZZ_CHECK(tarnwick::textOfValue(v) == text);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v.isObject())
            checkQuoted(v.nameAt(i));
        checkValue(v.at(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<JsonValue> value = tarnwick::readJson(fuzz::bytesOf(data, size));
    if (value)
        checkValue(*value);
    return 0;
}
