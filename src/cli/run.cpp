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
#include "flight/write/replay_table.h"
#include "gpx/convert.h"
#include "io/file_name.h"
#include "io/folder_syncs.h"
#include "io/plain_path.h"
#include "state/status_messages.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <set>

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

// A FILE as the report names it: its bytes, control characters escaped.
QByteArray shownName(const QString& file)
{
    return isStandardInput(file) ? QByteArray("standard input") : shownFileName(file);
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

// "3 flight files in subfolders: add -r.", or empty when there are none.
QString subfolderHint(const QString& folder)
{
    const int below = flightFilesBelow(folder);
    return below == 0 ? QString()
                      : QStringLiteral("%1 flight file%2 in subfolders: add -r.").arg(below).arg(QLatin1String(below == 1 ? "" : "s"));
}

QString noFlightFile(const QString& folder, bool recursive)
{
    const QString none = QStringLiteral("No flight file (*.log, *.csv, *.json, *.ndjson, or *.log.gz, *.csv.gz, *.json.gz) in this folder");
    if (recursive)
        return none + QStringLiteral(" or below.");
    const QString hint = subfolderHint(folder);
    return none + QStringLiteral("; ") + (hint.isEmpty() ? QStringLiteral("-r searches its subfolders too.") : hint);
}

// Why an entry of the run fails or is skipped before it is converted, or
// nothing: a folder that could not be read, one without a flight file, a
// file of a folder that holds no flight record.
struct EntryCheck {
    QString failure;
    QString reason;
    bool skipped = false;
};

EntryCheck checkEntry(const Input& input, bool recursive)
{
    if (!input.folderFailure.isEmpty())
        return {QStringLiteral("Folder open/read failed!"), input.folderFailure, false};
    if (input.emptyFolder)
        return {noFlightFile(input.file, recursive), QString(), false};
    if (input.inFolder) {
        const QString why = notFlightRecord(input.file);
        if (!why.isEmpty())
            return {why, QString(), true};
    }
    return {};
}

// The count of the entries skipped, each named under -v; and the FILE
// index of every folder from which an entry was done or failed.
struct Skips {
    int count = 0;
    std::set<int> foldersRead;
};

// An entry that was skipped: counted, and named under -v with why.
void skip(Skips& skips, const Options& options, const Input& input, const QString& why, Stream& err)
{
    ++skips.count;
    if (options.verbose)
        err.write(shownName(input.file) + ": skipped: " + why.toUtf8() + '\n');
}

// A line for each folder given without -r from which every file was
// skipped though its subfolders hold flight files; the number of them,
// each counted as a failed entry.
int subfolderHints(const Options& options, const std::vector<Input>& list, const Skips& skips, Stream& err)
{
    if (options.recursive)
        return 0;
    std::set<int> looked;  // each folder looked into once
    int hints = 0;
    for (const Input& input : list) {
        if (!input.inFolder || skips.foldersRead.count(input.folder) || !looked.insert(input.folder).second)
            continue;
        const QString folder = options.files.at(input.folder);
        const QString hint = subfolderHint(folder);
        if (!hint.isEmpty()) {
            err.write(shownName(folder) + ": No flight record in this folder; " + hint.toUtf8() + '\n');
            ++hints;
        }
    }
    return hints;
}

// The rows of the flights of a run, for the season page, and the files it
// could not read with why.
struct SeasonRows {
    std::vector<std::optional<flight::FlightRow>> rows;
    std::vector<QString> pages;  // the flight page this run wrote for each file, or empty
    std::vector<UnreadFile> unread;
};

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

// The files read and the files written, in the order of the run's list,
// and the terrain model (--dem), which the run reads too.
struct Plan {
    QStringList inputs;   // empty: standard input
    QStringList outputs;  // empty: none written (standard output, a report)
    QString terrainModel;  // empty: none
};

Plan planOf(const Options& options, const std::vector<Input>& list)
{
    Plan plan;
    for (const Input& input : list) {
        const bool entry = !input.folderFailure.isEmpty() || input.emptyFolder;
        plan.inputs << (isStandardInput(input.file) || entry ? QString() : nameToOpen(input.file));
        plan.outputs << (options.action == Action::Convert && !entry ? outputFile(options, input.file) : QString());
    }
    plan.terrainModel = options.ground.demPath;
    return plan;
}

// Why the season page cannot be written where the run reads or writes a
// file, naming both; empty when it can.
QString seasonPageClash(const Options& options, const std::vector<Input>& list, const Plan& plan)
{
    const QByteArray page = shownFileName(options.seasonPage);
    const int input = sameFileAt(options.seasonPage, plan.inputs);
    if (input >= 0)
        return QStringLiteral("--season-page %1 is %2, a file read.")
            .arg(QString::fromUtf8(page), QString::fromUtf8(shownName(list[std::size_t(input)].file)));
    if (!plan.terrainModel.isEmpty() && sameFileAt(options.seasonPage, {plan.terrainModel}) >= 0)
        return QStringLiteral("--season-page %1 is the terrain model --dem reads.").arg(QString::fromUtf8(page));
    const int output = sameFileAt(options.seasonPage, plan.outputs);
    if (output >= 0)
        return QStringLiteral("--season-page %1 is also the output of %2 (%3).")
            .arg(QString::fromUtf8(page), QString::fromUtf8(shownName(list[std::size_t(output)].file)),
                 QString::fromUtf8(shownFileName(plan.outputs.at(output))));
    return QString();
}

// A failed file, for the season page: its name and the failure line's text.
void noteUnread(SeasonRows& season, const Options& options, const QString& file, const QString& failure,
                const QString& reason)
{
    if (options.seasonPage.isEmpty())
        return;
    season.unread.push_back({QString::fromUtf8(shownName(file)),
                             reason.isEmpty() ? failure : failure + QStringLiteral(" (") + reason + QLatin1Char(')')});
}

int convertAll(const Options& options, const std::vector<Input>& list, const Plan& plan, Stream& out, Stream& err,
               SeasonRows& season)
{
    QStringList files;
    for (const Input& input : list)
        files << input.file;
    const QStringList& outputs = plan.outputs;
    // A folder's file that the converter wrote (the sounding of a log beside
    // it, from an earlier run) is skipped as an input, and may be replaced;
    // the terrain model, read after the inputs, never.
    const QStringList clashes = outputClashes(plan.inputs + QStringList{plan.terrainModel}, outputs, [&](int j) {
        return j < int(list.size()) && list[std::size_t(j)].inFolder && writtenByConverter(files.at(j));
    });

    int failed = 0;
    Skips skips;
    std::vector<int> replaced;  // files whose output was written to a file
    const std::function<FileConversion(int)> work = [&](int i) {
        const EntryCheck check = checkEntry(list[std::size_t(i)], options.recursive);
        if (!check.failure.isEmpty())
            return FileConversion{check.failure, check.reason, QString(), 0, check.skipped, std::nullopt, {}};
        if (!clashes.at(i).isEmpty())
            return FileConversion{statusMessage(ExportStatus::failed), clashes.at(i), QString(), 0, false, std::nullopt, {}};
        FileConversion result =
            convertInput(files.at(i), options, outputs.at(i), outputs.at(i).isEmpty() ? &out.device() : nullptr);
        if (result.failure.isEmpty() && !options.seasonPage.isEmpty() && !result.row && !isStandardInput(files.at(i)))
            result.row = reportInput(files.at(i), options.request, ReportKind::Table, options.ground, options.station, options.heights).row;  // the GPX 1.0 track reads no flight
        return result;
    };
    const std::function<void(int, FileConversion&)> take = [&](int i, FileConversion& result) {
        const Input& input = list[std::size_t(i)];
        season.rows[std::size_t(i)] = std::move(result.row);
        err.write(terrainLines(files.at(i), result.terrain, options.verbose));
        if (result.noFlight && input.inFolder) {
            skip(skips, options, input, result.failure, err);
            return;
        }
        skips.foldersRead.insert(input.folder);
        if (!result.failure.isEmpty()) {
            err.write(failureLine(files.at(i), result.failure, result.reason));
            noteUnread(season, options, files.at(i), result.failure, result.reason);
            ++failed;
        } else {
            if (!outputs.at(i).isEmpty())
                replaced.push_back(i);
            if (options.quiet)
                return;
            const QByteArray target = outputs.at(i).isEmpty() ? QByteArray("standard output") : shownFileName(outputs.at(i));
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
        for (int i : replaced) {
            const QString path = plainFilePath(outputs.at(i));
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            if (canonicalFileName(slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash))
                == f.folder) {
                err.write(failureLine(files.at(i), notConfirmedOnDisk(*options.format), f.reason));
                ++failed;
            }
        }
    }
    // The flight pages this run wrote, for the season page's links.
    if (options.format->flightPage)
        for (int i : replaced)
            season.pages[std::size_t(i)] = outputs.at(i);
    const int hints = subfolderHints(options, list, skips, err);
    failed += hints;
    if (!options.quiet)
        err.write(tallyLine(int(files.size()) + hints, failed, "converted", skips.count));
    return failed;
}

// The summary, report or table line of `file`: its text, or a failure.
FileReport textOf(const QString& file, const Options& options)
{
    if (options.action == Action::LandingReplay)
        return replayInput(file, options.request, options.heights);
    if (options.action != Action::Summary) {
        const ReportKind kind = options.action == Action::Table ? ReportKind::Table
            : options.action == Action::ReportJson             ? ReportKind::Json
                                                               : ReportKind::Text;
        return reportInput(file, options.request, kind, options.ground, options.station, options.heights);
    }
    OpenedInput input(file);
    const SummaryResult summary = summariseFile(input);
    FileReport report{summary.failure, summary.reason, {}, false, std::nullopt, {}, {}};
    for (const QString& line : summary.lines)
        report.text += line.toUtf8() + '\n';
    return report;
}

int printAll(const Options& options, const std::vector<Input>& list, Stream& out, Stream& err, SeasonRows& season)
{
    QStringList files;
    for (const Input& input : list)
        files << input.file;
    int failed = 0;
    Skips skips;
    bool first = true;
    // JSON objects and table lines follow each other one a line; texts get a heading each, as head(1) has.
    const bool headings = files.size() > 1 && options.action != Action::ReportJson && options.action != Action::Table;
    if (options.action == Action::Table && options.tableHeader && !out.write(flight::tableHeader(options.station.has_value())))
        return 1;
    std::vector<flight::ReplayCut> cuts;
    int replayed = 0;  // flights with a cut
    const std::function<FileReport(int)> work = [&](int i) {
        const EntryCheck check = checkEntry(list[std::size_t(i)], options.recursive);
        if (!check.failure.isEmpty())
            return FileReport{check.failure, check.reason, QByteArray(), check.skipped, std::nullopt, {}, {}};
        return textOf(files.at(i), options);
    };
    const std::function<void(int, FileReport&)> take = [&](int i, FileReport& result) {
        const Input& input = list[std::size_t(i)];
        season.rows[std::size_t(i)] = std::move(result.row);
        err.write(terrainLines(files.at(i), result.terrain, options.verbose));
        if (result.noFlight && input.inFolder) {
            skip(skips, options, input, result.failure, err);
            return;
        }
        skips.foldersRead.insert(input.folder);
        if (!result.failure.isEmpty()) {
            err.write(failureLine(files.at(i), result.failure, result.reason));
            noteUnread(season, options, files.at(i), result.failure, result.reason);
            ++failed;
            return;
        }
        QByteArray text;
        if (headings)
            text += QByteArray(first ? "" : "\n") + "==> " + shownName(files.at(i)) + " <==\n";
        first = false;
        text += result.text;
        cuts.insert(cuts.end(), result.cuts.begin(), result.cuts.end());
        replayed += !result.cuts.empty();
        if (!out.write(text)) {
            err.write(failureLine(files.at(i), statusMessage(ExportStatus::failed)));
            ++failed;
        }
    };
    runInOrder(int(files.size()), options.jobs, work, take);
    if (options.action == Action::LandingReplay && failed < int(files.size()))
        out.write("\nAll cuts:\n" + flight::replaySummary(flight::replayScore(cuts), replayed).join(QLatin1Char('\n')).toUtf8() + '\n');
    const int hints = subfolderHints(options, list, skips, err);
    failed += hints;
    if (!options.quiet)
        err.write(tallyLine(int(files.size()) + hints, failed,
                            options.action == Action::Summary ? "summarised"
                                : options.action == Action::Table ? "listed"
                                                                  : "reported",
                            skips.count));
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

// Writes the season page of the flights read, unless none was: then nothing
// is written or replaced.  Returns the failures (0 or 1).
int writeSeason(const Options& options, const std::vector<Input>& list, SeasonRows& season, Stream& err)
{
    std::vector<SeasonEntry> entries;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (season.rows[i])
            entries.push_back({list[i].file, season.pages[i], std::move(*season.rows[i])});
    const QByteArray page = shownFileName(options.seasonPage);
    if (entries.empty()) {
        err.write(page + ": No flight read; the season page is not written.\n");
        return 1;
    }
    const QString failure = writeSeasonPage(options, entries, season.unread);
    if (!failure.isEmpty()) {
        err.write(page + ": " + failure.toUtf8() + '\n');
        return 1;
    }
    if (!options.quiet)
        err.write("season page -> " + page + " (" + count(int(entries.size()), "flight") + ")\n");
    return 0;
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
    // Every file the run writes is known before the first is written: the
    // season page must meet none of them, nor a file read.
    const Plan plan = planOf(options, list);
    if (!options.seasonPage.isEmpty()) {
        const QString clash = seasonPageClash(options, list, plan);
        if (!clash.isEmpty()) {
            err.write("tarnwick-convert: " + clash.toUtf8() + "\nTry 'tarnwick-convert --help' for more information.\n");
            return 2;
        }
    }
    if (estimatesLandings(options))
        flight::loadGeoid();
    SeasonRows season;
    season.rows.resize(list.size());
    season.pages.resize(list.size());
    int failed = options.action == Action::Convert ? convertAll(options, list, plan, out, err, season)
                                                   : printAll(options, list, out, err, season);
    if (!options.seasonPage.isEmpty())
        failed += writeSeason(options, list, season, err);
    return failed == 0 ? 0 : 1;
}

}  // namespace tarnwick::cli
