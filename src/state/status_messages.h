#pragma once
// The status-line messages of the program, exactly as the user sees them: the
// one place that turns the window's outcomes into words (the converter's own
// are in cli/converter_status.h).

#include "state/outcomes.h"

#include <QString>

namespace tarnwick {

// The message of each outcome; empty where the status line shows none.
QString statusMessage(LoadStatus status);
QString statusMessage(ConvertStatus status);
QString statusMessage(ExportStatus status);
QString statusMessage(SummaryStatus status);
QString statusMessage(WindowStatus status);

}  // namespace tarnwick
