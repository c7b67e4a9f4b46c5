// The hub's activation over a full results file and a 2000-student roster (aggregation, the seven
// cumulative points rankings, every list filled), against the aggregation alone in the same run;
// and every change of result view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <memory>

#include "bench_platform.h"
#include "bench_support.h"
#include "classroom.h"
#include "idle_navigator.h"
#include "evaluation/aggregation.h"
#include "hub/windows/seisekitime1.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"

namespace {

using namespace tsubura;

// A fixed clock time handed to the classroom, the platform and the aggregation, so every run sees
// the same "now".
const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

// One hub window over the classroom's shared state, shown at 1024 × 768 before any benchmark uses
// it.
struct Fixture {
    bench::ClassroomAtTheHub school{kNow};
    // Points into school, so it must stay declared after school: members are initialised in
    // declaration order.
    SharedState *state = school.state.get();
    bench::BenchPlatform platform{kNow};
    bench::IdleNavigator navigator;
    // Held by pointer so that main can destroy the hub while the QApplication still exists.
    std::unique_ptr<seisekitime1> hub;

    Fixture() {
        hub = std::make_unique<seisekitime1>(*state, platform.platform(), navigator);
        hub->resize(1024, 768);
        hub->show();
    }
};

// A function-local static, built on first use inside a benchmark, which is after main has made the
// QApplication. All three benchmarks share this one hub and state.
Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_HubActivate(benchmark::State &bench) {
    Fixture &f = fixture();
    for (auto _ : bench) {
        f.hub->activate();
    }
    // The item count of column 1's list after the last activation.
    bench.counters["lines"] = double(f.hub->column(1).list->count());
}

void BM_AggregateBaseline(benchmark::State &bench) {
    Fixture &f = fixture();
    for (auto _ : bench) {
        // Any value returned by aggregateResults counts as failure and marks the run as errored.
        if (aggregateResults(*f.state, kNow)) bench.SkipWithError("aggregation failed");
        // Reads one aggregated total so that the aggregation's work counts as used.
        benchmark::DoNotOptimize(f.state->totalPoints(1, 1));
    }
}

// One change of result view: display kind (0 time, 1 points, 2 personal) and sub-view 1..3.
void BM_HubViewChange(benchmark::State &bench) {
    Fixture &f = fixture();
    const int kind = int(bench.range(0));
    const int subView = int(bench.range(1));
    // Activation and, for kinds 0 and 1, the choice of kind happen before timing. The loop then
    // times only the sub-view change. Kind 2 times the choice of kind itself, and its subView 0
    // goes unused.
    f.hub->activate();
    if (kind != 2) f.hub->chooseDisplayKind(kind);
    for (auto _ : bench) {
        if (kind == 2)
            f.hub->chooseDisplayKind(2);
        else
            f.hub->chooseSubView(subView);
    }
    bench.counters["lines"] = double(f.hub->column(1).list->count());
}

BENCHMARK(BM_HubActivate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubViewChange)
    ->ArgNames({"kind", "subView"})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AggregateBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // Falls back to the offscreen platform unless one is already set, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    // Compares the hub activation against the aggregation alone under the given label.
    const int status = tsubura::bench::runWithRatio(argc, argv, "BM_HubActivate", "BM_AggregateBaseline",
                                                    "ratio hub activation/aggregation");
    // Destroys the hub before app goes out of scope; the static Fixture itself would otherwise be
    // destroyed only after the QApplication.
    fixture().hub.reset();
    return status;
}
