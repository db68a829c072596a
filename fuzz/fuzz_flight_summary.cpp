// The flight summary of whatever the JSON reader gives, in one of three
// numeric locales (chosen by the first byte; the rest is the JSON text).
// Checks: the summary either gives its lines or fails with DataModelError
// (any other exception ends the run); the lines have their fixed frame; the
// menu command answers with its refusals, its failure or its lines, and
// changes nothing of the program state but the track name.

#include "fuzz_support.h"

#include "analysis/flight_summary.h"
#include "state/status_messages.h"
#include "text/json_reader.h"
#include "text/record_text.h"

#include <clocale>

using namespace tarnwick;

namespace {

void selectLocale(uint8_t choice)
{
    static const char* const locales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
    static int current = -1;
    const int wanted = choice % 3;
    if (wanted != current) {
        if (!std::setlocale(LC_NUMERIC, locales[wanted]))
            std::setlocale(LC_NUMERIC, "C");
        current = wanted;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    selectLocale(data[0]);
    const std::optional<JsonValue> value = readJson(fuzz::bytesOf(data + 1, size - 1));
    if (!value)
        return 0;

    bool failed = false;
    QStringList lines;
    try {
        lines = flightSummaryLines(*value, QStringLiteral("name"));
    } catch (const DataModelError&) {
        failed = true;
    }
    if (!failed) {
        FUZZ_CHECK(value->isArray() && value->size() > 0);
        // Title, empty line, first detection, [distance,] empty line, counts, empty line.
        FUZZ_CHECK(lines.size() >= 6);
        const int counts = lines[3].isEmpty() ? 4 : 5;
        FUZZ_CHECK(lines[counts - 1].isEmpty());
        FUZZ_CHECK(lines[counts].startsWith(QLatin1String("Of ")));
        FUZZ_CHECK(lines[0] == QString(65, QLatin1Char(' ')) + QLatin1String("JSON Data Summary"));
        FUZZ_CHECK(lines[1].isEmpty());
        FUZZ_CHECK(lines[2].startsWith(QLatin1String("Balloon name was first detected")));
        FUZZ_CHECK(flightSummaryLines(*value, QStringLiteral("name")) == lines);  // the same again
    }

    ProgramState state;
    state.data = *value;
    state.logType = LogTypeJson;
    state.rxLog = QStringList{QStringLiteral("earlier\n")};
    state.xml = QStringList{QStringLiteral("earlier document")};
    const QString before = recordText(state.data);
    const SummaryOutcome out = runFlightSummary(state);
    FUZZ_CHECK(recordText(state.data) == before);
    FUZZ_CHECK(state.logType == LogTypeJson);
    FUZZ_CHECK(state.rxLog == QStringList{QStringLiteral("earlier\n")});
    FUZZ_CHECK(state.xml == QStringList{QStringLiteral("earlier document")});
    const bool empty = (value->isArray() || value->isObject()) ? value->size() == 0
                       : value->isString() && value->stringValue().isEmpty();
    if (empty) {
        FUZZ_CHECK(out.refused() && out.status == SummaryStatus::noJsonData && out.lines.isEmpty());
    } else if (out.status == SummaryStatus::done) {
        FUZZ_CHECK(!out.refused() && !failed);
        FUZZ_CHECK(out.lines == flightSummaryLines(*value, state.trkName));
    } else {
        FUZZ_CHECK(!out.refused() && out.status == SummaryStatus::failed);
    }
    return 0;
}
