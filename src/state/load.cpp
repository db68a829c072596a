#include "state/load.h"

#include "io/input_file.h"
#include "state/log_formats.h"
#include "io/system_error.h"
#include "state/text_log_reader.h"
#include "text/json_reader.h"
#include "state/paragraphs.h"
#include "text/record_text.h"

#include <cerrno>
#include <new>
#include <optional>

namespace tarnwick {

namespace {

// Reads the file at `path` whole, and remembers it as the loaded file once
// it has been opened.
std::optional<QByteArray> readWholeFile(ProgramState& state, const QString& path, LoadOutcome& out)
{
    InputFile input = readInputFile(path);
    if (input.opened)
        state.loadedFile = std::move(input.opened);
    out.reason = input.failure;
    return std::move(input.bytes);
}

// Characters of a string counted by code point, so that a surrogate pair is one.
QString firstCharacter(const QString& s)
{
    const int n = s.size() > 1 && s[0].isHighSurrogate() && s[1].isLowSurrogate() ? 2 : 1;
    return s.left(n);
}

QString lastCharacter(const QString& s)
{
    const int k = s.size();
    const int n = k > 1 && s[k - 1].isLowSurrogate() && s[k - 2].isHighSurrogate() ? 2 : 1;
    return s.right(n);
}

// The record texts of the first and the last element of `data`: the elements
// of an array or the characters of a string.  Nothing for any other value.
std::optional<std::pair<QString, QString>> firstAndLast(const JsonValue& data)
{
    if (data.isArray() && data.size() > 0)
        return std::make_pair(recordText(data.at(0)), recordText(data.at(data.size() - 1)));
    if (data.isString() && !data.stringValue().isEmpty())
        return std::make_pair(firstCharacter(data.stringValue()), lastCharacter(data.stringValue()));
    return std::nullopt;
}

void loadJson(ProgramState& state, const QByteArray& bytes, const ShowInput& show, LoadOutcome& out)
{
    std::optional<JsonValue> value = readJson(bytes);
    if (!value)
        return;
    state.data = std::move(*value);
    const auto shown = firstAndLast(state.data);
    if (!shown)
        return;
    out.inputText = paragraphsText({shown->first, QStringLiteral(". . ."), QStringLiteral(". . ."),
                                    QString(), shown->second});
    if (show && !show(out.inputText))
        return;
    state.logType = LogTypeJson;
    out.status = logFormat(state.logType).loaded;
}

void loadText(ProgramState& state, std::optional<QByteArray>& bytes, bool rdz, const ShowInput& show,
              LoadOutcome& out)
{
    const bool whole = splitLogLines(*bytes, state.rxLog);
    bytes.reset();  // the file's bytes are not needed while the lines are shown
    out.inputText = paragraphsText(state.rxLog);
    if ((show && !show(out.inputText)) || !whole)
        return;
    out.refreshOutput = true;
    out.status = LoadStatus::readUntyped;
    if (state.rxLog.size() > 1) {
        state.logType = rdz ? LogTypeRdz : LogTypeAutoRx;
        out.status = logFormat(state.logType).loaded;
    }
}

// Loads the bytes `read()` gives (none: they cannot be read) as the check
// boxes in `request` say, and hands the text to show to `show`, if given.
template <typename Read>
LoadOutcome loadRead(ProgramState& state, LoadRequest request, const ShowInput& show, Read&& read)
{
    LoadOutcome out;
    state.rxLog.clear();
    try {
        std::optional<QByteArray> bytes = read(out);
        if (bytes && request.json)
            loadJson(state, *bytes, show, out);
        else if (bytes)
            loadText(state, bytes, request.rdz, show, out);
    } catch (const std::exception& e) {  // out of memory on a huge file or while showing it
        out.status = LoadStatus::failed;
        out.refreshOutput = false;
        if (dynamic_cast<const std::bad_alloc*>(&e))
            out.reason = systemErrorText(ENOMEM);
    }
    return out;
}

}  // namespace

QString nameToOpen(const QString& logFileName)
{
    int n = logFileName.size();
    while (n > 0 && logFileName[n - 1].isSpace())
        --n;
    return logFileName.left(n);
}

LoadOutcome loadInput(ProgramState& state, LoadRequest request, const ShowInput& show)
{
    if (state.logFileName.isEmpty()) {
        LoadOutcome out;
        out.status = LoadStatus::noFileName;
        return out;
    }
    const QString path = nameToOpen(state.logFileName);
    return loadRead(state, request, show, [&](LoadOutcome& out) { return readWholeFile(state, path, out); });
}

LoadOutcome loadInputBytes(ProgramState& state, LoadRequest request, const QByteArray& bytes)
{
    return loadRead(state, request, {}, [&bytes](LoadOutcome&) { return std::optional<QByteArray>(bytes); });
}

}  // namespace tarnwick
