// "メニューへ" to a complete hub: a new hub made, shown, activated over a full results file and a
// 2000-student roster, and painted, on a 1920 × 1080 screen against a 1024 × 768 one in the same
// run (the ratio shows what the larger screen costs).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_platform.h"
#include "bench_support.h"
#include "classroom.h"
#include "idle_navigator.h"
#include "hub/windows/seisekitime1.h"
#include "platform/fonts.h"

namespace {

using namespace tsubura;

const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));

struct Fixture {
    bench::ClassroomAtTheHub school{kNow};
    SharedState *state = school.state.get();
    bench::BenchPlatform platform{kNow};
    bench::IdleNavigator navigator;
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void hubFromMenu(benchmark::State &bench, QSize screen) {
    Fixture &f = fixture();
    for (auto _ : bench) {
        auto hub = std::make_unique<seisekitime1>(*f.state, f.platform.platform(), f.navigator);
        hub->setGeometry(QRect(QPoint(0, 0), screen));
        hub->show();
        hub->activate();
        hub->repaint();
        bench.PauseTiming();
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench.ResumeTiming();
    }
}

void BM_HubFromMenu_1920x1080(benchmark::State &bench) { hubFromMenu(bench, {1920, 1080}); }
void BM_HubFromMenu_1024x768(benchmark::State &bench) { hubFromMenu(bench, {1024, 768}); }

BENCHMARK(BM_HubFromMenu_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubFromMenu_1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    return tsubura::bench::runWithRatio(argc, argv, "BM_HubFromMenu_1920x1080", "BM_HubFromMenu_1024x768",
                                        "ratio 1920x1080/1024x768");
}
