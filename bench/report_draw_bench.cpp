// The progress report drawn on the screen: three bands of one student from a full results file
// (read once, as the report does) painted on the report picture of a 1024 × 768 hub, against the
// physical floor of reading the same 880 KB file once. Prints the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "classroom.h"
#include "evaluation/aggregation.h"
#include "hub/paint/report_painter.h"
#include "hub/report_band.h"
#include "platform/design_canvas.h"
#include "platform/fonts.h"
#include "shell/program_definition.h"
#include "store/results_store.h"

namespace {

using namespace tsubura;

constexpr int kStudent = 17;
const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));
// The report picture of a hub at 1024 × 768: 11400 × 9300 design units.
const QSize kPicture(760, 620);

bench::AggregatedClassroom &fixture() {
    static bench::AggregatedClassroom school(kNow);
    return school;
}

void BM_DrawThreeBandsOnScreen(benchmark::State &bench) {
    bench::AggregatedClassroom &f = fixture();
    const ResultsStore store(f.state->folders, {OpenMode::MustExist, sleepingPause()});
    const DesignCanvas canvas = DesignCanvas::fitted({15360, 11520}, {1024, 768});
    QImage picture(kPicture, QImage::Format_RGB32);
    std::vector<LoadedResult> records;
    for (auto _ : bench) {
        if (readBandRecords(store, &records)) bench.SkipWithError("read failed");
        std::vector<ReportBand> bands;
        for (int level = 1; level <= 3; ++level) bands.push_back(reportBand(*f.state, records, level, kStudent, kNow));
        picture.fill(Qt::white);
        QPainter painter(&picture);
        const ReportPage page{painter, QSizeF(picture.size()), canvas, ReportMedium::Screen, 6};
        drawReport(page, bands.front().studentName, bands, [&] { picture.fill(Qt::white); });
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The floor: the file's bytes into memory once.
void BM_ReadFileBaseline(benchmark::State &bench) { bench::measureRecordBytesRead(bench, fixture().resultsPath); }

BENCHMARK(BM_DrawThreeBandsOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    return tsubura::bench::runWithRatio(argc, argv, "BM_DrawThreeBandsOnScreen", "BM_ReadFileBaseline",
                                        "ratio screen report/baseline");
}
