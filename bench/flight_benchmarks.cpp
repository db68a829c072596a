// The 3D outputs beside the default conversion of the same file, in process:
// read, events and GPX 1.1 (or KML) of a log or telemetry file, against Load
// and Convert into the GPX 1.0 document and its UTF-8 bytes.  The whole-process
// comparison is in scripts/bench.
#include "bench_files.h"

#include "flight/flight_events.h"
#include "flight/landing/flight_ends.h"
#include "flight/write/report_text.h"
#include "flight/write/gpx11_writer.h"
#include "flight/write/kml_writer.h"
#include "flight/read/read_flight.h"
#include "gpx/convert.h"
#include "state/load.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

using namespace tarnwick;
using namespace tarnwick::bench;

namespace {

template <typename Writer>
void flightStage(benchmark::State& st, const QString& path, flight::Source source, Writer write)
{
    for (auto _ : st) {
        const flight::Flight f = flight::readFlight(fileBytes(path), source);
        benchmark::DoNotOptimize(write(f, flight::findEvents(f)));
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// The default conversion: Load and Convert, then the document's UTF-8 bytes.
void defaultConversion(benchmark::State& st, const QString& path, bool json)
{
    for (auto _ : st) {
        ProgramState state;
        state.logFileName = path;
        if (!loadInput(state, {json, false}).succeeded() || convertLoaded(state) != ConvertStatus::converted)
            st.SkipWithError("conversion failed");
        QByteArray bytes;
        for (const QString& line : state.xml)
            bytes += line.toUtf8() + '\n';
        benchmark::DoNotOptimize(bytes);
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// As the converter writes them: with the estimated ends, on sea level.
QByteArray gpx11(const flight::Flight& f, const flight::FlightEvents& events)
{
    const flight::FlightEnds ends = flight::estimateEnds(f, events, flight::GroundOptions{});
    return flight::writeGpx11(f, flight::analysisOf(f, flight::withEstimatedEnds(events, ends), &ends));
}

QByteArray kml(const flight::Flight& f, const flight::FlightEvents& events)
{
    const flight::FlightEnds ends = flight::estimateEnds(f, events, flight::GroundOptions{});
    return flight::writeKml(f, flight::analysisOf(f, flight::withEstimatedEnds(events, ends), &ends));
}

void Gpx11(benchmark::State& st) { flightStage(st, autoRxFile(int(st.range(0))), flight::Source::AutoRx, gpx11); }
void Gpx11Floor(benchmark::State& st) { defaultConversion(st, autoRxFile(int(st.range(0))), false); }
void Kml(benchmark::State& st) { flightStage(st, autoRxFile(int(st.range(0))), flight::Source::AutoRx, kml); }
void KmlFloor(benchmark::State& st) { defaultConversion(st, autoRxFile(int(st.range(0))), false); }
void Gpx11Json(benchmark::State& st) { flightStage(st, jsonFile(int(st.range(0))), flight::Source::Json, gpx11); }
void Gpx11JsonFloor(benchmark::State& st) { defaultConversion(st, jsonFile(int(st.range(0))), true); }

// The report of a log (read, events, lines), with the landing and launch
// estimated on sea level or without them (its floor: the report before
// there were estimates).
void report(benchmark::State& st, bool estimate)
{
    const QString path = autoRxFile(int(st.range(0)));
    for (auto _ : st) {
        const flight::Flight f = flight::readFlight(fileBytes(path), flight::Source::AutoRx);
        const flight::FlightEvents events = flight::findEvents(f);
        if (estimate) {
            const flight::FlightEnds ends = flight::estimateEnds(f, events, flight::GroundOptions{});
            benchmark::DoNotOptimize(flight::reportLines(f, flight::analysisOf(f, flight::withEstimatedEnds(events, ends), &ends)));
        } else {
            benchmark::DoNotOptimize(flight::reportLines(f, flight::analysisOf(f, events)));
        }
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

void Report(benchmark::State& st) { report(st, true); }
void ReportFloor(benchmark::State& st) { report(st, false); }

void sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int n : {1000, 10000, 100000})
        b->Arg(n);
}

}  // namespace

BENCHMARK(Gpx11)->Apply(sizes);
BENCHMARK(Gpx11Floor)->Apply(sizes);
BENCHMARK(Kml)->Apply(sizes);
BENCHMARK(KmlFloor)->Apply(sizes);
BENCHMARK(Gpx11Json)->Apply(sizes);
BENCHMARK(Gpx11JsonFloor)->Apply(sizes);
BENCHMARK(Report)->Apply(sizes);
BENCHMARK(ReportFloor)->Apply(sizes);
