#pragma once
// The one writer of JSON objects: every JSON line of the reports and the
// live output is written through it, numbers by the quantities' table
// (text/quantity_text.h), locale-free.

#include "text/quantity_text.h"

#include <QByteArray>
#include <QString>

namespace tarnwick {

// Appends `s` as a JSON string, quoted and escaped: `"` and `\`, the
// controls and every surrogate (a lone one has no UTF-8 form) as \uXXXX.
void appendJsonString(QByteArray& out, const QString& s);

// Appends a number in its shortest digits, but never the hundreds of zeros
// of a number below a millionth: those are written to nine places.  No
// number (not finite, or beyond largestFixedDecimal) is null.
void appendJsonNumber(QByteArray& out, double d);

// An object written member by member: "{" when made, "}" when it ends.
class JsonObject {
public:
    explicit JsonObject(QByteArray& out);
    ~JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // Writes `"n":` (after a comma when not the first) and gives the bytes
    // for the value: an object or array of its own goes there.
    QByteArray& name(const char* n);
    void number(const char* n, double d);
    // `value` rounded by the quantity's rule for a fact; null for no number.
    void quantity(const char* n, double value, Quantity q);
    void string(const char* n, const QString& s);
    void boolean(const char* n, bool b);
    void null(const char* n);

private:
    QByteArray& out_;
    bool first_ = true;
};

}  // namespace tarnwick
