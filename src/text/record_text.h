#pragma once
// The display forms of JSON values.

#include "text/json_value.h"

#include <QString>

namespace tarnwick {

// The quoted form of a string: in apostrophes (in double quotes when it holds an
// apostrophe and no double quote), with backslash escapes for the backslash, the
// enclosing quote, tab, line feed, carriage return, other control characters and
// every character that the Unicode database does not count as printable.
QString quotedForm(const QString& s);

// The record text of a value: a string shown as itself, its characters without
// quotes; objects and arrays with their strings and names in quoted form;
// integers in their digits; doubles in shortest decimal text; True, False, None.
QString recordText(const JsonValue& v);

// The text of the value: a string unchanged, any other value in its record text.
QString textOfValue(const JsonValue& v);

}  // namespace tarnwick
