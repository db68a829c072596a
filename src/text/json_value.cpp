#include "text/json_value.h"

#include "text/number_text.h"

namespace tarnwick {

JsonValue JsonValue::boolean(bool b)
{
    JsonValue v;
    v.kind_ = b ? Kind::True : Kind::False;
    return v;
}

JsonValue JsonValue::integer(const QString& digits)
{
    JsonValue v;
    v.kind_ = Kind::Integer;
    v.text_ = digits == QLatin1String("-0") ? QStringLiteral("0") : digits;
    v.number_ = parseDecimal(v.text_);
    return v;
}

JsonValue JsonValue::floating(double d)
{
    JsonValue v;
    v.kind_ = Kind::Double;
    v.number_ = d;
    return v;
}

JsonValue JsonValue::string(QString s)
{
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(s);
    return v;
}

JsonValue JsonValue::array()
{
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::object()
{
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

const JsonValue* JsonValue::member(QStringView name) const
{
    if (kind_ != Kind::Object)
        return nullptr;
    const std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &elements_[static_cast<std::size_t>(i)];
}

void JsonValue::append(JsonValue v)
{
    elements_.push_back(std::move(v));
}

void JsonValue::appendMember(QString name, JsonValue v)
{
    names_.push_back(std::move(name));
    elements_.push_back(std::move(v));
}

std::ptrdiff_t JsonValue::indexOf(QStringView name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace tarnwick
