// Every stage beside its floor, on the same generated file in the same run.
// A benchmark named X has its floor in XFloor; bench_main prints the ratios.
#include "bench_files.h"

#include "analysis/flight_summary.h"
#include "gpx/convert.h"
#include "main_window/ui_main_window.h"
#include "state/load.h"
#include "state/program_state.h"
#include "state/text_log_reader.h"
#include "support/test_files.h"
#include "state/paragraphs.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTextEdit>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::bench;

namespace {

// The program's window, shown on the offscreen platform.
struct Window {
    QMainWindow main;
    Ui_MainWindow ui;
    Window()
    {
        ui.setupUi(&main);
        main.show();
        QCoreApplication::processEvents();
    }
    // Names and loads `path` through the Load button's handler.
    void load(const QString& path, bool json)
    {
        ui.logFileNameEdit->setText(path);
        ui.jsonCheckBox->setChecked(json);
        ui.rdzCheckBox->setChecked(false);
        ui.loadBtnClicked();
        QCoreApplication::processEvents();
    }
};

// The text the input area shows after a text load of `path`.
QString shownLogText(const QString& path)
{
    QStringList lines;
    splitLogLines(fileBytes(path), lines);
    return paragraphsText(lines);
}

void setRecords(benchmark::State& st)
{
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// JSON load: read, parse, record text of the first and the last record.
void JsonLoad(benchmark::State& st)
{
    const QString path = jsonFile(int(st.range(0)));
    for (auto _ : st) {
        ProgramState state;
        state.logFileName = path;
        const LoadOutcome out = loadInput(state, {true, false});
        if (!out.succeeded())
            st.SkipWithError("load failed");
        benchmark::DoNotOptimize(state.data.size());
    }
    setRecords(st);
}

void JsonLoadFloor(benchmark::State& st)
{
    const QString path = jsonFile(int(st.range(0)));
    for (auto _ : st) {
        const QByteArray bytes = fileBytes(path);
        rapidjson::Document d;
        d.Parse(bytes.constData(), std::size_t(bytes.size()));
        if (d.HasParseError())
            st.SkipWithError("parse failed");
        benchmark::DoNotOptimize(d.Size());
    }
    setRecords(st);
}

// Text load through the Load handler, events of the window included.
void TextLoad(benchmark::State& st)
{
    const QString path = autoRxFile(int(st.range(0)));
    Window w;
    w.ui.logFileNameEdit->setText(path);
    for (auto _ : st) {
        w.ui.loadBtnClicked();
        QCoreApplication::processEvents();
    }
    setRecords(st);
}

void TextLoadFloor(benchmark::State& st)
{
    const QString path = autoRxFile(int(st.range(0)));
    const QString shown = shownLogText(path);
    Window w;
    for (auto _ : st) {
        benchmark::DoNotOptimize(fileBytes(path).size());
        w.ui.logTextEdit->setPlainText(shown);
        QCoreApplication::processEvents();
    }
    setRecords(st);
}

// Convert through its handler: build the document and fill the output area.
void convertStage(benchmark::State& st, const QString& path, bool json)
{
    Window w;
    w.load(path, json);
    for (auto _ : st) {
        w.ui.convertBtnClicked();
        QCoreApplication::processEvents();
    }
    if (!isCompleteDocument(programState().xml))
        st.SkipWithError("conversion failed");
    setRecords(st);
}

void convertFloor(benchmark::State& st, const QString& path, bool json)
{
    QString text;
    {
        Window w;
        w.load(path, json);
        w.ui.convertBtnClicked();
        text = paragraphsText(programState().xml);
    }
    Window w;
    for (auto _ : st) {
        w.ui.gpxTextEdit->setPlainText(text);
        QCoreApplication::processEvents();
    }
    setRecords(st);
}

void Convert(benchmark::State& st) { convertStage(st, autoRxFile(int(st.range(0))), false); }
void ConvertFloor(benchmark::State& st) { convertFloor(st, autoRxFile(int(st.range(0))), false); }
void ConvertJson(benchmark::State& st) { convertStage(st, jsonFile(int(st.range(0))), true); }
void ConvertJsonFloor(benchmark::State& st) { convertFloor(st, jsonFile(int(st.range(0))), true); }

// The program state after Load and Convert of `path`, through the core.
std::unique_ptr<ProgramState> converted(const QString& path, bool json)
{
    auto state = std::make_unique<ProgramState>();
    state->logFileName = path;
    if (!loadInput(*state, {json, false}).succeeded() || (!json && convertLoaded(*state) != ConvertStatus::converted))
        qFatal("cannot load %s", qPrintable(path));
    return state;
}

// Export of the converted log to its ".gpx" file.
void Export(benchmark::State& st)
{
    const auto state = converted(autoRxFile(int(st.range(0))), false);
    for (auto _ : st)
        benchmark::DoNotOptimize(exportDocument(*state));
    setRecords(st);
}

// The bytes that Export writes for the log of `lines` lines.
QByteArray exportedBytes(int lines)
{
    const auto state = converted(autoRxFile(lines), false);
    exportDocument(*state);
    return fileBytes(gpxOutputPath(state->logFileName));
}

void ExportFloor(benchmark::State& st)
{
    const QByteArray bytes = exportedBytes(int(st.range(0)));
    const QByteArray out = QFile::encodeName(scratchPath(QStringLiteral("floor.gpx")));
    for (auto _ : st) {
        std::FILE* f = std::fopen(out.constData(), "wb");
        if (!f || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f) != std::size_t(bytes.size()))
            st.SkipWithError("write failed");
        if (f)
            std::fclose(f);
    }
    setRecords(st);
}

// The same with what a safe replacement adds: a temporary file, fsync, rename.
void ExportSyncFloor(benchmark::State& st)
{
    const QByteArray bytes = exportedBytes(int(st.range(0)));
    const QByteArray out = QFile::encodeName(scratchPath(QStringLiteral("floor.gpx")));
    const QByteArray temp = out + ".part";
    for (auto _ : st) {
        std::FILE* f = std::fopen(temp.constData(), "wb");
        if (!f || std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f) != std::size_t(bytes.size())
            || std::fflush(f) != 0 || ::fsync(fileno(f)) != 0)
            st.SkipWithError("write failed");
        if (f)
            std::fclose(f);
        std::rename(temp.constData(), out.constData());
    }
    setRecords(st);
}

// The flight summary of loaded JSON records, through the core.
void Summary(benchmark::State& st)
{
    const auto state = converted(jsonFile(int(st.range(0))), true);
    for (auto _ : st) {
        const SummaryOutcome out = runFlightSummary(*state);
        if (out.refused() || out.lines.isEmpty())
            st.SkipWithError("no summary");
        benchmark::DoNotOptimize(out.lines.size());
    }
    setRecords(st);
}

// One pass over the records reading `alt`.
void SummaryFloor(benchmark::State& st)
{
    const auto state = converted(jsonFile(int(st.range(0))), true);
    for (auto _ : st) {
        double sum = 0.0;
        for (std::size_t i = 0, n = state->data.size(); i < n; ++i)
            if (const JsonValue* alt = state->data.at(i).member(u"alt"))
                sum += alt->toDouble();
        benchmark::DoNotOptimize(sum);
    }
    setRecords(st);
}

constexpr int records[] = {1000, 10000, 100000};
constexpr int logLines[] = {1000, 10000, 100000, 1000000};

void recordSizes(benchmark::internal::Benchmark* b)
{
    for (int n : records)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void lineSizes(benchmark::internal::Benchmark* b)
{
    for (int n : logLines)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(JsonLoad)->Apply(recordSizes);
BENCHMARK(JsonLoadFloor)->Apply(recordSizes);
BENCHMARK(TextLoad)->Apply(lineSizes);
BENCHMARK(TextLoadFloor)->Apply(lineSizes);
BENCHMARK(Convert)->Apply(lineSizes);
BENCHMARK(ConvertFloor)->Apply(lineSizes);
BENCHMARK(ConvertJson)->Apply(recordSizes);
BENCHMARK(ConvertJsonFloor)->Apply(recordSizes);
BENCHMARK(Export)->Apply(lineSizes);
BENCHMARK(ExportFloor)->Apply(lineSizes);
BENCHMARK(ExportSyncFloor)->Apply(lineSizes);
BENCHMARK(Summary)->Apply(recordSizes);
BENCHMARK(SummaryFloor)->Apply(recordSizes);
