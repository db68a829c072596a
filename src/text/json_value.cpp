#include "text/json_value.h"

#include "text/number_text.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

JsonValue::JsonValue(const JsonValue& other) : kind_(other.kind_), text_(other.text_), u_(other.u_)
{
    if (hasChildren() && u_.children)
        u_.children = new Children(*u_.children);
}

JsonValue::JsonValue(JsonValue&& other) noexcept : kind_(other.kind_), text_(std::move(other.text_)), u_(other.u_)
{
    if (hasChildren())
        other.u_.children = nullptr;
}

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    JsonValue copy(other);
    swap(copy);
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    // Through a temporary: `other` may live inside this value's children.
    JsonValue moved(std::move(other));
    swap(moved);
    return *this;
}

JsonValue::~JsonValue()
{
    if (hasChildren())
        delete u_.children;
}

void JsonValue::swap(JsonValue& other) noexcept
{
    std::swap(kind_, other.kind_);
    text_.swap(other.text_);
    std::swap(u_, other.u_);
}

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
    v.u_.number = parseDecimal(v.text_);
    return v;
}

JsonValue JsonValue::floating(double d)
{
    JsonValue v;
    v.kind_ = Kind::Double;
    v.u_.number = d;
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
    v.u_.children = nullptr;
    return v;
}

JsonValue JsonValue::object()
{
    JsonValue v;
    v.kind_ = Kind::Object;
    v.u_.children = nullptr;
    return v;
}

const JsonValue* JsonValue::member(QStringView name) const
{
    if (kind_ != Kind::Object)
        return nullptr;
    const std::ptrdiff_t i = indexOf(name);
    return i < 0 ? nullptr : &u_.children->values[static_cast<std::size_t>(i)];
}

void JsonValue::append(JsonValue v)
{
    if (!u_.children)
        u_.children = new Children;
    u_.children->values.push_back(std::move(v));
}

namespace {

// Members of the object that took a member last.  The records of one file
// mostly have the same members, so a new object starts with room for as many
// values: no growth on the way and no unused room at the end.
thread_local std::size_t lastObjectSize = 0;
constexpr std::size_t maxReservedMembers = 64;

// The names of the object that took a new name last, shared with every object
// whose names begin the same way.
thread_local QVector<QString> lastNames;

}  // namespace

void JsonValue::appendMember(QString name, JsonValue v)
{
    if (!u_.children) {
        u_.children = new Children;
        u_.children->values.reserve(std::min(std::max<std::size_t>(lastObjectSize, 1), maxReservedMembers));
    }
    Children& c = *u_.children;
    const int k = int(c.values.size());
    QVector<QString>& names = c.names;
    if (k == 0 && !lastNames.isEmpty() && lastNames.at(0) == name) {
        names = lastNames;
    } else if (k >= names.size() || names.at(k) != name) {
        // A name of its own: drop the shared reference first, so that appending
        // to the list that lastNames shares does not copy it.
        if (lastNames.constData() == names.constData())
            lastNames = QVector<QString>();
        if (names.size() > k)
            names.resize(k);
        names.append(std::move(name));
        lastNames = names;
    }
    c.values.push_back(std::move(v));
    lastObjectSize = c.values.size();
}

std::ptrdiff_t JsonValue::indexOf(QStringView name) const
{
    if (!hasChildren() || !u_.children)
        return -1;
    const QString* names = u_.children->names.constData();
    for (std::size_t i = 0, n = u_.children->values.size(); i < n; ++i)
        if (names[i] == name)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace tarnwick
