#pragma once
// JSON values for tests, written as JSON text.

#include "text/json_reader.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The value of `text`, which the test knows to be valid JSON.
inline tarnwick::JsonValue json(const QByteArray& text)
{
    std::optional<tarnwick::JsonValue> v = tarnwick::readJson(text);
    if (!v)
        qFatal("test JSON does not parse: %s", text.constData());
    return std::move(*v);
}

inline tarnwick::JsonValue json(const QString& text) { return json(text.toUtf8()); }
inline tarnwick::JsonValue json(const char* text) { return json(QByteArray(text)); }
