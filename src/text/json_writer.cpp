#include "text/json_writer.h"

#include "text/number_text.h"

#include <cmath>

namespace tarnwick {

void appendJsonString(QByteArray& out, const QString& s)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out.append('\\').append(static_cast<char>(u));
        } else if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF)) {
            out.append("\\u").append(hex[u >> 12]).append(hex[(u >> 8) & 15]).append(hex[(u >> 4) & 15]).append(hex[u & 15]);
        } else {
            out.append(QString(c).toUtf8());
        }
    }
    out.append('"');
}

void appendJsonNumber(QByteArray& out, double d)
{
    if (!std::isfinite(d) || std::fabs(d) > largestFixedDecimal)
        out.append("null");
    else if (std::fabs(d) >= 1e-6)
        appendPlainDecimal(out, d == 0 ? 0.0 : d);
    else
        appendFixedDecimal(out, d, 9);
}

JsonObject::JsonObject(QByteArray& out) : out_(out) { out_.append('{'); }

JsonObject::~JsonObject() { out_.append('}'); }

QByteArray& JsonObject::name(const char* n)
{
    if (!first_)
        out_.append(',');
    first_ = false;
    return out_.append('"').append(n).append("\":");
}

void JsonObject::number(const char* n, double d) { appendJsonNumber(name(n), d); }

void JsonObject::quantity(const char* n, double value, Quantity q)
{
    QByteArray& out = name(n);
    if (!appendQuantity(out, value, q))
        out.append("null");
}

void JsonObject::string(const char* n, const QString& s) { appendJsonString(name(n), s); }

void JsonObject::boolean(const char* n, bool b) { name(n).append(b ? "true" : "false"); }

void JsonObject::null(const char* n) { name(n).append("null"); }

}  // namespace tarnwick
