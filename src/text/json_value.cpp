#include "text/json_value.h"

#include "text/number_text.h"

namespace tarnwick {

JsonValue::JsonValue(const JsonValue& other)
    : kind_(other.kind_), number_(other.number_), text_(other.text_),
      children_(other.children_ ? std::make_unique<Children>(*other.children_) : nullptr)
{
}

JsonValue::JsonValue(JsonValue&& other) noexcept = default;

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other)
        *this = JsonValue(other);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue::~JsonValue() = default;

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
    return i < 0 ? nullptr : &children_->values[static_cast<std::size_t>(i)];
}

void JsonValue::append(JsonValue v)
{
    if (!children_)
        children_ = std::make_unique<Children>();
    children_->values.push_back(std::move(v));
}

void JsonValue::appendMember(QString name, JsonValue v)
{
    if (!children_)
        children_ = std::make_unique<Children>();
    children_->names.push_back(std::move(name));
    children_->values.push_back(std::move(v));
}

std::ptrdiff_t JsonValue::indexOf(QStringView name) const
{
    if (!children_)
        return -1;
    const std::vector<QString>& names = children_->names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace tarnwick
