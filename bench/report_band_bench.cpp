// Three bands of the progress report from a full results file, against its physical floor:
// reading the same 880 KB file once. The work reads the newest 20000 records once (as a report
// does) and computes the bands of levels 1 to 3 for one student, with the rankings of each band
// over 2000 roster students. Prints the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_support.h"
#include "classroom.h"
#include "evaluation/aggregation.h"
#include "hub/report_band.h"
#include "shell/program_definition.h"
#include "store/results_store.h"

namespace {

using namespace tsubura;

constexpr int kStudent = 17;
const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

bench::AggregatedClassroom &fixture() {
    static bench::AggregatedClassroom school(kNow);
    return school;
}

void BM_ThreeBands(benchmark::State &bench) {
    bench::AggregatedClassroom &f = fixture();
    const ResultsStore store(f.state->folders, {OpenMode::MustExist, sleepingPause()});
    std::vector<LoadedResult> records;
    std::size_t runs = 0;
    for (auto _ : bench) {
        if (readBandRecords(store, &records)) bench.SkipWithError("read failed");
        runs = 0;
        for (int level = 1; level <= 3; ++level) {
            const ReportBand band = reportBand(*f.state, records, level, kStudent, kNow);
            runs += band.runs.size();
            benchmark::DoNotOptimize(band.figures.data());
        }
    }
    bench.counters["records"] = double(records.size());
    bench.counters["plotted"] = double(runs);
}

// The bands alone, from records already read.
void BM_ThreeBandsFromLoadedRecords(benchmark::State &bench) {
    bench::AggregatedClassroom &f = fixture();
    std::vector<LoadedResult> records;
    if (readBandRecords(ResultsStore(f.state->folders), &records)) std::abort();
    for (auto _ : bench) {
        for (int level = 1; level <= 3; ++level) {
            const ReportBand band = reportBand(*f.state, records, level, kStudent, kNow);
            benchmark::DoNotOptimize(band.figures.data());
        }
    }
}

// The floor: the file's bytes into memory once.
void BM_ReadFileBaseline(benchmark::State &bench) { bench::measureRecordBytesRead(bench, fixture().resultsPath); }

BENCHMARK(BM_ThreeBands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeBandsFromLoadedRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_ThreeBands", "BM_ReadFileBaseline",
                                        "ratio three bands/baseline");
}
