// Aggregation over a full results file, against its physical floor: reading the same file into
// memory and clearing the same tables. Prints the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "classroom.h"
#include "evaluation/aggregation.h"
#include "store/results_store.h"

namespace {

using namespace tsubura;

const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    QString path;

    Fixture() {
        state->folders.programDataDir = dir.path() + QLatin1Char('/');
        const ResultsStore store(state->folders);
        path = store.path();
        bench::setClassroomCriteria(*state);
        const std::vector<ResultRecord> records = bench::classroomRuns(kNow);
        if (store.appendAll(records)) std::abort();
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_Aggregate(benchmark::State &bench) {
    Fixture &f = fixture();
    const ResultsAccess access{OpenMode::MustExist, sleepingPause()};
    for (auto _ : bench) {
        if (aggregateResults(*f.state, kNow, access)) bench.SkipWithError("aggregation failed");
        benchmark::DoNotOptimize(f.state->totalPoints(1, 1));
    }
    bench.counters["records"] = double(f.state->loadedResults.size());
}

// The floor: the file's bytes into memory, the eight tallies and the best times cleared.
void BM_ReadAndClearBaseline(benchmark::State &bench) {
    Fixture &f = fixture();
    SharedState &s = *f.state;
    std::vector<char> buffer;
    for (auto _ : bench) {
        if (!bench::readRecordBytes(f.path, buffer)) bench.SkipWithError("read failed");
        clearTallies(s);
        s.bestTime.fill(kNoTime);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(s.totalPoints(1, 1));
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Aggregate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndClearBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_Aggregate", "BM_ReadAndClearBaseline",
                                        "ratio aggregate/baseline");
}
