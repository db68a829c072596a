#include "cli/run.h"

#include "cli/file_work.h"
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
        case Output::BesideInput: target = gpxOutputPath(file); break;
        case Output::File: target = options.outputPath; break;
        case Output::Stdout: target = QStringLiteral("standard output"); break;
        }
        const ConversionResult result = convertFile(file, options.request, target,
                                                    options.output == Output::Stdout ? &out.device() : nullptr);
        if (result.failure.isEmpty()) {
            err.write(QFile::encodeName(file) + " -> " + QFile::encodeName(target) + " ("
                      + count(result.points, "point") + ")\n");
        } else {
            err.write(failureLine(file, result.failure, result.reason));
            ++failed;
        }
    }
    err.write(tallyLine(int(options.files.size()), failed, "converted"));
    return failed;
}

int summariseAll(const Options& options, Stream& out, Stream& err)
{
    int failed = 0;
    bool first = true;
    for (const QString& file : options.files) {
        const SummaryResult result = summariseFile(file);
        if (!result.failure.isEmpty()) {
            err.write(failureLine(file, result.failure, result.reason));
            ++failed;
            continue;
        }
        QByteArray text;
        if (options.files.size() > 1)  // a heading for each summary, as head(1) has
            text += QByteArray(first ? "" : "\n") + "==> " + QFile::encodeName(file) + " <==\n";
        first = false;
        for (const QString& line : result.lines)
            text += line.toUtf8() + '\n';
        if (!out.write(text)) {
            err.write(failureLine(file, statusMessage(ExportStatus::failed)));
            ++failed;
        }
    }
    err.write(tallyLine(int(options.files.size()), failed, "summarised"));
    return failed;
}

}  // namespace

int run(const Options& options)
{
    Stream out(1);
    Stream err(2);
    const int failed = options.summary ? summariseAll(options, out, err) : convertAll(options, out, err);
    return failed == 0 ? 0 : 1;
}

}  // namespace tarnwick::cli
