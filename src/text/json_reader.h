#pragma once
// Reading a JSON document into a JsonValue.

#include "text/json_value.h"

#include <QByteArray>
#include <optional>

namespace tarnwick {

// Parses `text`, a whole document: RFC 8259 JSON plus the bare words NaN,
// Infinity and -Infinity, white space (space, tab, line feed, carriage return)
// around the one value.  Gives no value for anything else, including any byte
// above 0x7F and nesting deeper than maxJsonDepth.
std::optional<JsonValue> readJson(const QByteArray& text);

// Arrays and objects nested deeper than this are refused, so that neither the
// reader nor anything that walks the value can run out of stack.
constexpr int maxJsonDepth = 1000;

}  // namespace tarnwick
