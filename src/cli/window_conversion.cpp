#include "cli/window_conversion.h"

#include "analysis/flight_summary.h"
#include "cli/command_line.h"
#include "cli/opened_input.h"
#include "gpx/track_output.h"
#include "io/input_file.h"
#include "cli/converter_status.h"
#include "state/status_messages.h"
#include "io/system_error.h"

#include <QFile>
#include <cerrno>
#include <new>

#include <unistd.h>

namespace tarnwick::cli {

namespace {

QString outOfMemory() { return statusMessage(ConverterStatus::outOfMemory); }

// A load that failed since memory ran out.
bool ranOutOfMemory(const LoadOutcome& loaded)
{
    return !loaded.succeeded() && loaded.reason == systemErrorText(ENOMEM);
}

// Loads the JSON value of `input` into `state`, as the window's Load does.
LoadOutcome loadJson(ProgramState& state, OpenedInput& input)
{
    if (input.emptyName()) {
        LoadOutcome nothing;
        nothing.status = LoadStatus::noFileName;
        return nothing;
    }
    InputFile whole = input.readWhole();
    if (whole.opened)
        state.loadedFile = std::move(whole.opened);
    if (!whole.bytes) {
        LoadOutcome failed;
        failed.reason = whole.failure;
        return failed;
    }
    return loadInputBytes(state, LoadRequest{true, false}, *whole.bytes);
}

// A log converted while it is read from `input`.
ConversionResult convertLogFile(OpenedInput& input, bool rdz, TrackOutput& output)
{
    if (input.fd() < 0)
        return {statusMessage(LoadStatus::failed), input.failure(), 0};
    return convertLog(input.fd(), input.takeHead(), rdz, output, input.identity());
}

// The first record of loaded JSON records lacks the subtype the window's
// track is named by.
bool firstRecordLacksSubtype(const ProgramState& state)
{
    return state.data.isArray() && state.data.size() > 0 && state.data.at(0).isObject()
        && !state.data.at(0).member(u"subtype");
}

ConversionResult convert(OpenedInput& input, LoadRequest request, TrackOutput& output)
{
    if (!request.json)
        return convertLogFile(input, request.rdz, output);
    ProgramState state;
    const LoadOutcome loaded = loadJson(state, input);
    if (ranOutOfMemory(loaded))
        throw std::bad_alloc();
    if (!loaded.succeeded())
        return {statusMessage(loaded.status), loaded.reason, 0};
    if (loaded.inputText.isEmpty())  // Convert asks for something in the input area
        return {statusMessage(ConvertStatus::nothingLoaded), QString(), 0};
    ConversionResult converted = convertRecords(state, output);
    if (converted.failure == statusMessage(ConvertStatus::failed) && firstRecordLacksSubtype(state))
        converted.reason = statusMessage(ConverterStatus::noSubtype);
    return converted;
}

}  // namespace

ConversionResult convertFile(OpenedInput& input, LoadRequest request, const QString& outFileName, QIODevice* device)
{
    try {
        if (device) {
            TrackOutput output(*device);
            return convert(input, request, output);
        }
        TrackOutput output(outFileName);
        return convert(input, request, output);
    } catch (const std::bad_alloc&) {
        return {outOfMemory(), QString(), 0};
    }
}

SummaryResult summariseFile(OpenedInput& input)
{
    SummaryResult result;
    try {
        ProgramState state;
        const LoadOutcome loaded = loadJson(state, input);
        if (ranOutOfMemory(loaded))
            throw std::bad_alloc();
        if (!loaded.succeeded()) {
            result.failure = statusMessage(loaded.status);
            result.reason = loaded.reason;
            return result;
        }
        SummaryOutcome summary = runFlightSummary(state);
        if (summary.outOfMemory)
            throw std::bad_alloc();
        if (summary.status != SummaryStatus::done) {
            result.failure = statusMessage(summary.status);  // a refusal, or records that break the data model
            return result;
        }
        result.lines = std::move(summary.lines);
    } catch (const std::bad_alloc&) {
        result.failure = outOfMemory();
    }
    return result;
}

}  // namespace tarnwick::cli
