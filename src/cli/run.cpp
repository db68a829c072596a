#include "cli/run.h"

#include "cli/file_work.h"
#include "cli/flight_work.h"
#include "gpx/convert.h"
#include "state/status_messages.h"

#include <QFile>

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

// "f.log: File open/read failed! (No such file or directory)"; the reason in
// parentheses only when there is one.
QByteArray failureLine(const QString& file, const QString& failure, const QString& reason = QString())
{
    const QString why = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    return QFile::encodeName(file) + ": " + (failure + why).toUtf8() + '\n';
}

// "3 files: 2 converted, 1 failed".
QByteArray tallyLine(int files, int failed, const char* done)
{
    return count(files, "file") + ": " + QByteArray::number(files - failed) + ' ' + done + ", "
        + QByteArray::number(failed) + " failed\n";
}

int convertAll(const Options& options, Stream& out, Stream& err)
{
    int failed = 0;
    for (const QString& file : options.files) {
        QString target;
        switch (options.output) {
        case Output::BesideInput: target = besideInput(file, options.format); break;
        case Output::File: target = options.outputPath; break;
        case Output::Stdout: target = QStringLiteral("standard output"); break;
        }
        const FileConversion result = convertInput(file, options, target,
                                                   options.output == Output::Stdout ? &out.device() : nullptr);
        if (result.failure.isEmpty()) {
            const QByteArray type = result.typeName.isEmpty() ? QByteArray() : result.typeName.toUtf8() + ", ";
            err.write(QFile::encodeName(file) + " -> " + QFile::encodeName(target) + " (" + type
                      + count(result.points, "point") + ")\n");
        } else {
            err.write(failureLine(file, result.failure, result.reason));
            ++failed;
        }
    }
    err.write(tallyLine(int(options.files.size()), failed, "converted"));
    return failed;
}

// The summary or report of `file`: its text, or a failure.
FileReport textOf(const QString& file, const Options& options)
{
    if (options.action != Action::Summary)
        return reportInput(file, options.request, options.action == Action::ReportJson);
    const SummaryResult summary = summariseFile(file);
    FileReport report{summary.failure, summary.reason, {}};
    for (const QString& line : summary.lines)
        report.text += line.toUtf8() + '\n';
    return report;
}

int printAll(const Options& options, Stream& out, Stream& err)
{
    int failed = 0;
    bool first = true;
    // JSON objects follow each other one a line; texts get a heading each, as head(1) has.
    const bool headings = options.files.size() > 1 && options.action != Action::ReportJson;
    for (const QString& file : options.files) {
        const FileReport result = textOf(file, options);
        if (!result.failure.isEmpty()) {
            err.write(failureLine(file, result.failure, result.reason));
            ++failed;
            continue;
        }
        QByteArray text;
        if (headings)
            text += QByteArray(first ? "" : "\n") + "==> " + QFile::encodeName(file) + " <==\n";
        first = false;
        text += result.text;
        if (!out.write(text)) {
            err.write(failureLine(file, statusMessage(ExportStatus::failed)));
            ++failed;
        }
    }
    err.write(tallyLine(int(options.files.size()), failed, options.action == Action::Summary ? "summarised" : "reported"));
    return failed;
}

}  // namespace

int run(const Options& options)
{
    Stream out(1);
    Stream err(2);
    const int failed = options.action == Action::Convert ? convertAll(options, out, err) : printAll(options, out, err);
    return failed == 0 ? 0 : 1;
}

}  // namespace tarnwick::cli
