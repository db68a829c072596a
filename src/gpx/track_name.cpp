#include "gpx/track_document.h"
#include "state/log_formats.h"
#include "state/track_name_rules.h"

namespace tarnwick {

void preConvert(ProgramState& state)
{
    try {
        if (state.logType == LogTypeJson)
            state.trkName = jsonTrackName(state.data);
        else if (logFormat(state.logType).nameField >= 0)
            state.trkName = logTrackName(state.rxLog, logFormat(state.logType));
        // not identified: the name stays as it is
    } catch (const TrackNameError& e) {
        throw ConversionError(e.what());
    }
}

}  // namespace tarnwick
