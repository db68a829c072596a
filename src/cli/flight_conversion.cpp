#include "cli/flight_conversion.h"

#include "cli/opened_input.h"
#include "cli/window_conversion.h"
#include "flight/flight_analysis.h"
#include "flight/flight_events.h"
#include "flight/landing/flight_ends.h"
#include "flight/landing/sea_level_heights.h"
#include "flight/read/flight_read_error.h"
#include "flight/read/gunzip.h"
#include "flight/read/input_sniffer.h"
#include "flight/read/own_outputs.h"
#include "flight/read/read_flight.h"
#include "flight/sounding/sounding.h"
#include "flight/write/flight_naming.h"
#include "flight/write/flight_table.h"
#include "flight/write/report_json.h"
#include "flight/write/replay_table.h"
#include "flight/write/report_text.h"
#include "flight/page/html_report.h"
#include "gpx/convert.h"
#include "gpx/track_document.h"
#include "io/file_name.h"
#include "io/output_path.h"
#include "io/write_bytes.h"
#include "io/system_error.h"
#include "state/load.h"
#include "cli/converter_status.h"
#include "state/status_messages.h"

#include <QFileDevice>
#include <functional>
#include <cerrno>
#include <new>

namespace tarnwick::cli {

namespace {

using flight::Source;

QString typeName(Source source) { return QString::fromLatin1(flight::sourceName(source)); }

bool fits(Source found, LoadRequest forced)
{
    if (forced.json)
        return found == Source::Json;
    if (forced.rdz)
        return found == Source::Rdz || found == Source::RdzSdCard;
    return true;
}

// The type options worth trying for a file read as `source` that gave no
// track point: those of the other types.
QStringList untriedOptions(Source source)
{
    QStringList options;
    if (source != Source::Rdz && source != Source::RdzSdCard)
        options << QStringLiteral("--rdz");
    if (source != Source::Json)
        options << QStringLiteral("--json");
    return options;
}

// The type of an input, and why it cannot be converted when it cannot.
struct InputType {
    Source source = Source::AutoRx;
    QString failure;  // not empty: the file cannot be read, or the forced type does not fit
    QString reason;   // why it cannot be read, as the system says
    bool output = false;  // failed as a file the converter writes: no flight record
};

// "Not a flight record: a sounding file (--format sounding), which
// tarnwick-convert writes.": the failure of an output fed back as an input.
QString ownOutputFailure(const char* kind)
{
    return QStringLiteral("Not a flight record: %1, which tarnwick-convert writes.").arg(QLatin1String(kind));
}

// The failure of an input that cannot be read, "out of memory" when that
// is why.
InputType unreadable(const QString& reason)
{
    InputType type;
    const bool outOfMemory = reason == systemErrorText(ENOMEM);
    type.failure = outOfMemory ? statusMessage(ConverterStatus::outOfMemory) : statusMessage(LoadStatus::failed);
    type.reason = outOfMemory ? QString() : reason;
    return type;
}

// The type the options say, or an auto_rx log, as the window takes a file.
Source forcedSource(LoadRequest forced)
{
    return forced.json ? Source::Json : forced.rdz ? Source::Rdz : Source::AutoRx;
}

// The type of `input` from its first bytes, as the options allow.
InputType inputType(OpenedInput& input, LoadRequest forced)
{
    if (input.noFileName()) {
        InputType type;
        type.failure = statusMessage(LoadStatus::noFileName);  // as the window's Load
        return type;
    }
    const QByteArray* head = input.head();
    if (!head)
        return unreadable(input.failure());
    InputType type;
    if (const char* kind = flight::ownOutputKind(*head)) {
        type.failure = ownOutputFailure(kind);
        type.output = true;
        return type;
    }
    const std::optional<Source> found = flight::sniffSource(*head);
    if (found && !fits(*found, forced)) {
        ConverterFacts facts;
        facts.type = typeName(*found);
        facts.flag = forced.json ? QStringLiteral("--json") : QStringLiteral("--rdz");
        type.failure = statusMessage(ConverterStatus::typeMismatch, facts);
        return type;
    }
    type.source = found ? *found : forcedSource(forced);
    return type;
}

// JSON that the window's Load cannot read as one value, since it is gzip
// data or one record a line: the head starts with the gzip magic, or its
// first two lines that are not blank each start with "{".
bool notOneJsonArray(const QByteArray& head)
{
    if (head.startsWith("\x1f\x8b"))
        return true;
    int records = 0;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty())
            continue;
        if (!text.startsWith('{'))
            return false;
        if (++records == 2)
            return true;
    }
    return false;
}

// A flight read whole from `input` as `source`, in heights above sea level
// (`heights`: the datum the input's heights are taken in, when given): the
// failure, or none.
struct ReadInput {
    flight::Flight flight;
    InputType failed;  // failure set: no flight
};

ReadInput readInput(OpenedInput& input, LoadRequest forced, std::optional<flight::HeightDatum> heights)
{
    ReadInput read;
    const InputType type = inputType(input, forced);
    if (!type.failure.isEmpty()) {
        read.failed = type;
        return read;
    }
    InputFile whole = input.readWhole();
    if (!whole.bytes) {
        read.failed = unreadable(whole.failure);
        return read;
    }
    read.failed.source = type.source;
    try {
        read.flight = flight::readFlight(*whole.bytes, type.source);
        flight::toSeaLevelHeights(read.flight, heights);
    } catch (const flight::FlightTooLargeError&) {
        // A compressed input that expands beyond the cap fails as a file
        // over the size limit does.
        read.failed = unreadable(systemErrorText(EFBIG));
        read.failed.source = type.source;
    } catch (const flight::FlightReadError& e) {
        ConverterFacts facts;
        facts.type = typeName(type.source);
        facts.detail = QString::fromUtf8(e.what());
        read.failed.failure = statusMessage(ConverterStatus::unreadable, facts);
    }
    return read;
}

// True for JSON that holds no telemetry record at all (another program's
// file); a log recognised by its lines is a flight record even without a fix.
bool holdsNoRecord(Source source, const flight::Flight& flight)
{
    return source == Source::Json && flight.fixes.empty() && flight.skipped == 0;
}

// The window's GPX 1.0 track of `file`, read by the window's own Load.
FileConversion convertWindowTrack(const QString& file, const Options& options, const QString& target,
                                  QIODevice* device)
{
    FileConversion result;
    OpenedInput input(file);
    // Standard input can be read once only: the GPX 1.0 track takes it as
    // the options say, without looking at it first.
    const bool standardInput = isStandardInput(file);
    const InputType type = standardInput ? InputType{forcedSource(options.request), {}, {}}
                                         : inputType(input, options.request);
    if (!type.failure.isEmpty())
        return {type.failure, type.reason, QString(), 0, type.output, std::nullopt, {}};
    if (!options.request.json && !options.request.rdz && !standardInput)
        result.typeName = typeName(type.source);  // recognised, not forced: say what was read
    if (type.source == Source::RdzSdCard || type.source == Source::Radiosondy) {
        result.failure = statusMessage(type.source == Source::Radiosondy ? ConverterStatus::exportForWindowGpx
                                                                          : ConverterStatus::sdCardForWindowGpx);
        return result;
    }
    const bool notOneArray = type.source == Source::Json && input.head() && notOneJsonArray(*input.head());
    const bool compressed = input.head() && flight::isGzip(*input.head());
    const ConversionResult converted =
        convertFile(input, LoadRequest{type.source == Source::Json, type.source == Source::Rdz}, target, device);
    result.failure = converted.failure;
    result.reason = converted.reason;
    result.points = converted.points;
    if ((notOneArray || compressed) && converted.failure == statusMessage(LoadStatus::failed) && converted.reason.isEmpty())
        result.reason = statusMessage(notOneArray ? ConverterStatus::notOneJsonArray : ConverterStatus::gzipForWindowGpx);
    if (converted.failure.isEmpty() && converted.points == 0) {
        ConverterFacts facts;
        facts.type = typeName(type.source);
        facts.untried = untriedOptions(type.source);
        result.failure = statusMessage(ConverterStatus::noTrackPoint, facts);
        result.noFlight = type.source == Source::Json;  // as holdsNoRecord: the window counts no skipped record
    }
    return result;
}

// Why the sounding wrote nothing: no level at all, or with --levels none at
// a multiple of the step ("every 40000 m: the ascent spans 112 … 32010 m").
QString noSoundingLevelMessage(const flight::Sounding& s, double levelsM)
{
    if (s.levels.empty() || !(levelsM > 0))
        return statusMessage(ConverterStatus::noSoundingLevel);
    ConverterFacts facts;
    facts.detail = QStringLiteral("a multiple of %1 m: the ascent spans %2 \u2026 %3 m")
                       .arg(QString::number(levelsM, 'g', 10), QString::number(s.levels.front().heightM, 'f', 0),
                            QString::number(s.levels.back().heightM, 'f', 0));
    return statusMessage(ConverterStatus::noSoundingLevelAt, facts);
}

// The flight of `file` written in a format of the table.
FileConversion convertFlight(const QString& file, const Options& options, const QString& target, QIODevice* device)
{
    FileConversion result;
    OpenedInput input(file);
    ReadInput read = readInput(input, options.request, options.heights);
    if (!read.failed.failure.isEmpty())
        return {read.failed.failure, read.failed.reason, QString(), 0, read.failed.output, std::nullopt, {}};
    if (!options.request.json && !options.request.rdz && !isStandardInput(file))
        result.typeName = typeName(read.failed.source);  // recognised, not forced: say what was read
    const flight::Flight& flight = read.flight;
    // The page draws what there is; the sounding reads its levels of any fix.
    const bool anyFix = options.format->need == FlightNeed::anyFix || options.format->need == FlightNeed::levels;
    result.points = anyFix ? static_cast<int>(flight.fixes.size()) : flight::trackPointCount(flight);
    if (result.points == 0) {
        ConverterFacts facts;
        facts.type = typeName(read.failed.source);
        facts.untried = untriedOptions(read.failed.source);
        facts.skipped = flight.skipped;
        facts.needsAltitude = !anyFix && !flight.fixes.empty();
        result.failure = statusMessage(ConverterStatus::noTrackPoint, facts);
        result.noFlight = holdsNoRecord(read.failed.source, flight);
        return result;
    }
    QByteArray bytes;
    const flight::FlightAnalysis analysis = flight::analyseFlight(flight, options.ground, options.station, options.format->readsSounding);
    result.terrain = flight::terrainNotes(*analysis.ends);
    if (!options.seasonPage.isEmpty())
        result.row = flight::flightRow(flight, analysis);
    try {
        bytes = options.format->write(flight, analysis, WriteOptions{options.levelsM});
    } catch (const ConversionError&) {
        result.failure = statusMessage(ConverterStatus::notXmlText);
        return result;
    }
    if (options.format->need == FlightNeed::levels) {
        if (bytes.isEmpty()) {
            result.failure = noSoundingLevelMessage(analysis.sounding, options.levelsM);
            return result;
        }
        result.points = bytes.count('\n') - 1;  // the rows written, below the header
    }
    read.flight = flight::Flight();  // the document alone is needed while it is written
    auto* stream = qobject_cast<QFileDevice*>(device);
    const WriteOutcome status = device
        ? (device->write(bytes) == bytes.size() && (!stream || stream->flush()) ? WriteOutcome::written
                                                                                : WriteOutcome::failed)
        : writeBytes(target, std::move(bytes), input.identity() ? &*input.identity() : nullptr, &result.reason);
    if (status == WriteOutcome::writtenNotDurable)
        result.failure = notConfirmedOnDisk(*options.format);
    else if (status != WriteOutcome::written)
        result.failure = statusMessage(ExportStatus::failed);
    return result;
}

}  // namespace

QString besideInput(const QString& file, const OutputFormat& format)
{
    return outputPath(file, format.extension);
}

FileConversion convertInput(const QString& file, const Options& options, const QString& target, QIODevice* device)
{
    try {
        return options.format->write ? convertFlight(file, options, target, device)
                                     : convertWindowTrack(file, options, target, device);
    } catch (const std::bad_alloc&) {
        return {statusMessage(ConverterStatus::outOfMemory), QString(), QString(), 0, false, std::nullopt, {}};
    }
}

namespace {

// The flight of `file` for a report into `flight`, or the report's failure.
FileReport readReportFlight(const QString& file, LoadRequest forced, std::optional<flight::HeightDatum> heights,
                            flight::Flight& flight)
{
    FileReport report;
    OpenedInput input(file);
    ReadInput read = readInput(input, forced, heights);
    report.failure = read.failed.failure;
    report.reason = read.failed.reason;
    report.noFlight = read.failed.output;
    if (!report.failure.isEmpty())
        return report;
    flight = std::move(read.flight);
    if (flight.fixes.empty()) {
        ConverterFacts facts;
        facts.type = typeName(read.failed.source);
        facts.untried = untriedOptions(read.failed.source);
        facts.skipped = flight.skipped;
        facts.report = true;
        report.failure = statusMessage(ConverterStatus::noTrackPoint, facts);
        report.noFlight = holdsNoRecord(read.failed.source, flight);
    }
    return report;
}

// The report that `write` makes of the flight of `file`, or the failure
// to read it; out of memory answered as every command answers it.
FileReport reportOf(const QString& file, LoadRequest forced, std::optional<flight::HeightDatum> heights,
                    const std::function<void(const flight::Flight&, FileReport&)>& write)
{
    FileReport report;
    try {
        flight::Flight flight;
        report = readReportFlight(file, forced, heights, flight);
        if (report.failure.isEmpty())
            write(flight, report);
    } catch (const std::bad_alloc&) {
        report = FileReport{statusMessage(ConverterStatus::outOfMemory), QString(), QByteArray(), false, std::nullopt, {}, {}};
    }
    return report;
}

}  // namespace

FileReport reportInput(const QString& file, LoadRequest forced, ReportKind kind, const flight::GroundOptions& ground,
                       const std::optional<flight::StationPlace>& station, std::optional<flight::HeightDatum> heights)
{
    return reportOf(file, forced, heights, [&](const flight::Flight& flight, FileReport& report) {
        const flight::FlightAnalysis analysis = flight::analyseFlight(flight, ground, station);
        report.terrain = flight::terrainNotes(*analysis.ends);
        report.row = flight::flightRow(flight, analysis);
        switch (kind) {
        case ReportKind::Json: report.text = flight::reportJson(flight, analysis) + '\n'; break;
        case ReportKind::Text:
            report.text = flight::reportLines(flight, analysis).join(QLatin1Char('\n')).toUtf8() + '\n';
            break;
        case ReportKind::Table:
            report.text = flight::tableLine(QString::fromUtf8(shownFileName(file)), *report.row, station.has_value());
            if (report.text.contains('\0')) {  // a spreadsheet or script would cut the line there
                report.failure = QStringLiteral("A text of the flight holds a NUL character, which the table refuses; no line.");
                report.text.clear();
            }
            break;
        }
    });
}

QString notFlightRecord(const QString& file)
{
    OpenedInput input(file);
    const QByteArray* head = input.head();
    if (!head || flight::sniffSource(*head).has_value())
        return QString();
    if (const char* kind = flight::ownOutputKind(*head))
        return ownOutputFailure(kind);
    return QStringLiteral("no flight record");
}

bool writtenByConverter(const QString& file)
{
    OpenedInput input(file);
    const QByteArray* head = input.head();
    return head && flight::ownOutputKind(*head);
}

FileReport replayInput(const QString& file, LoadRequest forced, std::optional<flight::HeightDatum> heights)
{
    // The first minutes after the burst, for measuring (scripts/bench).
    const flight::CutsFrom from = qEnvironmentVariableIsSet("TARNWICK_REPLAY_FROM_BURST") ? flight::CutsFrom::Burst
                                                                                         : flight::CutsFrom::End;
    return reportOf(file, forced, heights, [from](const flight::Flight& flight, FileReport& report) {
        report.cuts = flight::replayLanding(flight, flight::findEvents(flight), from);
        report.text = flight::replayTable(report.cuts, from).join(QLatin1Char('\n')).toUtf8() + '\n';
    });
}

}  // namespace tarnwick::cli
