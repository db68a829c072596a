#pragma once
// The fields of a log line: the line split at every comma.  There is no
// quoting; blanks stay in the fields, an empty field between two commas counts,
// and the line break at the end of the line stays in the last field.

#include <QStringView>
#include <QVarLengthArray>

namespace tarnwick {

class LogFields {
public:
    // Views into `line`, which must outlive the LogFields.
    explicit LogFields(QStringView line);

    int count() const { return int(fields_.size()); }
    // Field i, 0 <= i < count().
    QStringView at(int i) const { return fields_[i]; }

private:
    QVarLengthArray<QStringView, 32> fields_;
};

}  // namespace tarnwick
