#include "analysis/flight_summary.h"

#include "gpx/track_document.h"
#include "state/status_messages.h"

namespace tarnwick {

namespace {

// An empty array, object or string: nothing a JSON load could show a record of.
bool holdsNoRecord(const JsonValue& data)
{
    if (data.isArray() || data.isObject())
        return data.size() == 0;
    return data.isString() && data.stringValue().isEmpty();
}

}  // namespace

SummaryOutcome runFlightSummary(ProgramState& state)
{
    SummaryOutcome outcome;
    if (state.logType != LogTypeJson) {
        outcome.refused = true;
        outcome.status = msg::notJson();
        return outcome;
    }
    if (holdsNoRecord(state.data)) {
        outcome.refused = true;
        outcome.status = msg::noJsonData();
        return outcome;
    }
    try {
        state.trkName = jsonTrackName(state.data);
        appendFlightSummaryLines(outcome.lines, state.data, state.trkName);
        outcome.status = msg::analysisDone();
    } catch (const std::exception&) {  // DataModelError, ConversionError, or out of memory
        outcome.status = msg::analysisFailed();
    }
    return outcome;
}

}  // namespace tarnwick
