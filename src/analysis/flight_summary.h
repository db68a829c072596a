#pragma once
// The flight summary of JSON telemetry records.

#include "state/program_state.h"
#include "text/json_value.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarnwick {

// Records that break the data model of the summary (not an array of objects,
// an altitude that is no number, a position that is no point, ...).
struct DataModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lines of the summary of `records`, whose track name is `trkName`.
// Figures marked for it are written in the C library's current numeric locale.
// Throws DataModelError.
QStringList flightSummaryLines(const JsonValue& records, const QString& trkName);

}  // namespace tarnwick
