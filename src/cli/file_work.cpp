#include "cli/file_work.h"

#include "analysis/flight_summary.h"
#include "gpx/convert.h"
#include "state/status_messages.h"

namespace tarnwick::cli {

ConversionResult convertFile(const QString& file, LoadRequest request, const QString& outFileName, QIODevice* device)
{
    ConversionResult result;
    ProgramState state;
    state.logFileName = file;
    const LoadOutcome loaded = loadInput(state, request);
    if (!loaded.succeeded()) {
        result.failure = statusMessage(loaded.status);  // refused (no name) or failed
        result.reason = loaded.reason;
        return result;
    }
    // Convert asks for something in the input area; an empty file shows nothing.
    const ConvertStatus converted = loaded.inputText.isEmpty() ? ConvertStatus::nothingLoaded : convertLoaded(state);
    if (converted != ConvertStatus::converted) {
        result.failure = statusMessage(converted);
        return result;
    }
    result.points = int(state.xml.count(QStringLiteral("</trkpt>")));  // a point's last line
    if (result.points == 0)
        return result;  // not written: the caller says why
    const ExportStatus written = device ? writeDocument(*device, state) : writeDocument(outFileName, state, &result.reason);
    if (written != ExportStatus::written)
        result.failure = statusMessage(written);
    return result;
}

SummaryResult summariseFile(const QString& file)
{
    SummaryResult result;
    ProgramState state;
    state.logFileName = file;
    const LoadOutcome loaded = loadInput(state, LoadRequest{true, false});
    if (!loaded.succeeded()) {
        result.failure = statusMessage(loaded.status);
        result.reason = loaded.reason;
        return result;
    }
    SummaryOutcome summary = runFlightSummary(state);
    if (summary.status != SummaryStatus::done) {
        result.failure = statusMessage(summary.status);  // a refusal, or records that break the data model
        return result;
    }
    result.lines = std::move(summary.lines);
    return result;
}

}  // namespace tarnwick::cli
