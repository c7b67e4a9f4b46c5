// A key in the criteria editor with the distribution shown, over the school's 20000 runs and an
// unchanged results file: the key's work, the lists refilled when the level changes, and the
// repaint. Against reading the file's bytes once in the same run; beside them, the bare building
// of one level's lines and the distribution computed from a full read of the file, as it was
// before the cache.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "classroom.h"
#include "platform/fonts.h"
#include "platform_fakes.h"
#include "shell/text_file.h"
#include "store/level_criteria.h"
#include "store/results_store.h"
#include "teacher/results_distribution.h"
#include "teacher/windows/FrmTimeData.h"

namespace {

using namespace tsubura;

const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

struct Fixture {
    bench::AggregatedClassroom school{kNow};
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    std::unique_ptr<FrmTimeData> editor;
    QLineEdit *box = nullptr;

    Fixture() {
        SharedState &s = *school.state;
        QStringList lines{criteriaHeadings().join(QLatin1Char(','))};
        for (int level = 1; level <= bench::kClassroomLevels; ++level)
            lines << QStringLiteral("%1,%2,100,10,1,50,0,7,2,,,").arg(10 + 5 * level).arg(20 + 10 * level);
        FileError error;
        if (!writeTextFile(s.folders.programDataDir + kCriteriaFileName, lines, &error)) std::abort();
        // A file nobody has written to for a while, as between two runs of a class.
        const std::filesystem::path results(school.resultsPath.toStdU16String());
        std::filesystem::last_write_time(results, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

        editor = std::make_unique<FrmTimeData>(s, fake.platform, navigator);
        editor->resize(1024, 768);
        editor->show();
        editor->activate();
        editor->showDistribution();
        box = editor->findChild<QLineEdit *>(QStringLiteral("Gridinputtext"));
        if (!box || !fake.messages.shown.isEmpty()) std::abort();
    }

    void press(Qt::Key key, const QString &text = QString()) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &down);
        QCoreApplication::sendEvent(box, &up);
        QCoreApplication::processEvents();  // the repaint
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

// Down and Up in turn: every key shows another level, so both lists are filled anew.
void BM_EditorKeyNewLevel(benchmark::State &bench) {
    Fixture &f = fixture();
    bool down = true;
    for (auto _ : bench) {
        f.press(down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
    bench.counters["lines"] = double(f.editor->findChild<QListWidget *>(QStringLiteral("List3"))->count());
}

// A digit typed and taken back: the same level stays in the lists.
void BM_EditorKeyTyping(benchmark::State &bench) {
    Fixture &f = fixture();
    bool digit = true;
    for (auto _ : bench) {
        if (digit)
            f.press(Qt::Key_5, QStringLiteral("5"));
        else
            f.press(Qt::Key_Backspace);
        digit = !digit;
    }
}

void BM_FileReadBaseline(benchmark::State &bench) { bench::measureRecordBytesRead(bench, fixture().school.resultsPath); }

// The lines of one level from a distribution at hand: what every key must at least build.
void BM_LevelLines(benchmark::State &bench) {
    ResultsDistribution distribution;
    if (readDistribution(ResultsStore::atPath(fixture().school.resultsPath), &distribution)) std::abort();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(allRunsLines(distribution, 3));
        benchmark::DoNotOptimize(bestRunsLines(distribution, 3));
    }
}

// Without the cache: the whole file read and the distribution counted anew, then the lines.
void BM_UncachedRecompute(benchmark::State &bench) {
    const ResultsStore store = ResultsStore::atPath(fixture().school.resultsPath);
    ResultsDistribution distribution;
    for (auto _ : bench) {
        if (readDistribution(store, &distribution)) bench.SkipWithError("read failed");
        benchmark::DoNotOptimize(allRunsLines(distribution, 3));
        benchmark::DoNotOptimize(bestRunsLines(distribution, 3));
    }
    bench.counters["runs"] = double(distribution.runs[3]);
}

BENCHMARK(BM_EditorKeyNewLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorKeyTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncachedRecompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileReadBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    const int status = tsubura::bench::runWithRatio(argc, argv, "BM_EditorKeyNewLevel", "BM_FileReadBaseline",
                                                    "ratio editor key/file read");
    const bool quiet = fixture().fake.messages.shown.isEmpty();
    fixture().editor.reset();
    if (!quiet) std::fprintf(stderr, "the editor showed a message: the fixture is broken\n");
    return quiet ? status : 1;
}
