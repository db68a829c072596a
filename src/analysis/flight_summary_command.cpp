#include "analysis/flight_summary.h"

#include "state/track_name_rules.h"

#include <new>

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
        outcome.status = SummaryStatus::notJson;
        return outcome;
    }
    if (holdsNoRecord(state.data)) {
        outcome.status = SummaryStatus::noJsonData;
        return outcome;
    }
    try {
        state.trkName = jsonTrackName(state.data);
        appendFlightSummaryLines(outcome.lines, state.data, state.trkName);
        outcome.status = SummaryStatus::done;
    } catch (const std::bad_alloc&) {
        outcome.status = SummaryStatus::failed;
        outcome.outOfMemory = true;
    } catch (const std::exception&) {  // DataModelError, TrackNameError
        outcome.status = SummaryStatus::failed;
    }
    return outcome;
}

}  // namespace tarnwick
