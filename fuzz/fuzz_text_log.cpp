// A text load of arbitrary bytes, then the conversion of the log (document
// types 1 and 2).  The first byte chooses the rdzTTGOsonde check box (bit 0)
// and the document type left by an earlier load (bits 1 and 2); the rest is
// the file.  Checks: the load leaves the program state as its outcome table
// says; a conversion either fails and leaves no whole document, or gives a
// whole one of 16 + 3n lines that is well-formed XML.

#include "fuzz_support.h"

#include "gpx/convert.h"
#include "state/load.h"
#include "state/status_messages.h"

using namespace tarnwick;

namespace {

// The lines of a log as the outcome table has them, read byte by byte: each
// line break (LF, CR LF, CR) kept as one line feed; up to the first byte
// above 0x7F, where only the lines that ended before it count.
QStringList expectedLines(const QByteArray& file, bool& ascii)
{
    QStringList lines;
    QString line;
    ascii = true;
    for (int i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (static_cast<unsigned char>(c) > 0x7F) {
            ascii = false;
            return lines;
        }
        if (c == '\r' || c == '\n') {
            lines << line + QLatin1Char('\n');
            line.clear();
            if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
                ++i;
        } else {
            line += QLatin1Char(c);
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool rdz = data[0] & 1;
    const int earlierType = (data[0] >> 1) & 3;
    const QByteArray file = fuzz::bytesOf(data + 1, size - 1);

    ProgramState state;
    state.logFileName = fuzz::inputFile(file) + QStringLiteral(" \t");  // trailing blanks are dropped
    state.rxLog = QStringList{QStringLiteral("earlier\n")};
    state.data = JsonValue::integer(QStringLiteral("7"), 7.0);
    state.logType = static_cast<LogType>(earlierType);
    state.trkName = QStringLiteral("earlier name");
    state.xml = QStringList{QStringLiteral("earlier document")};

    const LoadOutcome out = loadInput(state, LoadRequest{false, rdz});
    bool ascii = true;
    const QStringList lines = expectedLines(file, ascii);
    FUZZ_CHECK(out.status != LoadStatus::noFileName);
    FUZZ_CHECK(state.rxLog == lines);
    FUZZ_CHECK(state.data.kind() == JsonValue::Kind::Integer && state.data.integerDigits() == QLatin1String("7"));
    FUZZ_CHECK(state.trkName == QLatin1String("earlier name"));
    FUZZ_CHECK(state.xml == QStringList{QStringLiteral("earlier document")});
    FUZZ_CHECK(out.succeeded() == ascii);
    FUZZ_CHECK(out.refreshOutput == ascii);
    if (!ascii) {
        FUZZ_CHECK(out.status == LoadStatus::failed);
        FUZZ_CHECK(state.logType == earlierType);
    } else if (lines.size() > 1) {
        FUZZ_CHECK(out.status == (rdz ? LoadStatus::rdz : LoadStatus::autoRx));
        FUZZ_CHECK(state.logType == (rdz ? LogTypeRdz : LogTypeAutoRx));
    } else {
        FUZZ_CHECK(out.status == LoadStatus::readUntyped);
        FUZZ_CHECK(state.logType == earlierType);
    }
    if (state.logType == LogTypeJson)
        return 0;  // a JSON conversion of the earlier value: the other targets

    const bool converted = convertLoaded(state) == ConvertStatus::converted;
    FUZZ_CHECK(converted == isCompleteDocument(state.xml));
    if (converted) {
        FUZZ_CHECK((state.xml.size() - 16) % 3 == 0);
        FUZZ_CHECK(state.xml.size() <= 16 + 3 * std::max(0, int(lines.size()) - 2));
        FUZZ_CHECK(fuzz::isValidUtf16(state.xml));
        FUZZ_CHECK(fuzz::isWellFormedXml(state.xml));
    }
    return 0;
}
