// Roster load against its physical floor: reading the same file's bytes and decoding them.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "classroom.h"
#include "roster/roster.h"
#include "shell/shared_state.h"
#include "shell/text_file.h"

namespace {

using namespace tsubura;

// Writes a roster file into its own temporary folder when constructed. The constructor body runs
// after dir_ exists, so path() is valid there.
class RosterFile {
public:
    RosterFile() { bench::writeRosterFile(path()); }
    // Ends with '/' so that kRosterFileName can be appended directly.
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path() const { return folder() + kRosterFileName; }

private:
    QTemporaryDir dir_;
};

// Static, so the file is written once and both benchmarks read the same one.
const RosterFile &rosterFile() {
    static const RosterFile file;
    return file;
}

void BM_ReadAndDecode(benchmark::State &bench) {
    const QString path = rosterFile().path();
    for (auto _ : bench) {
        QFile file(path);
        // Aborts rather than time a file that failed to open.
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        QString text = decodeWindows31j(file.readAll());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMicrosecond);

void BM_LoadRoster(benchmark::State &bench) {
    auto state = std::make_unique<SharedState>();
    // loadRoster finds the roster through dataRoot, which is set to the temporary folder.
    state->folders.dataRoot = rosterFile().folder();
    state->schoolYearStartMonth = Value(4);
    state->nameListSwitch = Value(1);
    int listed = 0;
    for (auto _ : bench) {
        // The callback counts every entry listed over all iterations; any returned value aborts.
        if (loadRoster(*state, QDate(2005, 5, 10), [&](const StudentEntry &, int) { ++listed; })) std::abort();
        benchmark::DoNotOptimize(listed);
    }
    // After timing, checks that the loaded count matches the number of students written.
    if (state->rosterCount != bench::kRosterFileStudents) std::abort();
}
BENCHMARK(BM_LoadRoster)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    return tsubura::bench::runWithRatio(argc, argv, "BM_LoadRoster", "BM_ReadAndDecode",
                                        "ratio loadRoster/read+decode (5000 students)");
}
