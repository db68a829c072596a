#include "cli/run.h"

#include "cli/window_conversion.h"
#include "cli/flight_conversion.h"
#include "cli/input_folders.h"
#include "cli/opened_input.h"
#include "cli/ordered_jobs.h"
#include "cli/output_clashes.h"
#include "cli/season_page_file.h"
#include "flight/landing/geoid.h"
#include "flight/write/flight_table.h"
#include "gpx/convert.h"
#include "io/folder_syncs.h"
#include "io/plain_path.h"
#include "state/status_messages.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tarnwick::cli {

namespace {

// A standard stream, written straight to its file descriptor so that the
// lines of both streams keep their order.
class Stream {
public:
    explicit Stream(int fd) { file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QFile& device() { return file_; }
    bool write(const QByteArray& bytes) { return file_.write(bytes) == bytes.size(); }

private:
    QFile file_;
};

// The count of `n` things: "1 point", "2 points".
QByteArray count(int n, const char* thing)
{
    return QByteArray::number(n) + ' ' + thing + (n == 1 ? "" : "s");
}

// A FILE as the report names it.
QByteArray shownName(const QString& file)
{
    return isStandardInput(file) ? QByteArray("standard input") : QFile::encodeName(file);
}

// "f.log: File open/read failed! (No such file or directory)"; the reason in
// parentheses only when there is one.
// What the terrain model could not give a flight, on a line of its own
// whatever -q says (the outputs are made on sea level instead), and with -v
// what GDAL said, summarised.
QByteArray terrainLines(const QString& file, const flight::TerrainNotes& notes, bool verbose)
{
    QByteArray lines;
    if (!notes.failure.isEmpty())
        lines += shownName(file) + ": the terrain model gives no ground for the landing (" + notes.failure.toUtf8()
            + "); sea level taken\n";
    if (verbose)
        for (const QString& message : notes.messages)
            lines += shownName(file) + ": " + message.toUtf8() + '\n';
    return lines;
}

QByteArray failureLine(const QString& file, const QString& failure, const QString& reason = QString())
{
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    return shownName(file) + ": " + (failure + why).toUtf8() + '\n';
}

// "3 files: 2 converted, 1 failed"; files of a folder that hold no flight
// record are counted apart: "5 files: 2 converted, 1 failed, 2 skipped (no flight record)".
QByteArray tallyLine(int files, int failed, const char* done, int skipped = 0)
{
    const QByteArray skips = skipped == 0 ? QByteArray() : ", " + QByteArray::number(skipped) + " skipped (no flight record)";
    return count(files, "file") + ": " + QByteArray::number(files - failed - skipped) + ' ' + done + ", "
        + QByteArray::number(failed) + " failed" + skips + '\n';
}

QString noFlightFile(bool recursive)
{
    return recursive ? QStringLiteral("No flight file (*.log, *.csv, *.json, *.json.gz, *.ndjson) in this folder or below.")
                     : QStringLiteral("No flight file (*.log, *.csv, *.json, *.json.gz, *.ndjson) in this folder; "
                                      "-r searches its subfolders too.");
}

// The rows of the flights of a run, for the season page.
using Rows = std::vector<std::optional<flight::FlightRow>>;

// Where the track of `file` goes: a file name, or empty for standard output.
QString outputFile(const Options& options, const QString& file)
{
    switch (options.output) {
    case Output::BesideInput: return isStandardInput(file) ? QString() : besideInput(file, *options.format);
    case Output::File: return options.outputPath;
    case Output::Stdout: return QString();
    }
    return QString();
}

int convertAll(const Options& options, const std::vector<Input>& list, Stream& out, Stream& err, Rows& rows)
{
    QStringList files;
    for (const Input& input : list)
        files << input.file;
    QStringList inputs;
    QStringList outputs;
    for (const QString& file : files) {
        inputs << (isStandardInput(file) ? QString() : nameToOpen(file));
        outputs << outputFile(options, file);
    }
    const QStringList clashes = outputClashes(inputs, outputs);

    int failed = 0;
    int skipped = 0;
    std::vector<int> replaced;  // files whose output was written to a file
    const std::function<FileConversion(int)> work = [&](int i) {
        if (list[std::size_t(i)].emptyFolder)
            return FileConversion{noFlightFile(options.recursive), QString(), QString(), 0, false, std::nullopt, {}};
        if (list[std::size_t(i)].inFolder && !looksLikeFlight(files.at(i)))
            return FileConversion{QStringLiteral("no flight record"), QString(), QString(), 0, true, std::nullopt, {}};
        if (!clashes.at(i).isEmpty())
            return FileConversion{statusMessage(ExportStatus::failed), clashes.at(i), QString(), 0, false, std::nullopt, {}};
        FileConversion result =
            convertInput(files.at(i), options, outputs.at(i), outputs.at(i).isEmpty() ? &out.device() : nullptr);
        if (result.failure.isEmpty() && !options.seasonPage.isEmpty() && !result.row && !isStandardInput(files.at(i)))
            result.row = reportInput(files.at(i), options.request, ReportKind::Table, options.ground, options.station).row;  // the GPX 1.0 track reads no flight
        return result;
    };
    const std::function<void(int, FileConversion&)> take = [&](int i, FileConversion& result) {
        rows[std::size_t(i)] = std::move(result.row);
        err.write(terrainLines(files.at(i), result.terrain, options.verbose));
        if (result.noFlight && list[std::size_t(i)].inFolder) {
            ++skipped;
        } else if (!result.failure.isEmpty()) {
            err.write(failureLine(files.at(i), result.failure, result.reason));
            ++failed;
        } else {
            if (!outputs.at(i).isEmpty())
                replaced.push_back(i);
            if (options.quiet)
                return;
            const QByteArray target = outputs.at(i).isEmpty() ? QByteArray("standard output")
                                                               : QFile::encodeName(outputs.at(i));
            const QByteArray type = result.typeName.isEmpty() ? QByteArray() : result.typeName.toUtf8() + ", ";
            err.write(shownName(files.at(i)) + " -> " + target + " (" + type + count(result.points, "point") + ")\n");
        }
    };
    // Many files: each folder synced once after every rename into it (one
    // file gains nothing and keeps its own line).  A folder whose sync failed
    // holds its new files, not confirmed on disk: each is reported so.
    std::optional<FolderSyncs> folders;
    if (files.size() > 1)
        folders.emplace();
    runInOrder(int(files.size()), options.jobs, work, take, DiskWaits::GivePlace);
    for (const FolderSyncs::Failure& f : folders ? folders->syncAll() : std::vector<FolderSyncs::Failure>()) {
        for (int i : replaced)
            if (QFileInfo(plainFilePath(outputs.at(i))).canonicalPath() == f.folder) {
                err.write(failureLine(files.at(i), notConfirmedOnDisk(*options.format), f.reason));
                ++failed;
            }
    }
    if (!options.quiet)
        err.write(tallyLine(int(files.size()), failed, "converted", skipped));
    return failed;
}

// The summary, report or table line of `file`: its text, or a failure.
FileReport textOf(const QString& file, const Options& options)
{
    if (options.action == Action::LandingReplay)
        return replayInput(file, options.request);
    if (options.action != Action::Summary) {
        const ReportKind kind = options.action == Action::Table ? ReportKind::Table
            : options.action == Action::ReportJson             ? ReportKind::Json
                                                               : ReportKind::Text;
        return reportInput(file, options.request, kind, options.ground, options.station);
    }
    OpenedInput input(file);
    const SummaryResult summary = summariseFile(input);
    FileReport report{summary.failure, summary.reason, {}, false, std::nullopt, {}, {}};
    for (const QString& line : summary.lines)
        report.text += line.toUtf8() + '\n';
    return report;
}

int printAll(const Options& options, const std::vector<Input>& list, Stream& out, Stream& err, Rows& rows)
{
    QStringList files;
    for (const Input& input : list)
        files << input.file;
    int failed = 0;
    int skipped = 0;
    bool first = true;
    // JSON objects and table lines follow each other one a line; texts get a heading each, as head(1) has.
    const bool headings = files.size() > 1 && options.action != Action::ReportJson && options.action != Action::Table;
    if (options.action == Action::Table && options.tableHeader && !out.write(flight::tableHeader(options.station.has_value())))
        return 1;
    std::vector<flight::ReplayCut> cuts;
    const std::function<FileReport(int)> work = [&](int i) {
        if (list[std::size_t(i)].emptyFolder)
            return FileReport{noFlightFile(options.recursive), QString(), QByteArray(), false, std::nullopt, {}, {}};
        if (list[std::size_t(i)].inFolder && !looksLikeFlight(files.at(i)))
            return FileReport{QStringLiteral("no flight record"), QString(), QByteArray(), true, std::nullopt, {}, {}};
        return textOf(files.at(i), options);
    };
    const std::function<void(int, FileReport&)> take = [&](int i, FileReport& result) {
        rows[std::size_t(i)] = std::move(result.row);
        err.write(terrainLines(files.at(i), result.terrain, options.verbose));
        if (result.noFlight && list[std::size_t(i)].inFolder) {
            ++skipped;
            return;
        }
        if (!result.failure.isEmpty()) {
            err.write(failureLine(files.at(i), result.failure, result.reason));
            ++failed;
            return;
        }
        QByteArray text;
        if (headings)
            text += QByteArray(first ? "" : "\n") + "==> " + shownName(files.at(i)) + " <==\n";
        first = false;
        text += result.text;
        cuts.insert(cuts.end(), result.cuts.begin(), result.cuts.end());
        if (!out.write(text)) {
            err.write(failureLine(files.at(i), statusMessage(ExportStatus::failed)));
            ++failed;
        }
    };
    runInOrder(int(files.size()), options.jobs, work, take);
    if (options.action == Action::LandingReplay && failed < int(files.size()))
        out.write("\nAll cuts:\n" + flight::replaySummary(cuts).join(QLatin1Char('\n')).toUtf8() + '\n');
    if (!options.quiet)
        err.write(tallyLine(int(files.size()), failed,
                            options.action == Action::Summary ? "summarised"
                                : options.action == Action::Table ? "listed"
                                                                  : "reported",
                            skipped));
    return failed;
}

// True when the run estimates landings: every flight output and report
// does, the window's GPX 1.0 track and summary do not (unless a season page
// is made beside them).
bool estimatesLandings(const Options& options)
{
    if (!options.seasonPage.isEmpty())
        return true;
    if (options.action == Action::Convert)
        return options.format->write != nullptr;
    return options.action != Action::Summary;
}

}  // namespace

int run(const Options& options)
{
    Stream out(1);
    Stream err(2);
    const std::vector<Input> list = expandFolders(options.files, options.recursive);
    if (options.output != Output::BesideInput && list.size() != 1) {
        err.write("tarnwick-convert: -o takes one file; the folder holds " + QByteArray::number(qulonglong(list.size()))
                  + ".\nTry 'tarnwick-convert --help' for more information.\n");
        return 2;
    }
    if (estimatesLandings(options))
        flight::loadGeoid();
    Rows rows(list.size());
    int failed = options.action == Action::Convert ? convertAll(options, list, out, err, rows)
                                                   : printAll(options, list, out, err, rows);
    if (!options.seasonPage.isEmpty()) {
        std::vector<SeasonEntry> entries;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (rows[i])
                entries.push_back({list[i].file, std::move(*rows[i])});
        const QString failure = writeSeasonPage(options, entries);
        if (!failure.isEmpty()) {
            err.write(QFile::encodeName(options.seasonPage) + ": " + failure.toUtf8() + '\n');
            ++failed;
        } else if (!options.quiet) {
            err.write("season page -> " + QFile::encodeName(options.seasonPage) + " (" + count(int(entries.size()), "flight")
                      + ")\n");
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace tarnwick::cli
