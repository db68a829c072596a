// The JSON reader on arbitrary bytes.  Checks: no value for a byte above 0x7F;
// a value that it gives is well built (nesting within maxJsonDepth, integer
// digits as written, member names unique), and, written back as JSON, reads
// again to the same value.

#include "fuzz_support.h"

#include "text/json_reader.h"
#include "text/number_text.h"

#include <cmath>
#include <cstring>

using tarnwick::JsonValue;

namespace {

bool isIntegerText(const QString& s)
{
    int i = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i == s.size() || s == QLatin1String("-0"))
        return false;
    if (s[i] == QLatin1Char('0') && s.size() > i + 1)
        return false;  // no leading zero
    for (; i < s.size(); ++i)
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return false;
    return true;
}

// Checks the structure of `v`, nested `depth` deep.
void checkValue(const JsonValue& v, int depth)
{
    FUZZ_CHECK(depth <= tarnwick::maxJsonDepth);
    switch (v.kind()) {
    case JsonValue::Kind::Integer:
        FUZZ_CHECK(isIntegerText(v.integerDigits()));
        break;
    case JsonValue::Kind::Array:
        for (std::size_t i = 0; i < v.size(); ++i)
            checkValue(v.at(i), depth + 1);
        break;
    case JsonValue::Kind::Object:
        for (std::size_t i = 0; i < v.size(); ++i) {
            FUZZ_CHECK(v.indexOf(v.nameAt(i)) == static_cast<std::ptrdiff_t>(i));
            FUZZ_CHECK(v.member(v.nameAt(i)) == &v.at(i));
            checkValue(v.at(i), depth + 1);
        }
        break;
    default:
        FUZZ_CHECK(v.size() == 0);
        break;
    }
}

void writeString(QByteArray& out, const QString& s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xF];
        }
    }
    out += '"';
}

// `v` as JSON text, every string character above 0x7E and below 0x20 escaped.
void writeJson(QByteArray& out, const JsonValue& v)
{
    switch (v.kind()) {
    case JsonValue::Kind::Null: out += "null"; break;
    case JsonValue::Kind::False: out += "false"; break;
    case JsonValue::Kind::True: out += "true"; break;
    case JsonValue::Kind::Integer: out += v.integerDigits().toLatin1(); break;
    case JsonValue::Kind::Double: {
        const double d = v.toDouble();
        if (std::isnan(d))
            out += "NaN";
        else if (std::isinf(d))
            out += d < 0 ? "-Infinity" : "Infinity";
        else
            out += tarnwick::shortestDecimal(d).toLatin1();
        break;
    }
    case JsonValue::Kind::String: writeString(out, v.stringValue()); break;
    case JsonValue::Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0)
                out += ',';
            writeJson(out, v.at(i));
        }
        out += ']';
        break;
    case JsonValue::Kind::Object:
        out += '{';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0)
                out += ',';
            writeString(out, v.nameAt(i));
            out += ':';
            writeJson(out, v.at(i));
        }
        out += '}';
        break;
    }
}

bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells -0.0 from 0.0
}

bool same(const JsonValue& a, const JsonValue& b)
{
    if (a.kind() != b.kind() || a.size() != b.size())
        return false;
    switch (a.kind()) {
    case JsonValue::Kind::Integer:
        return a.integerDigits() == b.integerDigits() && sameDouble(a.toDouble(), b.toDouble());
    case JsonValue::Kind::Double:
        return sameDouble(a.toDouble(), b.toDouble());
    case JsonValue::Kind::String:
        return a.stringValue() == b.stringValue();
    case JsonValue::Kind::Array:
    case JsonValue::Kind::Object:
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a.isObject() && a.nameAt(i) != b.nameAt(i))
                return false;
            if (!same(a.at(i), b.at(i)))
                return false;
        }
        return true;
    default:
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const std::optional<JsonValue> value = tarnwick::readJson(bytes);
    if (!value)
        return 0;
    for (const char c : bytes)
        FUZZ_CHECK(static_cast<unsigned char>(c) <= 0x7F);
    checkValue(*value, 0);

    QByteArray written;
    writeJson(written, *value);
    const std::optional<JsonValue> again = tarnwick::readJson(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(same(*value, *again));
    return 0;
}
