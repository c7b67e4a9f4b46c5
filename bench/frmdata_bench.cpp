// The data manager over a full results file of 20000 records and a roster of 5000 students.
// Building its list (the roster read and offered in the chooser, every record read and turned into
// its line, the list filled) against its floor: reading the same 880 KB and formatting 20000
// lines of their numbers. And a removal through the window: the record gone from the file
// (written beside it, flushed, renamed over it) and the list built again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_platform.h"
#include "bench_support.h"
#include "classroom.h"
#include "idle_navigator.h"
#include "platform/fonts.h"
#include "roster/roster.h"
#include "shell/shared_state.h"
#include "store/results_store.h"
#include "teacher/windows/FrmData.h"

namespace {

using namespace tsubura;

const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    bench::BenchPlatform platform{kNow};
    bench::IdleNavigator navigator;
    std::unique_ptr<FrmData> window;
    QString resultsPath;

    Fixture() {
        SharedState &s = *state;
        s.folders.programDataDir = dir.path() + QLatin1Char('/');
        s.folders.dataRoot = s.folders.programDataDir;
        s.schoolYearStartMonth = Value(4);
        s.nameListSwitch = Value(1);
        s.schoolCode = QStringLiteral("B0001");
        s.schoolLabel = QStringLiteral("本校");
        bench::writeRosterFile(s.folders.dataRoot + kRosterFileName);
        const ResultsStore store(s.folders);
        resultsPath = store.path();
        if (store.appendAll(bench::classroomRuns(kNow))) std::abort();

        window = std::make_unique<FrmData>(s, platform.platform(), navigator);
        window->resize(1024, 768);
        window->show();
        window->open();
        if (window->list().lines.size() != kResultCapacity) std::abort();
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_FrmDataBuildList(benchmark::State &bench) {
    Fixture &f = fixture();
    for (auto _ : bench) f.window->buildList();
    bench.counters["lines"] = double(f.window->list().lines.size());
}

void BM_ReadAndFormatBaseline(benchmark::State &bench) {
    Fixture &f = fixture();
    std::vector<char> buffer;
    for (auto _ : bench) {
        if (!bench::readRecordBytes(f.resultsPath, buffer)) bench.SkipWithError("read failed");
        QStringList lines;
        lines.reserve(kResultCapacity);
        for (int k = 0; k < kResultCapacity; ++k) {
            const ResultNumbers r = unpackNumbers(buffer.data() + std::ptrdiff_t(k) * kRecordSize);
            QString line;
            line.reserve(80);
            line += QString::number(k + 1);
            line += QLatin1Char(' ');
            line += QString::number(r.recordDate);
            line += QLatin1Char(' ');
            line += QString::number(r.level);
            line += QLatin1Char(' ');
            line += QString::number(r.seconds);
            line += QLatin1Char(' ');
            line += QString::number(r.studentNo);
            lines << line;
        }
        benchmark::DoNotOptimize(lines.data());
    }
}

// The middle line removed as the teacher does it: the panel opened, "消去", OK.
void BM_FrmDataRemove(benchmark::State &bench) {
    Fixture &f = fixture();
    f.platform.answerQuestions(true);
    const ResultsStore store(f.state->folders);
    const int row = kResultCapacity / 2;
    for (auto _ : bench) {
        f.window->openEditor(row);
        const ListedRecord removed = f.window->list().records[std::size_t(row)];
        f.window->deleteRecord();
        if (f.window->list().lines.size() != kResultCapacity - 1) bench.SkipWithError("removal failed");
        // Back to 20000 records: the removed one comes again at the end.
        bench.PauseTiming();
        if (store.append(unpackRecord(removed.bytes.data()))) bench.SkipWithError("append failed");
        f.window->buildList();
        bench.ResumeTiming();
    }
    f.platform.answerQuestions(false);
}

BENCHMARK(BM_FrmDataBuildList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndFormatBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrmDataRemove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    const int status = tsubura::bench::runWithRatio(argc, argv, "BM_FrmDataBuildList", "BM_ReadAndFormatBaseline",
                                                    "ratio list build/read+format");
    fixture().window.reset();
    return status;
}
