#pragma once
// The fields of a log line: the line split at every comma.  There is no
// quoting; blanks stay in the fields, an empty field between two commas counts,
// and the line break at the end of the line stays in the last field.

#include <QStringView>
#include <QVarLengthArray>

#include <limits>

namespace tarnwick {

class LogFields {
public:
    // Splits `line`, which must outlive the LogFields, into at most `limit`
    // fields: a line of more fields than that is left unsplit after the
    // first `limit`, and count() then gives `limit`.
    explicit LogFields(QStringView line, int limit = std::numeric_limits<int>::max());

    int count() const { return int(fields_.size()); }
    // Field i, 0 <= i < count().
    QStringView at(int i) const { return fields_[i]; }

private:
    QVarLengthArray<QStringView, 32> fields_;
};

}  // namespace tarnwick
