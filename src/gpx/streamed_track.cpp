#include "gpx/streamed_track.h"

#include "gpx/convert.h"
#include "gpx/track_document.h"
#include "gpx/track_output.h"
#include "gpx/track_segment.h"
#include "state/status_messages.h"
#include "io/read_chunks.h"
#include "io/system_error.h"
#include "state/text_log_reader.h"

#include <cerrno>
#include <limits>
#include <new>

namespace tarnwick {

namespace {

constexpr int batchLines = 3 * 1024;            // GPX lines written at a time
// The longest line a QString holds, in bytes of a 7-bit log: a longer one
// cannot be read, as a file too large for the window cannot.
constexpr qint64 maxLineBytes = std::numeric_limits<int>::max() / 2 - 64;

// The GPX lines of a document as they are built, written a batch at a time.
// A failed write does not stop the building: a failed conversion found later
// is the one reported.
class Batches {
public:
    Batches(TrackOutput& output, const std::optional<FileIdentity>& input)
        : output_(output), input_(input)
    {
    }

    QStringList& lines() { return lines_; }

    // Writes the batch once it is full.
    void maybeWrite()
    {
        if (lines_.size() >= batchLines)
            write();
    }

    // The last lines: true when the document is whole at its target, else
    // false with the failure in `result`.
    bool finish(WrittenTrack& result)
    {
        write();
        if (!failed_ && output_.commit()) {
            if (output_.durable())
                return true;
            // In place, but not confirmed on disk: reported, with the reason.
            result.failure = statusMessage(ExportStatus::writtenNotDurable);
            result.reason = output_.reason();
            return false;
        }
        result.failure = statusMessage(ExportStatus::failed);
        result.reason = output_.reason();
        return false;
    }

    // The document will not be whole: what was built is dropped.
    void drop() { lines_.clear(); }

private:
    void write()
    {
        if (!opened_) {
            opened_ = true;
            failed_ = !output_.open(input_);
        }
        if (failed_ || !output_.write(lines_))
            failed_ = true;
        lines_.clear();
    }

    TrackOutput& output_;
    const std::optional<FileIdentity> input_;
    QStringList lines_;
    bool opened_ = false;
    bool failed_ = false;
};

// Runs a builder step: false when it failed as convertLoaded's builders fail;
// memory running out goes on up.
template <typename Step>
bool built(Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

// The document of a log, built from its lines as they come.  Line 2 names the
// track and is the first that can become a point, so the header waits for it.
class LogDocument {
public:
    LogDocument(bool rdz, TrackOutput& output, const std::optional<FileIdentity>& input)
        : type_(rdz ? LogTypeRdz : LogTypeAutoRx), batches_(output, input)
    {
    }

    void take(QString&& line)
    {
        ++lines_;
        if (failed_ || ended_)
            return;  // the rest is only read, as the window's load reads it
        if (lines_ < 3) {
            state_.rxLog.append(std::move(line));
            return;
        }
        failed_ = !built([&] {
            if (lines_ == 3) {
                state_.rxLog.append(line);
                state_.logType = type_;  // a load of more than one line sets it
                preConvert(state_);
                genHdr(batches_.lines(), state_.trkName, state_.logType);
                openTrkseg(batches_.lines());
            }
            if (appendLogPoint(batches_.lines(), line, state_.logType))
                ++points_;
            else
                ended_ = true;
        });
        if (failed_)
            batches_.drop();
        else
            batches_.maybeWrite();
    }

    // All lines have come: the failure in `result`, or the document whole
    // at its target and the count of its points.
    void finish(WrittenTrack& result)
    {
        if (lines_ == 0) {
            result.failure = statusMessage(ConvertStatus::nothingLoaded);  // the input area stays empty
            return;
        }
        if (lines_ < 3) {
            // The whole log is at hand: the window's conversion as it stands.
            if (lines_ > 1)
                state_.logType = type_;
            const ConvertStatus converted = convertLoaded(state_);
            if (converted != ConvertStatus::converted) {
                result.failure = statusMessage(converted);
                return;
            }
            batches_.lines() = state_.xml;
        } else if (failed_ || !built([&] {
                       closeTrkseg(batches_.lines());
                       genTrailer(batches_.lines());
                   })) {
            result.failure = statusMessage(ConvertStatus::failed);
            return;
        }
        if (points_ == 0 && lines_ >= 3)
            return;  // a track without points is not written: the caller says why
        if (lines_ < 3)
            return;  // no line can be a point: as above
        if (batches_.finish(result))
            result.points = points_;
    }

private:
    const LogType type_;
    Batches batches_;
    ProgramState state_;  // rxLog: the first three lines only
    qint64 lines_ = 0;
    int points_ = 0;
    bool ended_ = false;  // a short line has ended the segment
    bool failed_ = false;
};

}  // namespace

WrittenTrack convertLog(int fd, const QByteArray& head, bool rdz, TrackOutput& output,
                            const std::optional<FileIdentity>& input)
{
    WrittenTrack result;
    LogDocument document(rdz, output, input);
    const auto take = [&document](QString&& line) { document.take(std::move(line)); };
    LogLineSplitter splitter;
    // Feeds `n` bytes at `bytes` (none: the end) to the splitter: false, with
    // the failure in `result`, when the log cannot be read.
    const auto feed = [&](const char* bytes, qint64 n) {
        if (splitter.pendingBytes() + n > maxLineBytes) {
            result.failure = statusMessage(LoadStatus::failed);
            result.reason = systemErrorText(EFBIG);
            return false;
        }
        if (!splitter.feed(bytes, n, take)) {
            result.failure = statusMessage(LoadStatus::failed);  // a byte above 0x7F
            return false;
        }
        return true;
    };
    if (const int error = readChunks(fd, head, feed)) {
        result.failure = statusMessage(LoadStatus::failed);
        result.reason = systemErrorText(error);
        return result;
    }
    if (!result.failure.isEmpty())
        return result;
    splitter.finish(take);
    document.finish(result);
    return result;
}

WrittenTrack convertRecords(ProgramState& state, TrackOutput& output)
{
    WrittenTrack result;
    Batches batches(output, state.loadedFile);
    int points = 0;
    const bool converted = built([&] {
        preConvert(state);
        genHdr(batches.lines(), state.trkName, state.logType);
        openTrkseg(batches.lines());
        for (std::size_t i = 0; i < state.data.size(); ++i) {  // preConvert found an array
            appendJsonPoint(batches.lines(), state.data.at(i));
            ++points;
            batches.maybeWrite();
        }
        closeTrkseg(batches.lines());
        genTrailer(batches.lines());
    });
    if (!converted) {
        batches.drop();
        result.failure = statusMessage(ConvertStatus::failed);
    } else if (points > 0 && batches.finish(result)) {  // a track without points is not written
        result.points = points;
    }
    return result;
}

}  // namespace tarnwick
