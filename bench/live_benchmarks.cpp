// The live run's work per update: the estimate of a flight heard so far
// (events, winds, landing, launch), and the growth of the flight by one line.
// The target: re-estimating a 10^4-fix descent in at most 5 ms.
#include "bench_files.h"

#include "flight/flight_events.h"
#include "flight/landing/ground.h"
#include "flight/read/read_flight.h"
#include "live/growing_flight.h"
#include "live/live_estimate.h"
#include "support/test_files.h"

#include <benchmark/benchmark.h>

using namespace tarnwick;
using namespace tarnwick::bench;

namespace {

// A generated flight cut `descentFixes` fixes after its burst: a sonde still
// falling, its whole ascent heard.
flight::Flight descending(int descentFixes)
{
    // The generator spreads one flight over the lines it is given: as many
    // lines as hold the descent wanted, from the share of a first try.
    const auto read = [](int lines) { return flight::readFlight(fileBytes(autoRxFile(lines)), flight::Source::AutoRx); };
    flight::Flight f = read(4 * descentFixes);
    const double descentShare = double(f.fixes.size() - std::size_t(flight::findEvents(f).burst)) / double(f.fixes.size());
    f = read(int(descentFixes / descentShare) + 1000);
    const flight::FlightEvents e = flight::findEvents(f);
    f.fixes.resize(std::min(f.fixes.size(), static_cast<std::size_t>(e.burst + descentFixes)));
    return f;
}

void LiveEstimate(benchmark::State& st)
{
    const flight::Flight f = descending(int(st.range(0)));
    const flight::Ground ground{flight::GroundOptions{}};
    for (auto _ : st)
        benchmark::DoNotOptimize(live::estimateNow(f, ground));
    st.counters["fixes"] = double(f.fixes.size());
    st.counters["descent"] = double(f.fixes.size()) - double(flight::findEvents(f).burst);
    if (!live::estimateNow(f, ground).ends.landing.made)
        st.SkipWithError("no landing predicted");
}

// One line more on a flight of range(0) fixes: what a fix costs before its
// estimate.
void LiveAppendLine(benchmark::State& st)
{
    const QByteArray log = fileBytes(autoRxFile(int(st.range(0)) + 1000));
    const int split = [&] {
        int at = 0;
        for (int i = 0; i < st.range(0) + 1; ++i)
            at = log.indexOf('\n', at) + 1;
        return at;
    }();
    QList<QByteArray> rest = log.mid(split).split('\n');
    live::GrowingFlight growing;
    growing.appendLines(log.left(split));
    int next = 0;
    for (auto _ : st) {
        if (next + 1 >= rest.size()) {
            st.PauseTiming();
            growing = live::GrowingFlight();
            growing.appendLines(log.left(split));
            next = 0;
            st.ResumeTiming();
        }
        growing.appendLines(rest.at(next++) + '\n');
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int n : {1000, 10000})
        b->Arg(n);
}

}  // namespace

BENCHMARK(LiveEstimate)->Apply(sizes);
BENCHMARK(LiveAppendLine)->Arg(10000)->Arg(21600)->Unit(benchmark::kMicrosecond)->UseRealTime();
